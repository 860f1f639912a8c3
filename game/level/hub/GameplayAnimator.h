#pragma once
// Slides a pause or result panel in and out, fades its dark background,
// makes its buttons live once it has arrived, starts the count-up of its
// total, and runs its attention effects: a flare sweeping over the continue
// button, a pulsing double-reward icon, icons popping in one by one. The
// slides run on real time, because the game is paused or its time scale is
// being reset while the panels move.
//
// Keep the component on an object that stays active: `parent` (the panel's
// root) is switched on and off under it.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace eng

class GameplayAnimator : public eng::Behaviour {
 public:
  /// The panel's root, switched on when the panel opens.
  eng::Handle<eng::GameObject> parent;
  /// Background strip that slides in first; dark background faded to 0.7.
  eng::Handle<eng::RectTransform> bgRect;
  eng::Handle<eng::Image> bg;
  /// The panel body that slides in last; the pause panel is open while its
  /// anchored x is 0.
  eng::Handle<eng::RectTransform> uiPanel;
  /// Extra icons popped in one by one (ShowExtraUI).
  std::vector<eng::Handle<eng::GameObject>> iconObject;
  std::vector<eng::Handle<eng::RectTransform>> icon;
  /// The panel's buttons, made interactable when it opens.
  std::vector<eng::Handle<eng::Button>> fail_CompleteButtons;
  eng::Handle<eng::GameObject> resetButton;
  eng::Handle<eng::RectTransform> continueButtonFlare;
  eng::Handle<eng::RectTransform> doubleRewardIcon;
  /// The HUD pause button, locked for 1 s while the pause panel closes.
  eng::Handle<eng::Button> pauseButton;
  eng::Handle<eng::GameObject> actualPanel;
  eng::Handle<eng::Text> statsText;
  eng::Handle<eng::GameObject> skipLevelButton;

  GameplayAnimator();
  void start() override;

  void PauseAnimateIN();
  void PauseAnimateOUT();
  void pauseButtonInterectable();
  void Failed_Complete_AnimateIN();
  void animatePopupAndStartTextCounter();
  void animatePanelAndPopup();
  /// After one frame the panel's count-up restarts from 0 to its total.
  eng::Routine totalTextCounter();
  eng::Routine EnableInteraction();
  /// Real time: pausing is allowed again 0.7 s after the panel starts opening.
  eng::Routine EnablePauseOut();
  /// An endless left-to-right sweep of the flare.
  void AnimateFlare();
  /// Pops in icon `index`, then icons 1, 2 and 3 in turn; the buttons come
  /// alive after the last icon there is.
  void ShowExtraUI(int index);
  void ShowExtraUI1(int index);
  void ShowExtraUI2(int index);
  void ShowExtraUI3(int index);

 private:
  /// Pops icon `index` in, then runs `next` with `nextIndex` (or makes the
  /// buttons live: after the last step, or when there is no such icon).
  void popIcon(int index, void (GameplayAnimator::*next)(int), int nextIndex);
};
