/*
 * Decides from stored ints whether to show a prompt panel and, on the mode screen, which mode to
 * preselect. onEnable and CheckAgainTutStatus read those ints, while UpdateTutorialStatus and
 * TDM_OnBoardingCompleted write them, so a step stays open across visits until its closing method
 * runs.
 */
#include "game/menus/CheckTutorial.h"

#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/StickWithItUI.h"

namespace {

constexpr int kOnboardingOver = 50;
constexpr int kTdmStepLevel = 5;

// A missing key reads as 1, so only a stored 0 makes the step pending.
bool gunShopOnboardingPending() { return eng::Prefs::getInt(PrefKeys::GunPurchaseOnBoarding, 1) == 0; }

}  // namespace

CheckTutorial::CheckTutorial() {
  method("UpdateTutorialStatus", [this] { UpdateTutorialStatus(); });
  method("CheckAgainTutStatus", [this] { CheckAgainTutStatus(); });
  method("TDM_OnBoardingCompleted", [this] { TDM_OnBoardingCompleted(); });
}

void CheckTutorial::onEnable() {
  if (eng::Prefs::getInt(tutorialPref, 0) != 1) {
    showPanel();
    if (onModeScreen()) SelectClassicMode();
  }
  if (gunShopOnboardingPending() && onModeScreen()) {
    showPanel();
    SelectClassicMode();
  }
  // Runs last, so its choice of mode 2 replaces the classic choice made above.
  if (!comingFromNextBtn) CheckTDM_ModeOnBoarding();
}

void CheckTutorial::showPanel() {
  if (eng::GameObject* p = tutorialPanel.get()) p->setActive(true);
}

void CheckTutorial::selectMode(int mode) {
  LevelSelectionHandlerV2* levels = gameObject().getComponent<LevelSelectionHandlerV2>();
  if (!levels) return;
  levels->SelectMode(mode);
  eng::Transform* card = (mode == 1 ? levels->mode1Button : levels->mode2Button).get();
  if (StickWithItUI* frame = levels->modeSelector.get()) frame->setTarget(card);
}

void CheckTutorial::SelectClassicMode() { selectMode(1); }

void CheckTutorial::CheckTDM_ModeOnBoarding() {
  if (!onModeScreen()) return;
  if (eng::Prefs::getInt(PrefKeys::GoToTDM_ModeOnBoarding, 1) != 0) return;
  // A stored level of 4 stops here; 5 passes.
  if (eng::Prefs::getInt(PrefKeys::maxLevelClearedKey(1), 1) < kTdmStepLevel) return;
  showPanel();
  selectMode(2);
}

void CheckTutorial::UpdateTutorialStatus() {
  if (eng::Prefs::getInt(tutorialPref, 0) != 1) {
    eng::Prefs::setInt(tutorialPref, 1);
    if (eng::GameObject* p = tutorialPanel.get()) p->setActive(false);
  }
  if (gunShopOnboardingPending() && onModeScreen()) {
    // Closes the pending step, so the next onEnable no longer forces the classic mode.
    eng::Prefs::setInt(PrefKeys::GunPurchaseOnBoarding, 1);
    eng::Prefs::setInt(PrefKeys::LevelCountForNextButton, kOnboardingOver);
  }
}

void CheckTutorial::CheckAgainTutStatus() {
  // Shows the panel while the prompt or the gun-shop step is open, on whichever screen this is;
  // onEnable limits the gun-shop case to the mode screen.
  if (!(eng::Prefs::getInt(tutorialPref, 0) == 1 && !gunShopOnboardingPending())) showPanel();
  CheckTDM_ModeOnBoarding();
}

void CheckTutorial::TDM_OnBoardingCompleted() { eng::Prefs::setInt(PrefKeys::GoToTDM_ModeOnBoarding, 1); }
