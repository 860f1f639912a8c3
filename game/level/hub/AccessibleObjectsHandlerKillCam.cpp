// The hub's side of the kill cameras: handing the player's view to the
// cinematic, the kill at its end, and handing the view back.

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPathPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/AudioManager.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/killcam/ActionCamBullet.h"
#include "game/level/killcam/ActionCamController.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace {

// Moves the view from the player to a kill cinematic and back again. StartActionCamera remembers
// the soldier, checks that the cinematic can run, quiets the level, switches the player's cameras
// and listener off, places and shows the cinematic and starts DisableVekt. If something needed is
// absent, it kills the soldier instead and changes nothing else. killActionCamSoldier deals the
// kill that was held back. handBackPlayerView, or enableOriginalCamerasAfterActionBullet after a
// delay, switches cameras, listener and HUD on again. The link between start and end is
// actionCamSoldier.
constexpr int kSniper = 3;

void show(eng::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

void switchCamera(const eng::Handle<eng::Camera>& handle, bool on) {
  if (eng::Camera* cam = handle.get()) cam->setEnabled(on);
}

void switchListener(const eng::Handle<eng::Camera>& handle, bool on) {
  if (const eng::Camera* cam = handle.get())
    if (eng::AudioListener* ears = cam->getComponent<eng::AudioListener>()) ears->setEnabled(on);
}

}  // namespace

// The answer is yes whatever gun is selected. Whether the cinematic can really run is decided
// later, in StartActionCamera.
bool AccessibleObjectsHandler::IsActionCamAvailable() {
  eng::Log::info("current Selected gun: " + std::to_string(currentSelectedGun));
  return true;
}

void AccessibleObjectsHandler::StartActionCamera(eng::Handle<eng::Transform> target) {
  // Cleared first, so a target that is gone, or whose root carries no HealthScript, cannot leave
  // the soldier of an earlier shot in place.
  actionCamSoldier = nullptr;
  if (eng::Transform* part = target.get()) actionCamSoldier = part->root().gameObject().getComponent<Marlowen::HealthScript>();

  // What the cinematic needs; without it the soldier dies now and the
  // player's view is never taken.
  const bool sniper = LevelSelectionHandlerV2::modeSelected == kSniper;
  SniperModeManager* manager = SniperModeManager::instance.get();
  std::string missing;
  // Sniper levels spawn their cinematic from the manager's templates; the other modes reuse the
  // scene's kill-camera system and need a hit point for the bullet to fly to. Only the first lack
  // found is named in the log.
  if (sniper) {
    if (!manager || manager->actionBulletPrefebs.empty()) missing = "no kill-camera bullet template";
  } else if (!playerData.actionCamSystem || !playerData.actionCamBulletComponent) {
    missing = "no kill-camera system";
  } else if (!WeaponBehavior::lastHitPointRef) {
    missing = "no last hit point";
  }
  if (!missing.empty()) {
    eng::Log::info("kill camera: " + missing + ", the soldier dies at once");
    killActionCamSoldier();
    return;
  }

  if (AudioManager* audio = GenericSingletonClass<AudioManager>::instance.get()) audio->stopPlayigRandomVoices();
  // In a sniper level the manager is known to exist here, because a null one has already led to
  // the early return above.
  if (sniper) {
    manager->stopEnemyGunSound();
    manager->stopEnemyGun2Sound();
    manager->stopPlayigRandomVoices();
    manager->stopSirenAndBuzzer();
  }
  // Paused returns at once while this is false, so the pause panel cannot open over the cinematic.
  canUseEscapePause = false;
  if (const FPSPlayer* p = playerData.fpsPlayerScript.get())
    if (eng::Transform* arrow = p->indicator_2D.get()) {
      arrow->gameObject().setActive(false);
      arrow->setPosition({4000, 4000, 0});
    }
  // Only the camera and listener components are switched off. The camera's transform can still be
  // read below to place the cinematic.
  switchCamera(playerData.weaponCamera, false);
  switchCamera(playerData.mainCamera, false);
  switchListener(playerData.mainCamera, false);

  eng::GameObject* cinematic = nullptr;
  const eng::Camera* mainCam = playerData.mainCamera.get();
  if (sniper) {
    const auto& templates = manager->actionBulletPrefebs;
    // The upper bound is taken as exclusive: with 3 templates the index is 0, 1 or 2. The list
    // cannot be empty here, since that was checked above.
    const std::string& drawn = templates[static_cast<size_t>(eng::Random::range(0, static_cast<int>(templates.size())))];
    cinematic = world().instantiate(drawn);
    const ObjectiveController* objective = ObjectiveController::instance.get();
    if (cinematic && objective && objective->showHeliWithActionBullet && !manager->heliPrefebForActioBullet.empty())
      if (eng::GameObject* heli = world().instantiate(manager->heliPrefebForActioBullet, &cinematic->transform())) {
        // The helicopter hangs under the cinematic with no offset of its own, so the placement
        // further down carries it along.
        heli->transform().setLocalPosition(eng::kZero);
        heli->transform().setLocalRotation(eng::kIdentity);
        heli->transform().setLocalScale(eng::kOne);
      }
    if (objective && objective->extraObjects) {
      eng::Transform* control = objective->controlParent.get();
      if (objective->hasStatusUpdate && control) {
        if (eng::Transform* above = control->parent()) {
          if (eng::CameraPathPlayer* path = above->gameObject().getComponentInParent<eng::CameraPathPlayer>()) {
            // The path player is searched for upwards and may sit on an object above the one
            // hidden here, so it is stopped explicitly.
            path->pause();
            path->stop();
          }
          above->gameObject().setActive(false);
        }
      } else {
        show(objective->extraObjects.get(), false);
      }
    }
    // Without a parent over the camera the spawned cinematic stays where it was created; the other
    // modes fall back to the camera itself.
    if (cinematic && mainCam)
      if (const eng::Transform* view = mainCam->transform().parent())
        cinematic->transform().setPositionAndRotation(view->position(), view->rotation());
  } else {
    // The target is set before the cinematic is shown, so the bullet has it from its first active
    // frame.
    if (ActionCamBullet* bullet = playerData.actionCamBulletComponent.get()) bullet->target = WeaponBehavior::lastHitPointRef;
    cinematic = playerData.actionCamSystem.get();
    // At the player's view (the camera's look object), so the bullet leaves
    // from the gun the player held.
    if (mainCam) {
      const eng::Transform* parent = mainCam->transform().parent();
      const eng::Transform& view = parent ? *parent : mainCam->transform();
      cinematic->transform().setPositionAndRotation(view.position(), view.rotation());
    }
  }

  // Shown last, once it stands in its place. A template that failed to spawn leaves a null here,
  // which show ignores.
  show(cinematic, true);
  if (eng::CanvasGroup* hud = uIPanels.gameplayUIPanel.get()) {
    hud->setAlpha(0.0f);
    hud->interactable = false;
  }
  enableHud(false);
  show(hudSwitchObject(), false);
  startRoutine("DisableVekt");
}

// The soldier last hit takes precedence and the one remembered at the start is the fallback. The
// memory is cleared either way, so a second call cannot fall back on the same soldier.
void AccessibleObjectsHandler::killActionCamSoldier() {
  Marlowen::HealthScript* soldier = WeaponBehavior::lastHitEnemyHealthScript.get();
  if (!soldier) soldier = actionCamSoldier.get();
  if (soldier)
    soldier->ActionCameraKill();
  else
    eng::Log::info("kill camera: the soldier is gone");
  actionCamSoldier = nullptr;
}

void AccessibleObjectsHandler::endActionCameraAtOnce() {
  killActionCamSoldier();
  handBackPlayerView();
}

void AccessibleObjectsHandler::handBackPlayerView() {
  // Stopped before enableVekt, so a DisableVekt routine that is still waiting cannot run on after
  // the view is back.
  stopRoutine("DisableVekt");
  show(playerData.actionCamSystem.get(), false);
  ActionCamController::actionCamStarted = false;
  enableVekt();
  switchCamera(playerData.weaponCamera, true);
  switchCamera(playerData.mainCamera, true);
  switchListener(playerData.mainCamera, true);
  enableHud(true);
}

eng::Routine AccessibleObjectsHandler::enableOriginalCamerasAfterActionBullet(float time) {
  // This wait is in game time, so it stands still while the time scale is zero.
  co_await eng::waitSeconds(time);
  eng::Log::info("enable vekt");
  enableVekt();
  switchCamera(playerData.weaponCamera, true);
  switchCamera(playerData.mainCamera, true);
  switchListener(playerData.mainCamera, true);
  enableHud(true);
  // Undoes the transparency and the input lock that StartActionCamera put on the gameplay panel.
  if (eng::CanvasGroup* hud = uIPanels.gameplayUIPanel.get()) {
    hud->setAlpha(1.0f);
    hud->interactable = true;
  }
}
