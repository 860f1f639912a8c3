#pragma once
// An expanding two-card mode chooser: opening one card closes the other,
// plays the cards' authored tweens and slides the outer container to the
// card; the classic card scrolls its level list to the selected level's
// page (levels above 30 leave it where it is). At most one card is open
// after any of its operations.
//
// Named methods (scene bindings): "openSelectedMode", "modeOneOn",
// "modeTwoOn", "modeOneOff", "modeTwoOff", "modeOneOnOff", "modeTwoOnOff"
// (with a bool: open or close; without: toggle), "resetClassicModeScrollContant",
// "snapClassicModeToCurrentLevel".

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class RectTransform;
class ScrollRect;
class Text;
class TweenAnimation;
}  // namespace eng

class ModeSelection : public eng::Behaviour {
 public:
  /// The container's authored animation, id "openClose1".
  eng::Handle<eng::TweenAnimation> mainContainer;
  eng::Handle<eng::TweenAnimation> mode1Button;
  eng::Handle<eng::TweenAnimation> mode1Contant;
  eng::Handle<eng::TweenAnimation> mode2Button;
  eng::Handle<eng::TweenAnimation> mode2Contant;
  eng::Handle<eng::RectTransform> mainContainerRT;
  bool mode1Open = false;
  bool mode2Open = false;
  /// The outer scroll view and one per card.
  eng::Handle<eng::ScrollRect> sr;
  eng::Handle<eng::ScrollRect> srMode1;
  eng::Handle<eng::ScrollRect> srMode2;
  eng::Handle<eng::RectTransform> classicModeScrollContant;
  eng::Handle<eng::Text> classicModeInfoText;
  eng::Handle<eng::Text> classicModeTotalStarsText;

  ModeSelection();
  void start() override;

  void openSelectedMode();
  void modeOneOn();
  void modeTwoOn();
  void modeOneOff();
  void modeTwoOff();
  void modeOneOnOff(bool open);
  void modeTwoOnOff(bool open);
  void modeOneOnOff();
  void modeTwoOnOff();
  void resetClassicModeScrollContant();
  void snapClassicModeToCurrentLevel();
  void moveMainContainer(float targetX, eng::ScrollRect* srOfMode);
  void moveMainContainer(float targetX);
};
