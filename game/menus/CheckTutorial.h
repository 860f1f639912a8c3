#pragma once
// A one-time prompt panel on a menu screen, shown until the player dismisses
// it (stored int under `tutorialPref`, 1 = dismissed). The instance on the
// mode screen (key "ModeSelection", beside LevelSelectionHandlerV2) also
// drives two onboarding steps: after the first gun-shop visit it forces the
// classic mode and closes the gun-shop onboarding, and once the classic
// campaign reaches level 5 it points the player at team deathmatch, on every
// visit until that step is completed.
//
// Named methods (scene bindings): "UpdateTutorialStatus",
// "CheckAgainTutStatus", "TDM_OnBoardingCompleted".

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class CheckTutorial : public eng::Behaviour {
 public:
  /// Set when "Home" or "Next" is pressed on level 4.
  static inline bool comingFromNextBtn = false;
  /// The key that marks the mode screen's instance.
  static constexpr const char* kModeSelection = "ModeSelection";

  /// The stored int key of this prompt.
  std::string tutorialPref;
  eng::Handle<eng::GameObject> tutorialPanel;

  CheckTutorial();
  void onEnable() override;

  /// The panel's dismiss button.
  void UpdateTutorialStatus();
  void CheckAgainTutStatus();
  void TDM_OnBoardingCompleted();
  void SelectClassicMode();
  void CheckTDM_ModeOnBoarding();

 private:
  bool onModeScreen() const { return tutorialPref == kModeSelection; }
  void showPanel();
  void selectMode(int mode);
};
