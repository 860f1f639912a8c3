/*
 * Lines up the guide rig, the player and the root of the player's camera on the trigger's own
 * pose, freezes looking, walking and physics, and then activates the rig, whose onEnable begins
 * the ride. NavMeshCamera::handBack releases what is frozen here, so a change to one side needs
 * its counterpart in the other.
 */
#include "game/level/guide/NavMeshCameraActivater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/level/guide/NavMeshCamera.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/SmoothMouseLook.h"

void NavMeshCameraActivater::onTriggerEnter(eng::Collider& other) {
  NavMeshCamera* guide = nmc.get();
  // A rig that is already active is left alone, so a second trigger cannot redirect a ride in
  // progress.
  if (!guide || guide->gameObject().activeSelf() || !other.gameObject().compareTag("Player")) return;
  guide->navMeshTarget = target;
  const eng::Vec3 at = transform().position();
  const eng::Quat facing = transform().rotation();
  guide->transform().setPositionAndRotation(at, facing);
  other.transform().setPositionAndRotation(at, facing);
  guide->origin = &transform();

  AccessibleObjectsHandler* h = AccessibleObjectsHandler::Instance.get();
  if (h) {
    h->unarm(true);
    if (eng::Camera* main = h->playerData.mainCamera.get()) {
      main->setEnabled(false);
      if (SmoothMouseLook* look = main->getComponentInParent<SmoothMouseLook>()) look->setEnabled(false);
      main->transform().root().setPositionAndRotation(at, facing);
    }
    if (FPSPlayer* player = h->playerData.fpsPlayerScript.get()) {
      if (FPSRigidBodyWalker* walker = player->getComponent<FPSRigidBodyWalker>()) {
        walker->stopAllRoutines();
        walker->setEnabled(false);
      }
      if (eng::Rigidbody* body = player->getComponent<eng::Rigidbody>())
        body->setConstraints(eng::RigidbodyConstraints::FreezeAll);
      player->transform().setPositionAndRotation(at, facing);
    }
  }
  // Activated only after the target and pose are set, because onEnable uses both at once.
  guide->gameObject().setActive(true);
  if (eng::GameObject* group = enemies.get()) {
    eng::Log::info("enemies check");
    group->setActive(true);
  }
  // Deactivated, not destroyed: the rig still rides back to this transform as its origin.
  gameObject().setActive(false);
  eng::Log::info("PLAYER TRIGGERED");
}
