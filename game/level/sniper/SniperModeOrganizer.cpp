/*
 * Takes a sniper level from its selection to the moment its root is switched on. The start routine
 * settles which level is played, publishes that number, destroys the other roots and launches the
 * common start step, then after one second fixes the player in place and activates the remaining
 * root. The opening briefing is a separate routine that reads the published number, so a replay
 * gets the text of the level drawn. The swipe hint goes by the selected number instead.
 */
#include "game/level/sniper/SniperModeOrganizer.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/level/entry/GamePlayTesting.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/sniper/PreGamePlayAnimationControler.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/Ironsights.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace {

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

/// Ironsights' zoom mode "hold": zoom only while the zoom control is held.
constexpr int kZoomWhileHeld = 0;

}  // namespace

SniperModeOrganizer::SniperModeOrganizer() {
  method("setPlayerForSniperMode", [this] { setPlayerForSniperMode(); });
  method("enableTypeWriter", [this](const eng::Arg& a) {
    // The pointer form of any_cast gives null when the argument holds another type, and the second
    // test rejects a null controller. Whatever fails either test is read as a string.
    if (const auto* briefing = std::any_cast<PreGamePlayAnimationControler*>(&a); briefing && *briefing)
      enableTypeWriter(**briefing);
    else
      enableTypeWriter(eng::argString(a));
  });
  routine("typeWriterInitialCoroutine", [this] { return typeWriterInitialCoroutine(); });
}

void SniperModeOrganizer::start() { startRoutine(sniperStartStep(), "sniperStartStep"); }

int SniperModeOrganizer::playedLevelFor(int selected) {
  if (selected < kFirstReplayLevel) return selected;
  int drawn = eng::Random::range(1, 14);
  // The second draw shares out the share of 8 among 1 to 7: each of those comes up with chance
  // 1/13 + 1/91 = 8/91, while 9 to 13 keep 7/91 each.
  if (drawn == 8) drawn = eng::Random::range(1, 8);
  return drawn;
}

eng::Routine SniperModeOrganizer::sniperStartStep() {
  if (const GamePlayTesting* test = GamePlayTesting::Instance.get(); test && test->testMode)
    instantGamePlay = test->instantGamePlay;

  const int selected = LevelSelectionHandlerV2::levelSelected;
  const int played = playedLevelFor(selected);
  // Published before the checks and before the first wait, so the number is already set when the
  // common start step begins.
  LevelSelectionHandlerV2::sniperModeLevelSelected = played;

  SniperModeManager* manager = SniperModeManager::instance.get();
  // These checks guard the index played - 1 used below. A played level is at most 14, so 14 roots
  // cover the upper end, and the last test rejects a selection of 0 or less.
  if (!manager || static_cast<int>(manager->storyModeLevels.size()) < kLevelRoots || played < 1) {
    eng::Log::error(fmt::format("sniper scene: no manager with {} level roots to play level {}", kLevelRoots, played));
    co_return;
  }
  // Destroying a root leaves its slot in the list, so positions don't shift: for level 5, entry 4
  // is kept and still found at index 4 after the wait.
  for (size_t i = 0; i < manager->storyModeLevels.size(); ++i)
    if (static_cast<int>(i) != played - 1)
      if (eng::GameObject* root = manager->storyModeLevels[i].get()) world().destroy(root);

  // Started alongside and not awaited; the second that follows is a fixed delay, not a sign that
  // the step has finished.
  startRoutine(startStep(), "startStep");
  co_await eng::waitSeconds(1.0f);

  setPlayerForSniperMode();
  playerStandBy();
  // Fetched again because the manager may have been destroyed during the wait, which would leave
  // the earlier raw pointer dangling.
  manager = SniperModeManager::instance.get();
  if (!manager) co_return;
  if (selected >= kFirstReplayLevel) eng::Log::info("++++====Randon Sniper Level " + std::to_string(played));
  show(manager->storyModeLevels[static_cast<size_t>(played - 1)], true);
  if (AudioManager* audio = GenericSingletonClass<AudioManager>::instance.get()) {
    audio->setGamePlayMusic();
    audio->playOceanFx();
  }
}

// Does nothing without a hub. Each component is tested separately, so a missing one skips just its
// own step.
void SniperModeOrganizer::setPlayerForSniperMode() {
  AccessibleObjectsHandler* hub = accessibleObjectsHandler.get();
  if (!hub) return;
  if (FPSPlayer* player = hub->playerData.fpsPlayerScript.get()) {
    if (eng::Rigidbody* body = player->getComponent<eng::Rigidbody>()) {
      body->setConstraints(eng::RigidbodyConstraints::FreezePosition);
      body->setCollisionDetectionMode(eng::CollisionDetectionMode::ContinuousSpeculative);
      body->setKinematic(true);
    }
    if (Ironsights* sights = player->IronsightsComponent.get()) sights->zoomMode = kZoomWhileHeld;
    if (FPSRigidBodyWalker* walker = player->FPSWalkerComponent.get()) walker->setEnabled(false);
  }
  show(hub->sniperFireButton, false);
  show(hub->sniperFireButtonLeft, false);
  // Tests the selected level, so a replay that happens to draw level 2 doesn't bring up the
  // pointer.
  if (!SniperModeManager::swipeTutorialDone && LevelSelectionHandlerV2::levelSelected == 2) show(hub->SwipePointer, true);
}

void SniperModeOrganizer::enableTypeWriter(const PreGamePlayAnimationControler& preGamePlayAnimationControler) {
  enableTypeWriter(preGamePlayAnimationControler.breifingText);
}

void SniperModeOrganizer::enableTypeWriter(const std::string& breifingText) {
  eng::GameObject* panel = typeWriterObject.get();
  if (!panel) return;
  // The text is written before the panel is activated, so anything that starts on activation finds
  // the new briefing. The search includes inactive children because the panel may still be off.
  if (eng::Text* t = panel->getComponentInChildren<eng::Text>(true)) t->text = breifingText;
  panel->setActive(true);
}

eng::Routine SniperModeOrganizer::typeWriterInitialCoroutine() {
  co_await eng::waitSeconds(2.0f);
  // The briefing of the level actually played: a replay shows the replayed
  // level's own opening.
  const SniperModeManager* manager = SniperModeManager::instance.get();
  const int played = LevelSelectionHandlerV2::sniperModeLevelSelected;
  // The briefing list can be shorter than the list of levels. Level 3 reads entry 2; a level
  // without an entry logs a warning and the panel stays as it was.
  if (!manager || played < 1 || played > static_cast<int>(manager->initialBreifingText.size())) {
    eng::Log::warning(fmt::format("sniper scene: no opening briefing for level {}", played));
    co_return;
  }
  enableTypeWriter(manager->initialBreifingText[static_cast<size_t>(played - 1)]);
}
