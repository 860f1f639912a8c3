/*
 * Takes one sniper objective from its first start to its hand-over. Starting launches three waits
 * side by side: the enemies, the rocket launcher enemy, and the long play sequence that leads from
 * the briefing to a placed player with the HUD on. Kill reports enter through a static method that
 * forwards them to the active objective, whose count then drives the challenge test, the
 * mid-objective radar update and completion. Completion leaves the next objective with the
 * manager, starts the panel routine there and switches this object off, except for the last
 * objective. The briefing flag is shared by all objectives, so here it is changed only through a
 * helper that remembers who raised it.
 */
#include "game/level/sniper/ObjectiveController.h"

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/core/AudioManager.h"
#include "game/core/CalculateFPS.h"
#include "game/core/deviceinfo.h"
#include "game/level/entry/GamePlayTesting.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/sniper/ChallengeController.h"
#include "game/level/sniper/PreGamePlayAnimationControler.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/LookAtEnemy.h"
#include "game/player/body/MissedEffect.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace {

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

void showButton(const eng::Handle<eng::Button>& b, bool on) {
  if (eng::Button* button = b.get()) button->gameObject().setActive(on);
}

LevelsOrganizer* organizer() { return LevelsOrganizer::instance.get(); }

// The organizer's hub is preferred; the static one is used when there is no organizer or its
// handle is empty. The result can still be null, so callers test it.
AccessibleObjectsHandler* hub() {
  if (LevelsOrganizer* o = organizer())
    if (AccessibleObjectsHandler* h = o->accessibleObjectsHandler.get()) return h;
  return AccessibleObjectsHandler::Instance.get();
}

SniperModeManager* manager() { return SniperModeManager::instance.get(); }

int level() { return LevelSelectionHandlerV2::levelSelected; }

// Gives null both for an unset cut-scene and for one without the component, so callers need a
// single test.
const PreGamePlayAnimationControler* briefingOf(const eng::Handle<eng::GameObject>& cutScene) {
  const eng::GameObject* o = cutScene.get();
  return o ? o->getComponent<PreGamePlayAnimationControler>() : nullptr;
}

}  // namespace

ObjectiveController::ObjectiveController() {
  // The static is reached through this name too, so a call by name counts for the active
  // objective, whichever objective object receives it.
  method("updateEnemiesKilled", [] { updateEnemiesKilled(); });
  method("gamePlayInit", [this] { gamePlayInit(); });
  method("objectiveCompleted", [this] { objectiveCompleted(); });
  method("objectiveBreifingMethod", [this] { objectiveBreifingMethod(); });
  method("playerStandby", [this] { playerStandby(); });
  routine("ObjectiveUpdateInMiddleOfObjective", [this] { return ObjectiveUpdateInMiddleOfObjective(); });
  routine("objectiveBreifingCoroutine", [this] { return objectiveBreifingCoroutine(); });
  routine("environmentObjectsInit", [this] { return environmentObjectsInit(); });
}

// The objective enabled last takes over the kill reports. Disabling does not clear the handle, so
// a late report can still reach a done objective, where `completed` turns it away.
void ObjectiveController::onEnable() { instance = this; }

// A wait cut short with its objective must not leave skips running the
// game fast.
void ObjectiveController::onDisable() { holdBriefingWait(false); }

// Raising sets the shared flag at once, but lowering clears it only if this objective raised it.
// An objective that holds no wait can therefore be disabled without ending the wait of another,
// and a second lowering does nothing.
void ObjectiveController::holdBriefingWait(bool on) {
  if (on || holdsBriefingWait_) briefingWaitRunning = on;
  holdsBriefingWait_ = on;
}

void ObjectiveController::start() {
  if (AccessibleObjectsHandler* h = hub()) h->totalSoldiers = totalEnemiesOfLevel;
  gamePlayInit();
}

// The routines do not wait for each other, so the enemy delay runs during the briefing. With the
// defaults of 10 s and a 2 s briefing, the briefing wait ends at 2.5 s and the enemies appear
// about 7.5 s later.
void ObjectiveController::gamePlayInit() {
  startRoutine(enemyWakeUp(), "enemyWakeUp");
  startRoutine(lateEnemy(), "lateEnemy");
  startRoutine(playStart(), "playStart");
}

eng::Routine ObjectiveController::enemyWakeUp() {
  co_await eng::waitSeconds(customDelayForEnemiesActivation);
  show(enemies, true);
}

eng::Routine ObjectiveController::lateEnemy() {
  co_await eng::waitSeconds(rocketLauncherEnemyEnablingTime);
  show(rocketLauncherEnemy, true);
}

eng::Routine ObjectiveController::playStart() {
  if (environmentWithDamagedRadar) {
    show(RadarModeldamaged, true);
    show(radarModelOk, false);
  }
  if (AudioManager* audio = GenericSingletonClass<AudioManager>::instance.get())
    if (eng::AudioSource* ocean = audio->oceanFxAudioSource.get()) ocean->volume = oceanVolume;
  if (SniperModeManager* m = manager()) {
    if (shouldPlayEnemiesRandomVoices) m->startPlayingRandomVoices(delayForEnemiesVocals);
    if (shouldPlayEnemiesGunSounds) m->playEnemyGun2Sounds(delayForEnemiesGunSounds);
  }

  const PreGamePlayAnimationControler* briefing = briefingOf(preGamePlayAnimation);
  const float briefingTime = briefing ? briefing->breifingTime : 0.0f;
  // A cut-scene with a length of 0 counts as no briefing: it is not switched on and the
  // half-second wait is left out.
  if (preGamePlayAnimation && briefingTime > 0.0f) {
    if (!isSecondObjective)
      if (AccessibleObjectsHandler* h = hub())
        if (eng::Camera* cam = h->playerData.mainCamera.get()) cam->setEnabled(false);
    show(preGamePlayAnimation, true);
    if (unarmAtStart)
      if (AccessibleObjectsHandler* h = hub())
        if (const PlayerWeapons* weapons = h->playerData.playerWeaponScript.get())
          if (WeaponBehavior* w = weapons->CurrentWeaponBehaviorComponent.get()) w->gameObject().setActive(false);
    // The cut-scene is already on when the loading panel and the panel of the previous objective
    // go, so the scene is not bared before it.
    co_await eng::waitSeconds(0.5f);
    if (LevelsOrganizer* o = organizer()) show(o->LoadingPanel, false);
    if (SniperModeManager* m = manager()) show(m->objectiveCompletePanel, false);
  }

  if (level() == 7)
    if (SniperModeManager* m = manager()) m->playSirenAndBuzzer();
  if (LevelsOrganizer* o = organizer())
    if (eng::Transform* post = playerInitPositionAndRotation.get()) o->setPlayerPosition(*post);

  if (eng::GameObject* cutScene = preGamePlayAnimation.get()) {
    const GamePlayTesting* test = GamePlayTesting::Instance.get();
    const bool instant = test && test->testMode && test->instantGamePlay;
    // An instant test run needs both test flags. Its cut-scene may have been switched on above, so
    // it is switched off here instead of being waited for.
    if (briefingTime <= 0.0f || instant) {
      cutScene->setActive(false);
    } else {
      if (LevelsOrganizer* o = organizer()) show(o->skipButton, true);
      // The flag brackets just this wait, which counts game time: at a time scale of 4, a 12 s
      // briefing is over in 3 real seconds.
      holdBriefingWait(true);
      co_await eng::waitSeconds(briefingTime);
      holdBriefingWait(false);
    }
  }

  AccessibleObjectsHandler* h = hub();
  if (const eng::Transform* ref = cameraRotationInitRef.get())
    if (h)
      if (SmoothMouseLook* look = h->smoothCamComponent.get()) look->originalRotation = ref->localRotation();
  // Applied after the first post, which served during the briefing, so the second one is where
  // play begins.
  if (changePositionAfterCutscene)
    if (eng::Transform* second = playerInitPositionAndRotation2.get())
      if (LevelsOrganizer* o = organizer()) o->setPlayerPosition(*second);

  // Ends the speed-up of a skipped briefing before the player gets control; without it play would
  // go on fast.
  eng::Time::setTimeScale(1.0f);
  if (SniperModeManager* m = manager()) show(m->typeWriterObject, false);
  if (h) {
    show(h->sniperControl, true);
    showButton(h->pauseButton, true);
  }
  startRoutine(environmentObjectsInit(), "environmentObjectsInit");
  if (LevelsOrganizer* o = organizer()) o->fullyActivateThePlayerAndUI();
  // Level 10 takes back the two controls shown a few lines above, so this has to stay after them.
  if (level() == 10 && h) {
    show(h->sniperControl, false);
    showButton(h->pauseButton, false);
  }

  // Written for both values because it is static: an objective without a carrier must clear what a
  // carrier objective left behind.
  MissedEffect::isHeliMode = attachControlWithOtherMovingObject;
  if (attachControlWithOtherMovingObject) {
    show(extraObjects, true);
    if (eng::Transform* mount = controlParent.get()) {
      if (LevelsOrganizer* o = organizer()) o->attachControlWithOtherMovingObject(*mount);
      // The manager keeps the carrier's sound so that pausing can stop it and resuming can play it
      // again.
      if (SniperModeManager* m = manager())
        if (eng::AudioSource* engine = mount->gameObject().getComponentInParent<eng::AudioSource>())
          m->playerHeliAudioSource = engine;
    }
  }
  show(preGamePlayAnimation, false);
  if (SniperModeManager* m = manager()) show(m->objectiveCompletePanel, false);
  if (unarmAtStart)
    if (LevelsOrganizer* o = organizer()) o->unarm(false);

  co_await eng::waitSeconds(1.0f);
  // The hub is looked up again because the earlier pointer was taken before the wait. Without a
  // hub the routine ends here, and neither the challenge clock nor the HUD is started.
  h = hub();
  if (!h) co_return;
  // The bar is higher than the level 3 used for other detail: a device of level 3 gets no
  // particles from here even at a good frame rate.
  if (eng::GameObject* particles = h->gameplayParticlesForSniper.get())
    if (deviceinfo::deviceLevel >= 4 && !CalculateFPS::_isLowFPS) particles->setActive(true);
  if (const FPSPlayer* p = h->playerData.fpsPlayerScript.get()) ipControl = p->InputComponent;
  if (eng::Camera* cam = h->playerData.mainCamera.get())
    if (LookAtEnemy* aim = cam->gameObject().getComponentInParent<LookAtEnemy>()) aim->setEnabled(false);
  if (LevelsOrganizer* o = organizer()) show(o->LoadingPanel, false);
  // Set this late so that the briefing and the second of waiting above do not count against the
  // player.
  if (!isSecondObjective) ChallengeController::missionStartTime = eng::Time::time();
  if (SmoothMouseLook* look = h->smoothCamComponent.get()) look->sensitivity = look->sensitivityAmt = 5.0f;
  h->enableHud(true);
}

void ObjectiveController::updateEnemiesKilled() {
  ObjectiveController* objective = instance.get();
  if (!objective) {
    eng::Log::warning("updateEnemiesKilled: no active objective; the kill is not counted");
    return;
  }
  // Without this test a further kill would pass the `>=` in countKill and complete the objective a
  // second time.
  if (objective->completed) {
    eng::Log::warning("updateEnemiesKilled: the objective is already complete; the kill is not counted");
    return;
  }
  objective->countKill();
}

// The count goes up before the challenges are tested, so they see this kill. With `totalEnemies`
// 4, the third kill silences the voices and the second gun sound and the fourth completes the
// objective; with 1, the only kill goes straight to completion.
void ObjectiveController::countKill() {
  ++enemiesKilled;
  if (ChallengeController* challenges = ChallengeController::instance.get()) challenges->checkAndSetChallengesStatus();
  SniperModeManager* m = manager();
  if (enemiesKilled == totalEnemies - 1 && m) {
    m->stopPlayigRandomVoices();
    m->stopEnemyGun2Sound();
  }
  if (enemiesKilled >= totalEnemies) {
    if (m) {
      m->stopPlayigRandomVoices();
      m->stopEnemyGunSound();
    }
    if (AccessibleObjectsHandler* h = hub())
      if (SmoothMouseLook* look = h->smoothCamComponent.get()) look->setEnabled(false);
    if (LevelsOrganizer* o = organizer()) o->deAttachControlFromAnyObject();
    show(extraObjects, false);
    objectiveCompleted();
    // If the completing kill is also the status kill, completion wins and no update is started.
    return;
  }
  if (customDamageOfRadar) {
    if (enemiesKilled == enemyKillsRequiredForStatusUpdate - 1 && m) {
      m->stopPlayigRandomVoices();
      m->stopEnemyGun2Sound();
    }
    // Equality, not `>=`, so the update starts once: with 4 required, the third kill quiets the
    // enemies, the fourth starts the update and a fifth does not start it again.
    if (enemiesKilled == enemyKillsRequiredForStatusUpdate) {
      if (m) {
        m->stopPlayigRandomVoices();
        m->stopEnemyGunSound();
        m->stopEnemyGun2Sound();
      }
      startRoutine(ObjectiveUpdateInMiddleOfObjective(), "ObjectiveUpdateInMiddleOfObjective");
      hasStatusUpdate = false;
    }
  }
}

void ObjectiveController::objectiveCompleted() {
  // Set before anything else, so a kill reported during the steps below is no longer counted.
  completed = true;
  eng::Log::info(fmt::format("objective {} complete", gameObject().name));
  AccessibleObjectsHandler* h = hub();
  SniperModeManager* m = manager();
  // The last objective shows no panel and stays switched on. The hub's ending is started from here
  // only when the played level is 6 or 8.
  if (isLastObjective) {
    // The win rule goes with the level that is played, so a replay of
    // level 6 ends as level 6 does.
    const int played = LevelSelectionHandlerV2::sniperModeLevelSelected;
    if ((played == 6 || played == 8) && h) h->startRoutine(h->preCompleteCoroutine(), "preCompleteCoroutine");
    if (m) m->stopSirenAndBuzzer();
    return;
  }
  if (h) {
    show(h->sniperControl, false);
    showButton(h->pauseButton, false);
    h->startRoutine(h->enableOriginalCamerasAfterActionBullet(2.0f), "enableOriginalCamerasAfterActionBullet");
  }
  if (m) {
    // Stored before the routine starts, as the routine switches this object on at its end. It runs
    // on the manager because a routine of this objective would be cut short when the object is
    // switched off below.
    m->NextObjective = NextObjective;
    m->startRoutine(m->objectiveComplete(), "objectiveComplete");
  }
  gameObject().setActive(false);
}

// Game time from the status kill: the HUD goes at 1 s, the panel shows at 2 s, the briefing starts
// at 3 s, its text appears and the panel goes at 4.5 s, the flag drops at 9 s and the controls
// return at 10 s.
eng::Routine ObjectiveController::ObjectiveUpdateInMiddleOfObjective() {
  holdBriefingWait(true);
  AccessibleObjectsHandler* h = hub();
  if (h) {
    showButton(h->pauseButton, false);
    show(h->sniperControl, false);
  }
  if (attachControlWithOtherMovingObject) show(extraObjects, true);
  // The next objective is not switched on here, but the manager's pause panel needs it to show the
  // briefing that now applies.
  if (SniperModeManager* m = manager()) m->NextObjective = NextObjective;
  co_await eng::waitSeconds(1.0f);

  if (SniperModeManager* m = manager()) m->startRoutine(m->objectiveUpdate(), "objectiveUpdate");
  if ((h = hub())) h->enableHud(false);
  co_await eng::waitSeconds(2.0f);

  startRoutine(objectiveBreifingCoroutine(), "objectiveBreifingCoroutine");
  co_await eng::waitSeconds(1.5f);

  if (SniperModeManager* m = manager()) show(m->objectiveCompletePanel, false);
  co_await eng::waitSeconds(1.5f);
  co_await eng::waitSeconds(3.0f);
  eng::Time::setTimeScale(1.0f);
  holdBriefingWait(false);
}

eng::Routine ObjectiveController::objectiveBreifingCoroutine() {
  AccessibleObjectsHandler* h = hub();
  if (h) showButton(h->pauseButton, false);
  // Worked out from the count, so it holds only until the next kill. In that state the text comes
  // from the next objective, and stays empty if that has no briefing, rather than falling back to
  // this one's.
  const bool statusUpdate = customDamageOfRadar && enemiesKilled == enemyKillsRequiredForStatusUpdate;
  const PreGamePlayAnimationControler* briefing = nullptr;
  if (statusUpdate)
    if (const eng::GameObject* next = NextObjective.get())
      if (const ObjectiveController* nextObjective = next->getComponent<ObjectiveController>())
        briefing = briefingOf(nextObjective->preGamePlayAnimation);
  if (!statusUpdate) briefing = briefingOf(preGamePlayAnimation);
  if (SniperModeManager* m = manager())
    m->startRoutine(m->enableTypeWriterCoroutine(briefing ? briefing->breifingText : std::string()),
                    "enableTypeWriterCoroutine");
  // The typewriter spends the first 1.5 s waiting, which leaves the text up for 5.5 s before the
  // controls return.
  co_await eng::waitSeconds(7.0f);
  if (SniperModeManager* m = manager()) show(m->objectiveCompletePanel, false);
  if ((h = hub())) {
    showButton(h->pauseButton, true);
    show(h->sniperControl, true);
  }
}

void ObjectiveController::objectiveBreifingMethod() {
  startRoutine(objectiveBreifingCoroutine(), "objectiveBreifingCoroutine");
}

// The pauses spread the cost of switching over several frames; 30 objects off and 20 on take about
// a second. An empty handle still uses its 0.02 s. The loops stay open across the waits, so
// neither list may be changed meanwhile.
eng::Routine ObjectiveController::environmentObjectsInit() {
  for (const eng::Handle<eng::GameObject>& o : gameObjectsToBedisable) {
    if (eng::GameObject* g = o.get()) g->setActive(false);
    co_await eng::waitRealSeconds(0.02f);
  }
  for (const eng::Handle<eng::GameObject>& o : gameObjectsTobeEnabled) {
    if (eng::GameObject* g = o.get()) g->setActive(true);
    co_await eng::waitRealSeconds(0.02f);
  }
}

void ObjectiveController::playerStandby() {
  if (LevelsOrganizer* o = organizer()) o->playerStandBy();
}
