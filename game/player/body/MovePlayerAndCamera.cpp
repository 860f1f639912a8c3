/*
 * Polls three keys once the settling time has passed and runs the matching steps in a fixed order.
 * CancelPlayerActions comes first, as it also refreshes the rig links that MovePlayer reads.
 * ReleaseCamera comes last, because it disables the camera control and reparents the main camera.
 */
#include "game/player/body/MovePlayerAndCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInput.h"
#include "engine/render/Camera.h"
#include "game/player/body/CameraControl.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace {
// Seconds at the start of a level before the keys act.
constexpr float kSettleTime = 0.2f;

// Looked up again on each call, so a change of main camera is picked up; null when there is no
// main camera or it has no control.
CameraControl* cameraRig() {
  eng::Camera* cam = eng::Camera::main();
  return cam ? cam->getComponent<CameraControl>() : nullptr;
}
}  // namespace

void MovePlayerAndCamera::start() {
  rig_ = PlayerRigLinks::find();
  startTime_ = eng::Time::time();
}

void MovePlayerAndCamera::update() {
  if (eng::Time::time() - startTime_ <= kSettleTime) return;
  const eng::DeviceInput& keys = eng::DeviceInput::current();
  // End appears in both tests, so one press of it runs MovePlayer and ReleaseCamera in the same
  // frame.
  const bool move = keys.keyDown("insert") || keys.keyDown("end");
  const bool release = keys.keyDown("delete") || keys.keyDown("end");
  if (!move && !release) return;
  CancelPlayerActions();
  if (move) MovePlayer();
  if (release) ReleaseCamera();
}

void MovePlayerAndCamera::CancelPlayerActions() {
  // The links stay empty if the rig could not be found in start, so the lookup is repeated while
  // the walker is missing.
  if (!rig_.walker) rig_ = PlayerRigLinks::find();
  if (FPSRigidBodyWalker* walker = rig_.walker.get()) {
    // The routines are stopped before the flags are cleared, since one still running could set
    // them again.
    walker->stopAllRoutines();
    walker->jumping = walker->jumpBtn = walker->falling = false;
    walker->crouched = walker->prone = walker->crouchState = walker->proneMove = false;
    walker->landStartTime = eng::Time::time();
    walker->velocity = eng::Vec3(0);
    walker->externalVelocityChange = eng::Vec3(0);
    walker->speed = 0.0f;
  }
  if (FPSPlayer* player = rig_.player.get()) {
    player->stopAllRoutines();
    if (WeaponBehavior* weapon = player->WeaponBehaviorComponent.get()) weapon->call("CancelWeaponPull", true);
  }
  if (CameraControl* camRig = cameraRig(); camRig && camRig->weaponObj) {
    if (PlayerWeapons* inv = camRig->weaponObj->getComponent<PlayerWeapons>()) {
      inv->pullGrenadeState = inv->grenadeThrownState = inv->offhandThrowActive = false;
    }
  }
}

void MovePlayerAndCamera::MovePlayer() {
  const eng::Transform* target = movePos.get();
  eng::GameObject* player = rig_.playerObj.get();
  if (!target || !player) return;
  const eng::Vec3 angles = eng::math::eulerAngles(target->rotation());
  player->transform().setPosition(target->position());
  const float now = eng::Time::time();
  if (CameraControl* camRig = cameraRig()) {
    camRig->movingTime = now;
    eng::Transform& cam = camRig->transform();
    cam.setPosition(target->position() + (cam.position() - player->transform().position()));
    if (eng::GameObject* weapon = camRig->weaponObj.get()) weapon->transform().setPosition(cam.position());
    if (SmoothMouseLook* look = cam.gameObject().getComponentInParent<SmoothMouseLook>()) {
      // SmoothMouseLook skips its smoothing for 0.1 s after this time, so the view jumps to the
      // new angles instead of sweeping across.
      look->playerMovedTime = now;
      // The look's yaw, and its pitch (positive up), from movePos.
      look->rotationX = angles.y;
      // Euler pitch runs 0 to 360 and grows downward: 350 gives a delta of -10 and so a look pitch
      // of 10, while 20 gives -20.
      look->rotationY = -eng::math::deltaAngle(0.0f, angles.x);
    }
  }
}

void MovePlayerAndCamera::ReleaseCamera() {
  eng::Camera* cam = eng::Camera::main();
  eng::GameObject* cinema = cinemaCamera.get();
  if (!cam || !cinema) return;
  // Disabled before the reparenting, so the control gets no further updates while the camera sits
  // under the cinema object.
  if (CameraControl* camRig = cam->getComponent<CameraControl>()) camRig->setEnabled(false);
  // The world pose is not kept, and the zeroed local position and rotation then put the camera
  // exactly on the cinema object.
  cam->transform().setParent(&cinema->transform(), false);
  cam->transform().setLocalPosition(eng::Vec3(0));
  cam->transform().setLocalRotation(eng::kIdentity);
}
