/*
 * Plays a level's intro as a timed routine begun whenever the rig is enabled: fade, camera flight,
 * far clip, then the rig switches itself off. Sniper level 2 takes a different route, without the
 * fade triggers and with the player moved to the record's start point at the end. applyFarClip()
 * is static, so a fade cover can use it without a rig.
 */
#include "game/level/entry/LevelStartActionCam.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPathPlayer.h"
#include "game/core/deviceinfo.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/FPSPlayer.h"

namespace {
constexpr int kSniper = 3;

bool sniperLevel2() { return LevelSelectionHandlerV2::modeSelected == kSniper && LevelSelectionHandlerV2::levelSelected == 2; }

// Prefers the hub the organiser has built and falls back on the published hub, so a scene without
// an organiser still finds its camera; null when neither exists.
eng::Camera* hubCamera() {
  const LevelsOrganizer* organizer = LevelsOrganizer::instance.get();
  const AccessibleObjectsHandler* hub = organizer ? organizer->accessibleObjectsHandler.get() : nullptr;
  if (!hub) hub = AccessibleObjectsHandler::Instance.get();
  return hub ? hub->playerData.mainCamera.get() : nullptr;
}
}  // namespace

float LevelStartActionCam::farClipFor(int mode, int deviceTier) {
  if (deviceTier < 3) return 71.0f;
  return mode == kSniper ? 500.0f : 150.0f;
}

void LevelStartActionCam::applyFarClip() {
  if (eng::Camera* cam = hubCamera())
    cam->farClipPlane = farClipFor(LevelSelectionHandlerV2::modeSelected, deviceinfo::deviceLevel);
}

void LevelStartActionCam::onEnable() { startRoutine(introSequence(), "introSequence"); }

eng::Routine LevelStartActionCam::introSequence() {
  // Taken once, so that the opening and the ending follow the same branch even if the menu
  // selection changes during the waits.
  const bool level2 = sniperLevel2();
  if (level2) {
    if (eng::Animator* fade = fadeAnimator.get()) fade->gameObject().setActive(false);
  } else {
    if (eng::Animator* fade = fadeAnimator.get()) fade->setTrigger("fadeIn");
    co_await eng::waitSeconds(0.5f);
    if (eng::Animator* fade = fadeAnimator.get()) fade->setTrigger("fadeOut");
    co_await eng::waitSeconds(0.3f);
  }
  for (const eng::Handle<eng::CameraPathPlayer>& path : camPathComponents)
    if (eng::CameraPathPlayer* p = path.get(); p && p->gameObject().activeSelf()) p->play(timeBetweenFadeInFadeOut);
  co_await eng::waitSeconds(timeBetweenFadeInFadeOut);
  // With the default 4 s flight, the far clip is set 5.3 s after the rig is enabled, or 4.5 s in
  // sniper level 2, which skips the 0.8 s of fading.
  co_await eng::waitSeconds(0.5f);
  applyFarClip();
  if (!level2) {
    gameObject().setActive(false);
    co_return;
  }

  // Sniper level 2: the helicopter lands, and the player steps off at the
  // record's start point; the rig stays on.
  co_await eng::waitSeconds(1.0f);
  if (SniperModeManager* sniper = SniperModeManager::instance.get())
    if (eng::Behaviour* movement = sniper->level2HeliMovement.get()) movement->setEnabled(false);
  if (const LevelsOrganizer* organizer = LevelsOrganizer::instance.get()) {
    // currentLevel counts from 0, so sniper level 2 reads record 1. Both this index and the
    // start-point index are checked before use.
    const int level = organizer->currentLevel;
    if (level >= 0 && level < static_cast<int>(organizer->levelsDataStoryMode.size())) {
      const LevelsOrganizer::LevelsData& record = organizer->levelsDataStoryMode[static_cast<size_t>(level)];
      const int i = record.playerPositionIndex;
      const AccessibleObjectsHandler* hub = organizer->accessibleObjectsHandler.get();
      FPSPlayer* player = hub ? hub->playerData.fpsPlayerScript.get() : nullptr;
      if (player && i >= 0 && i < static_cast<int>(record.playerPositions.size()))
        if (const eng::Transform* at = record.playerPositions[static_cast<size_t>(i)].get())
          player->transform().setPositionAndRotation(at->position(), at->rotation());
    }
  }
  co_await eng::waitSeconds(0.8f);
}

void LevelStartActionCam::update() {
  if (!startLerpCam) return;
  eng::CameraPathPlayer* path = camPathComponent.get();
  const eng::Camera* view = hubCamera();
  if (!path || !view) return;
  // A path without a target moves its own transform. Each update closes half the remaining gap to
  // the player's view: 8 units apart becomes 4, then 2.
  eng::Transform& cam = path->target ? *path->target : path->transform();
  const eng::Transform& to = view->transform();
  cam.setPositionAndRotation(eng::math::lerp(cam.position(), to.position(), 0.5f),
                             eng::math::slerp(cam.rotation(), to.rotation(), 0.5f));
}
