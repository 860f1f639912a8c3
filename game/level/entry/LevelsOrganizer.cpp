/*
 * Builds a gameplay level from a data record and starts it. start() leads to startStep(), which
 * picks the record for the game mode, and levelsOrganizerCoroutine() then copies the held gameplay
 * template, finds its hub, chooses the start point and plays the intro. Classic levels go on to
 * enableControl() in that routine; the other two modes leave it earlier, and the remaining methods
 * let callers switch the player and UI. These share accessibleObjectsHandler, temp and
 * playerPosition, which the routine fills, so most of them return early without a hub. A missing
 * record, template or hub leads back to the menu.
 */
#include "game/level/entry/LevelsOrganizer.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPathPlayer.h"
#include "engine/render/HudNavigation.h"
#include "game/core/AdsAdopter.h"
#include "game/core/AudioManager.h"
#include "game/core/DontDest.h"
#include "game/core/PrefKeys.h"
#include "game/core/Vfx.h"
#include "game/core/deviceinfo.h"
#include "game/level/entry/GamePlayTesting.h"
#include "game/level/entry/LevelStartActionCam.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/tdm/TDMManager.h"
#include "game/level/waves/EnemySpawner.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/UIHandlerV2.h"
#include "game/menus/settings/CustomUIManager.h"
#include "game/player/body/CameraControl.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/SmoothMouseLook.h"

namespace {

constexpr int kClassic = 1;
constexpr int kTeamDeathmatch = 2;
constexpr int kSniper = 3;
/// Sniper levels from this one replay an earlier level.
constexpr int kFirstReplayedSniperLevel = 15;
constexpr int kLevelsWithoutOrganiser = 60;

// An unassigned or destroyed object is skipped, so callers can pass optional scene objects without
// a test of their own.
void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

int mode() { return LevelSelectionHandlerV2::modeSelected; }

AudioManager* audioManager() { return GenericSingletonClass<AudioManager>::instance.get(); }

}  // namespace

LevelsOrganizer::LevelsOrganizer() {
  // Registering a method under a name lets it be called by that name, so renaming a string here
  // breaks whoever calls it.
  method("enableControl", [this] { enableControl(); });
  method("playerStandBy", [this] { playerStandBy(); });
  method("hibernatePlayerAndDisableUI", [this] { hibernatePlayerAndDisableUI(); });
  method("fullyActivateThePlayerAndUI", [this] { fullyActivateThePlayerAndUI(); });
  method("deAttachControlFromAnyObject", [this] { deAttachControlFromAnyObject(); });
  method("unarm", [this](const eng::Arg& a) {
    // The argument may hold a bool or a number: a bool is taken as it is, and otherwise a non-zero
    // integer counts as true.
    const bool* flag = std::any_cast<bool>(&a);
    unarm(flag ? *flag : eng::argInt(a) != 0);
  });
  method("skipCutScene", [this] { skipCutScene(); });
  method("tdmMenu", [this] { tdmMenu(); });
  method("checkVFX", [this] { checkVFX(); });
  method("qualitySetting", [this] { qualitySetting(); });
  method("enableCustomUISettingPanel", [this] { enableCustomUISettingPanel(); });
  method("disableCustomUISettingPanel", [this] { disableCustomUISettingPanel(); });
  method("disableUiWhileCountDown", [this](const eng::Arg& a) {
    const bool* flag = std::any_cast<bool>(&a);
    disableUiWhileCountDown(flag ? *flag : eng::argInt(a) != 0);
  });
  routine("enableCameraControlCoroutine", [this] { return enableCameraControlCoroutine(); });
}

void LevelsOrganizer::awake() {
  if (!GunSelectionManager::rewardedVideoLoadAttemptDone) show(loadingToSynceWithSplashLoading, true);
  instance = this;
  // An organiser awake before the gameplay copy exists may find no test switch yet; the level
  // routine looks again inside the copy.
  if (const GamePlayTesting* test = GamePlayTesting::Instance.get(); test && test->testMode)
    instantGamePlay = test->instantGamePlay;
}

void LevelsOrganizer::start() { startRoutine(startStep(), "startStep"); }

void LevelsOrganizer::update() {
  if (AdsAdopter::adDisplaying) return;
  const eng::DeviceInput& keys = eng::DeviceInput::current();
  // Holding S and pressing K adds 5 to the time scale, from 1 to 6 to 11; holding N and pressing M
  // sets it back to 1. Both are ignored while an ad is displayed.
  if (keys.key("S") && keys.keyDown("K")) eng::Time::setTimeScale(eng::Time::timeScale() + 5.0f);
  if (keys.key("N") && keys.keyDown("M")) eng::Time::setTimeScale(1.0f);
}

// --- the start ----------------------------------------------------------------------

eng::Routine LevelsOrganizer::startStep() {
  co_await eng::nextFrame();
  // The menus count levels from 1 and the record lists from 0: level 3 uses index 2.
  currentLevel = LevelSelectionHandlerV2::levelSelected - 1;
  eng::Time::setTimeScale(1.0f);
  AdsAdopter::rewardedVideoAdDisplayedRecently = false;
  switch (mode()) {
    case kSniper: {
      const int level = LevelSelectionHandlerV2::levelSelected;
      // Level 14 plays its own record. From level 15 on, sniperModeLevelSelected names the one to
      // replay: with 4 stored there, level 15 plays the record at index 3, while currentLevel
      // stays 14.
      const int played = level < kFirstReplayedSniperLevel ? level : LevelSelectionHandlerV2::sniperModeLevelSelected;
      if (played < 1 || played > static_cast<int>(levelsDataStoryMode.size())) {
        leaveForMissingRecord("the scene has no record of sniper level " + std::to_string(played));
        co_return;
      }
      runRecord(levelsDataStoryMode[static_cast<size_t>(played - 1)]);
      break;
    }
    case kTeamDeathmatch:
      runRecord(levelsDataTdmMode);
      AdsAdopter::checkAndsetDeviceForLowFPS();
      break;
    case kClassic:
      if (currentLevel < 0 || currentLevel >= static_cast<int>(levelsData.size())) {
        leaveForMissingRecord("the scene has no record of classic level " +
                              std::to_string(LevelSelectionHandlerV2::levelSelected));
        co_return;
      }
      runRecord(levelsData[static_cast<size_t>(currentLevel)]);
      AdsAdopter::checkAndsetDeviceForLowFPS();
      AdsAdopter::showBanner();
      break;
    default:
      break;
  }
}

// Takes the record by value and moves it into the routine, which runs on after this call returns
// and so must own its data. The start point chosen later is therefore not written back to the
// scene's lists.
void LevelsOrganizer::runRecord(LevelsData record) {
  // A record must have a start point the level can stand the player on.
  const int count = static_cast<int>(record.playerPositions.size());
  // A random start needs one point or more and ignores the stored index; a fixed start needs that
  // index to lie inside the list.
  if (count == 0 || (!record.selectRandomSpawnPoint &&
                     (record.playerPositionIndex < 0 || record.playerPositionIndex >= count))) {
    leaveForMissingRecord("the level's record has no start point " + std::to_string(record.playerPositionIndex));
    return;
  }
  startRoutine(levelsOrganizerCoroutine(std::move(record)), "levelsOrganizerCoroutine");
}

// Logs the reason, sets the menu screen to open, and destroys the persistent holder before the
// menu scene is loaded. Callers must return straight afterwards, since the scene they were
// building is being left.
void LevelsOrganizer::leaveForMissingRecord(const std::string& why) {
  eng::Log::error(why + "; back to the menu");
  UIHandlerV2::_currentScreen = "MAIN_MENU";
  if (DontDest* holder = DontDest::_Instance.get()) world().destroy(&holder->gameObject());
  world().loadScene("Main Menu");
}

int LevelsOrganizer::chooseStartPoint(LevelsData& record, int draw) {
  const int count = static_cast<int>(record.playerPositions.size());
  if (!record.selectRandomSpawnPoint) return record.playerPositionIndex;
  int i = draw;
  // A repeat of the last start point moves on by one and wraps: with four points, a repeated 2
  // becomes 3 and a repeated 3 becomes 0. With a single point the result stays 0.
  if (i == lastPlayerPosition) i = i == count - 1 ? 0 : i + 1;
  lastPlayerPosition = i;
  record.playerPositionIndex = i;
  return i;
}

// Runs the level's set-up in a fixed order: match manager, gameplay copy, hub, spawn points, start
// point, intro, control. The later steps use the hub and start point found by the earlier ones.
// Its waits run in game time, so the time scale set by skipCutScene() shortens them.
eng::Routine LevelsOrganizer::levelsOrganizerCoroutine(LevelsData record) {
  if (eng::HudNavigation* nav = world().findObjectOfType<eng::HudNavigation>()) nav->setEnabled(false);
  co_await eng::waitSeconds(0.2f);

  const DontDest* holder = DontDest::_Instance.get();
  // The match's manager: a copy of the held template, switched on once its
  // environment is set, so its creation steps see the environment.
  if (mode() == kTeamDeathmatch && holder)
    if (eng::GameObject* match = holder->instantiateTdmManager()) {
      if (TDMManager* manager = match->getComponent<TDMManager>()) manager->tdmModeEnv = tdmEnvironmentGameObject;
      match->setActive(true);
    }
  // Without a holder there is no template to copy, which ends in the same return to the menu as a
  // failed copy.
  eng::GameObject* copy = holder ? holder->instantiateGamePlayData() : nullptr;
  if (!copy) {
    leaveForMissingRecord("no gameplay template to build the level from");
    co_return;
  }
  // Kept so that enableControl() or playerStandBy() can switch the copy on later.
  temp = copy;
  AccessibleObjectsHandler* hub = copy->getComponentInChildren<AccessibleObjectsHandler>(true);
  accessibleObjectsHandler = hub;
  // The copy's touch-control layout editor, when the scene names none.
  if (!customizableUIRef)
    if (const CustomUIManager* editor = copy->getComponentInChildren<CustomUIManager>(true))
      customizableUIRef = &editor->gameObject();
  if (!hub) {
    leaveForMissingRecord("the gameplay template has no level hub");
    co_return;
  }
  hub->enableHud(false);
  // The copy's test switch wakes with the copy; its choice counts already.
  if (const GamePlayTesting* test = copy->getComponentInChildren<GamePlayTesting>(true); test && test->testMode)
    instantGamePlay = test->instantGamePlay;

  if (mode() != kSniper) {
    // The first entry of aISpawnPoints is a parent, and its children are the real points: a parent
    // with five children gives five. The list is cleared first so that no earlier points remain,
    // and stays empty when the record names no parent.
    enemySpawnPoints.clear();
    if (!record.aISpawnPoints.empty())
      if (eng::Transform* parent = record.aISpawnPoints.front().get())
        for (eng::Transform* point : getListofChildren(*parent)) enemySpawnPoints.emplace_back(point);
    if (EnemySpawner* spawner = enemySpawner.get()) spawner->spawnPoints = enemySpawnPoints;
    hub->enemySpawner = enemySpawner;
  }
  AccessibleObjectsHandler::currentLevelReward = record.levelReward;
  // Hides the radar of the other kind: the classic one in team deathmatch, the team-deathmatch one
  // in classic and sniper levels.
  show(mode() == kTeamDeathmatch ? hub->radarClassic : hub->radarTDM, false);

  const int count = static_cast<int>(record.playerPositions.size());
  // The upper bound is exclusive, so three points give a draw of 0, 1 or 2, which can index the
  // list directly. For a fixed start the draw is unused and 0 is passed.
  const int i = chooseStartPoint(record, record.selectRandomSpawnPoint ? eng::Random::range(0, count) : 0);
  playerPosition = record.playerPositions[static_cast<size_t>(i)];
  hub->levelsData.playerPosition = playerPosition;

  // At the skip's time scale of 15, these 11.5 s of game time pass in about 0.8 s.
  if (mode() == kTeamDeathmatch) co_await eng::waitSeconds(11.5f);
  AdsAdopter::hideRectBanner();
  // Sniper levels stop here with the copy built and the start point known. Showing the player is
  // left to playerStandBy() and fullyActivateThePlayerAndUI().
  if (mode() == kSniper) co_return;

  eng::GameObject* rig = record.startCutSceneCam.get();
  LevelStartActionCam* intro = rig ? rig->getComponent<LevelStartActionCam>() : nullptr;
  if (!instantGamePlay && rig) {
    // Paths match start points by index. The chosen one is switched on before the rig, because the
    // rig's intro plays just the paths that are active.
    if (intro && i < static_cast<int>(intro->camPathComponents.size()))
      if (eng::CameraPathPlayer* path = intro->camPathComponents[static_cast<size_t>(i)].get())
        path->gameObject().setActive(true);
    rig->setActive(true);
  }
  co_await eng::waitSeconds(0.3f);

  if (AudioManager* audio = audioManager()) audio->setGamePlayMusic();
  if (mode() == kClassic) show(LoadingPanel, false);
  if (!instantGamePlay) {
    show(skipButton, true);
    // Without an intro component the wait is 4 s. With the default flight, control comes 4.3 s
    // after the rig is switched on, and the rig sets the working far clip at 5.3 s. That order
    // matters: enableControl() sets a far clip of 2, which the intro then replaces.
    co_await eng::waitSeconds(intro ? intro->timeBetweenFadeInFadeOut : 4.0f);
  }

  // A skipped intro leaves the time scale at 15, so normal speed is restored here before play
  // begins.
  eng::Time::setTimeScale(1.0f);
  show(skipButton, false);
  // The rig's listener goes off so that it does not compete with the one on the player's main
  // camera.
  if (eng::GameObject* r = record.startCutSceneCam.get())
    if (eng::AudioListener* ears = r->getComponentInChildren<eng::AudioListener>(true)) ears->setEnabled(false);
  // Team deathmatch ends here; the soldier count, control and HUD steps below are for classic
  // levels.
  if (mode() != kClassic) co_return;

  // Read again after the waits, during which the hub may have been destroyed; the pointer taken
  // earlier cannot be relied on.
  hub = accessibleObjectsHandler.get();
  if (!hub) co_return;
  // Set before enableControl(), which starts the hub's StartLevel routine, so the count is in
  // place when that routine begins.
  hub->totalSoldiers = record.totalEnemies;
  show(hub->notForTDMUI, true);
  enableControl();
  co_await eng::waitSeconds(0.5f);

  hub = accessibleObjectsHandler.get();
  if (!hub) co_return;
  hub->enableHud(true);
  if (!GunSelectionManager::rewardedVideoLoadAttemptDone) {
    // Raised before the request, so later levels neither repeat it from here nor show the loading
    // cover in awake().
    GunSelectionManager::rewardedVideoLoadAttemptDone = true;
    AdsAdopter::reqRewarded();
  }
  if (!AdsAdopter::interstitial2InitDone) {
    AdsAdopter::interstitial2InitDone = true;
    AdsAdopter::interstitialInitDone = true;
    AdsAdopter::reqInterstitial2();
  }
}

// Puts the player rig on the chosen start point and pulls in the far clip before the copy is
// shown, so the first visible frame has the right pose. StartLevel is then started on the hub,
// which makes the hub the owner of that routine. Without a hub, just the time scale is reset.
void LevelsOrganizer::enableControl() {
  eng::Time::setTimeScale(1.0f);
  AccessibleObjectsHandler* hub = accessibleObjectsHandler.get();
  if (!hub) return;
  if (FPSPlayer* p = hub->playerData.fpsPlayerScript.get()) p->removePrefabRoot = true;
  if (eng::GameObject* rig = hub->playerData.player.get())
    if (const eng::Transform* at = playerPosition.get()) rig->transform().setPositionAndRotation(at->position(), at->rotation());
  // The intro sets the working far clip when it ends.
  if (mode() != kSniper)
    if (eng::Camera* cam = hub->playerData.mainCamera.get()) cam->farClipPlane = 2.0f;
  show(temp, true);
  hub->startRoutine(hub->StartLevel(), "StartLevel");
}

// --- the rig, for sniper levels and team deathmatch -----------------------------------

namespace {
// The audio listener follows the main camera, so a player standing by neither sees nor hears
// through it. The weapon camera is switched separately and may be absent.
void switchCameras(const AccessibleObjectsHandler& hub, bool on) {
  if (eng::Camera* cam = hub.playerData.mainCamera.get()) {
    cam->setEnabled(on);
    if (eng::AudioListener* ears = cam->getComponent<eng::AudioListener>()) ears->setEnabled(on);
  }
  if (eng::Camera* weapon = hub.playerData.weaponCamera.get()) weapon->setEnabled(on);
}
}  // namespace

// Starts the level with the player's view held back: the cameras go off before the copy is shown,
// so another camera can keep the screen. fullyActivateThePlayerAndUI() switches them on again.
void LevelsOrganizer::playerStandBy() {
  AccessibleObjectsHandler* hub = accessibleObjectsHandler.get();
  if (!hub) return;
  switchCameras(*hub, false);
  show(temp, true);
  hub->startRoutine(hub->StartLevel(), "StartLevel");
  if (FPSPlayer* p = hub->playerData.fpsPlayerScript.get()) p->removePrefabRoot = true;
}

void LevelsOrganizer::hibernatePlayerAndDisableUI() {
  eng::Log::info("hibernate player and disable UI");
  AccessibleObjectsHandler* hub = accessibleObjectsHandler.get();
  if (!hub) return;
  // The sniper objectives say which objective is the last; until they do,
  // the main camera stays on.
  if (eng::Camera* weapon = hub->playerData.weaponCamera.get()) weapon->setEnabled(false);
  hub->enableHud(false);
}

// Undoes both playerStandBy() and hibernatePlayerAndDisableUI(), restoring the cameras in every
// mode. The HUD and the two calls to the hub follow in sniper mode alone, and in level 10 the HUD
// is left as it was.
void LevelsOrganizer::fullyActivateThePlayerAndUI() {
  AccessibleObjectsHandler* hub = accessibleObjectsHandler.get();
  if (!hub) return;
  if (eng::Camera* cam = hub->playerData.mainCamera.get()) cam->farClipPlane = 500.0f;
  switchCameras(*hub, true);
  if (mode() != kSniper) return;
  if (LevelSelectionHandlerV2::levelSelected != 10) hub->enableHud(true);
  hub->call("setBulletsPerClip", 1);
  hub->call("setSniperForSniperMode");
}

// Moves the player's body and the camera's parent separately, because posing one does not carry
// the other along. Without a main camera the body is still moved and the look is left alone.
void LevelsOrganizer::setPlayerPosition(eng::Transform& pos) {
  AccessibleObjectsHandler* hub = accessibleObjectsHandler.get();
  if (!hub) return;
  if (FPSPlayer* p = hub->playerData.fpsPlayerScript.get()) p->transform().setPositionAndRotation(pos.position(), pos.rotation());
  eng::Camera* cam = hub->playerData.mainCamera.get();
  if (!cam) return;
  if (eng::Transform* parent = cam->transform().parent()) parent->setPositionAndRotation(pos.position(), pos.rotation());
  // The look takes the new pose afresh.
  if (SmoothMouseLook* look = hub->smoothCamComponent.get()) {
    look->setEnabled(false);
    look->setEnabled(true);
  }
  if (CameraControl* control = cam->getComponent<CameraControl>()) control->setEnabled(true);
}

// Hangs both the body and the camera's parent on the moving object so that they travel together,
// and narrows the look's X range to 70 either way. deAttachControlFromAnyObject() is its
// counterpart.
void LevelsOrganizer::attachControlWithOtherMovingObject(eng::Transform& parent) {
  AccessibleObjectsHandler* hub = accessibleObjectsHandler.get();
  if (!hub) return;
  if (FPSPlayer* p = hub->playerData.fpsPlayerScript.get()) p->transform().setParent(&parent, true);
  if (eng::Camera* cam = hub->playerData.mainCamera.get())
    if (eng::Transform* look = cam->transform().parent()) look->setParent(&parent, true);
  if (SmoothMouseLook* look = hub->smoothCamComponent.get()) {
    look->minimumX = -70.0f;
    look->maximumX = 70.0f;
  }
}

void LevelsOrganizer::deAttachControlFromAnyObject() {
  AccessibleObjectsHandler* hub = accessibleObjectsHandler.get();
  if (!hub) return;
  if (FPSPlayer* p = hub->playerData.fpsPlayerScript.get()) p->transform().setParent(nullptr, true);
  if (eng::Camera* cam = hub->playerData.mainCamera.get())
    if (eng::Transform* look = cam->transform().parent()) look->setParent(nullptr, true);
  if (SmoothMouseLook* look = hub->smoothCamComponent.get()) {
    // The range is set to fixed values, not to those in force before attaching, so a custom limit
    // does not survive an attach and detach.
    look->minimumX = -360.0f;
    look->maximumX = 360.0f;
  }
}

void LevelsOrganizer::unarm(bool trueFalse) {
  if (AccessibleObjectsHandler* hub = accessibleObjectsHandler.get()) hub->call("unarm", trueFalse);
}

// Works without a running level: when no organiser exists, it answers with the constant 60 in
// place of the size of the classic list.
int LevelsOrganizer::getTotalNumberOfLevels() {
  const LevelsOrganizer* organizer = instance.get();
  return organizer ? static_cast<int>(organizer->levelsData.size()) : kLevelsWithoutOrganiser;
}

// --- scene-bound buttons ----------------------------------------------------------------

void LevelsOrganizer::skipCutScene() {
  show(skipButton, false);
  if (mode() == kTeamDeathmatch)
    if (TDMManager* match = TDMManager::Instance.get()) match->remove321Asources();
  // The intro is not cut but run fast: a 4 s flight takes about 0.27 s. The level routine or
  // enableControl() later puts the scale back to 1.
  eng::Time::setTimeScale(15.0f);
}

void LevelsOrganizer::tdmMenu() {
  if (const DontDest* holder = DontDest::_Instance.get())
    if (eng::GameObject* tdm = holder->tdmManagerGameObject.get())
      if (TDMManager* manager = tdm->getComponent<TDMManager>()) manager->call("mainMenuTDM");
}

void LevelsOrganizer::checkVFX() {
  // A missing setting reads as 0 and changes nothing. A stored 1 switches effects on, inactive
  // ones included; no value switches them off here.
  if (eng::Prefs::getInt(PrefKeys::VFXStatus, 0) != 1) return;
  for (Vfx* vfx : world().findObjectsOfType<Vfx>(true)) vfx->gameObject().setActive(true);
}

void LevelsOrganizer::qualitySetting() {
  // Tier 7 and above get the extra scenery; on lower tiers the object keeps its present state.
  if (deviceinfo::deviceLevel > 6) show(environmentDetails, true);
}

// Shows the layout editor and switches off the main camera's object while it is open;
// disableCustomUISettingPanel() must follow to bring the view back.
void LevelsOrganizer::enableCustomUISettingPanel() {
  show(customizableUIRef, true);
  if (eng::Camera* cam = eng::Camera::main()) cam->gameObject().setActive(false);
}

void LevelsOrganizer::disableCustomUISettingPanel() {
  show(customizableUIRef, false);
  // The camera comes from the hub's stored handle, so finding it does not depend on there being an
  // active main camera.
  if (const AccessibleObjectsHandler* hub = accessibleObjectsHandler.get())
    if (eng::Camera* cam = hub->playerData.mainCamera.get()) cam->gameObject().setActive(true);
}

// The flag means visible: true shows the listed parts and false hides them, so a countdown passes
// false at its start and true at its end.
void LevelsOrganizer::disableUiWhileCountDown(bool trueFalse) {
  AccessibleObjectsHandler* hub = accessibleObjectsHandler.get();
  if (hub) {
    for (const eng::Handle<eng::GameObject>& part : hub->notWhileCountDownUI) show(part, trueFalse);
    if (trueFalse) {
      // On first use the missing setting is stored as "Enabled", which makes off false:
      // autoFireToggleON is hidden and AutoFireToggle receives false. Another stored text gives
      // true for both.
      if (!eng::Prefs::hasKey(PrefKeys::AutoShootStatus)) eng::Prefs::setString(PrefKeys::AutoShootStatus, "Enabled");
      const bool off = eng::Prefs::getString(PrefKeys::AutoShootStatus) != "Enabled";
      show(hub->autoFireToggleON, off);
      hub->AutoFireToggle(off);
    }
  }
  if (const TDMManager* tdm = TDMManager::Instance.get()) {
    show(tdm->teammateHealthStatus, trueFalse);
    show(tdm->objectiveUI, trueFalse);
  }
}

std::vector<eng::Transform*> LevelsOrganizer::getListofChildren(eng::Transform& parent) {
  // Copies the pointers into a new list, so later changes to the parent's children do not alter
  // it. The parent itself is not included.
  return std::vector<eng::Transform*>(parent.children().begin(), parent.children().end());
}

eng::Routine LevelsOrganizer::enableCameraControlCoroutine() { co_await eng::waitSeconds(0.5f); }
