/*
 * Arranges the complete panel's buttons once at start, from saved progress. The tutorial check
 * comes first and does not depend on the completion count, which is raised only while the
 * onboarding layout is still in use.
 */
#include "game/level/hub/SetNextButtonPos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"

namespace {

/// Completions that show only the large Next button.
constexpr int kOnboardingCompletions = 3;

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

}  // namespace

void SetNextButtonPos::start() {
  // The defaults of 1 keep the hint hidden on a fresh save; it needs a stored 6 and a stored 0.
  if (eng::Prefs::getInt(PrefKeys::maxLevelClearedKey(1), 1) == 6 &&
      eng::Prefs::getInt(PrefKeys::GoToTDM_ModeOnBoarding, 1) == 0) {
    eng::Log::info("Show Tut on complete Panel");
    show(tutorialPanel, true);
  }
  const int completions = eng::Prefs::getInt(PrefKeys::LevelCountForNextButton, 0);
  // Stored counts 0, 1 and 2 get the onboarding layout; from 3 on the buttons stay as the scene
  // has them.
  if (completions >= kOnboardingCompletions) return;
  eng::Prefs::setInt(PrefKeys::LevelCountForNextButton, completions + 1);
  if (eng::GameObject* next = nextButton.get())
    if (const eng::GameObject* restart = restartButton.get())
      next->transform().setLocalPosition(restart->transform().localPosition());
  show(nextButtonLarge, true);
  show(nextButton, false);
  show(homeButton, false);
  show(restartButton, false);
  show(watchVideoButton, false);
}
