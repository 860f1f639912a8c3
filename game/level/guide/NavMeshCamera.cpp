/*
 * Runs the guide ride as phases advanced from update. Enabling the object hides the HUD, takes the
 * camera along and sends the agent to the target; turnBack reverses the ride, the glide brings the
 * camera to the player's view, and handBack returns control and deactivates the object. goingBack
 * and startCameraLerp hold the phase: both are false on the way out, and goingBack alone is true
 * on the way back. The target must be set before activation, because onEnable reads it for the
 * first destination.
 */
#include "game/level/guide/NavMeshCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/level/guide/lookat.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/SmoothMouseLook.h"

namespace {

AccessibleObjectsHandler* hub() { return AccessibleObjectsHandler::Instance.get(); }

lookat* lookOf(const eng::Camera* cam) { return cam ? cam->getComponent<lookat>() : nullptr; }

}  // namespace

void NavMeshCamera::onEnable() {
  if (AccessibleObjectsHandler* h = hub()) h->enableHud(false);
  eng::NavMeshAgent* a = agent.get();
  if (a) {
    a->setEnabled(true);
    // The agent counts as arrived up to 5 short of its path's end, so the ride out can end before
    // the rig is within kTargetReached.
    a->stoppingDistance = 5.0f;
  }
  if (eng::Camera* cam = navmeshCameraGameObject.get()) {
    cam->transform().setParent(&transform());
    if (lookat* l = lookOf(cam)) l->setEnabled(false);
    cam->transform().setPositionAndRotation(transform().position(), transform().rotation());
    cam->gameObject().setActive(true);
  }
  goingBack = false;
  startCameraLerp = false;
  if (a)
    if (const eng::Transform* target = navMeshTarget.get()) a->setDestination(target->position());
}

// The look component comes on here, so the camera keeps facing the target while the rig rides away
// from it.
void NavMeshCamera::turnBack() {
  if (lookat* l = lookOf(navmeshCameraGameObject.get())) l->setEnabled(true);
  goingBack = true;
  if (eng::NavMeshAgent* a = agent.get())
    if (const eng::Transform* back = origin.get()) a->setDestination(back->position());
}

// Null when the hub, its camera or the camera's parent is absent; then neither the glide nor the
// hand-over runs.
eng::Transform* NavMeshCamera::pivot() const {
  const AccessibleObjectsHandler* h = hub();
  const eng::Camera* main = h ? h->playerData.mainCamera.get() : nullptr;
  return main ? main->transform().parent() : nullptr;
}

void NavMeshCamera::update() {
  const eng::Transform* target = navMeshTarget.get();
  eng::NavMeshAgent* a = agent.get();
  const eng::Vec3 here = transform().position();
  // A missing target gives 0, which is below kTargetReached, so the rig turns back on its first
  // update.
  const float d = target ? eng::math::distance(here, target->position()) : 0.0f;
  // While a path is still being computed, neither arrival nor failure is judged, so a new
  // destination is not mistaken for either.
  const bool arrived = a && a->isActiveAndEnabled() && !a->pathPending() && a->hasPath() &&
                       a->remainingDistance() <= a->stoppingDistance;
  const bool failed = a && a->isActiveAndEnabled() && !a->pathPending() &&
                      (a->pathStatus() == eng::PathStatus::Invalid || !a->isOnNavMesh());

  if (!goingBack) {
    // Within reach of the target, or as near as the agent gets.
    if (d < kTargetReached || arrived || failed) turnBack();
  } else if (!startCameraLerp) {
    const eng::Transform* back = origin.get();
    const bool nearOrigin = back && eng::math::distance(here, back->position()) < kGlideWithin;
    // With the target 30 from the origin, the glide is armed once the rig is more than 10 from the
    // target; on a shorter route, nearness to the origin arms it.
    if (d > kArmGlideBeyond || nearOrigin || failed) {
      if (lookat* l = lookOf(navmeshCameraGameObject.get())) l->setEnabled(false);
      goingBack = false;
      startCameraLerp = true;
      // With 5 kept, the agent could halt at the edge of kGlideWithin; at 0 it rides on to the
      // origin.
      if (a) a->stoppingDistance = 0.0f;
    }
  }

  eng::Camera* cam = navmeshCameraGameObject.get();
  eng::Transform* p = pivot();
  if (startCameraLerp && cam && p) {
    const eng::Transform* back = origin.get();
    // A failed path cannot bring the rig home: the camera glides from where it is.
    if (!back || eng::math::distance(here, back->position()) < kGlideWithin || failed) {
      eng::Log::info("camera lerp");
      if (a) a->setEnabled(false);
      // Detached, so that the rig no longer carries the camera during the glide.
      cam->transform().setParent(nullptr);
      // Each step starts from the camera's new place: 10 away becomes 9.85, then about 9.70. It
      // nears the pivot without landing on it, hence the tolerance kHandBackWithin.
      cam->transform().setPosition(eng::math::lerp(cam->transform().position(), p->position(), kGlideStep));
      cam->transform().setRotation(eng::math::slerp(cam->transform().rotation(), p->rotation(), kGlideStep));
    }
  }
  if (cam && p && eng::math::distance(cam->transform().position(), p->position()) < kHandBackWithin) handBack();
}

// Reverses the freeze that NavMeshCameraActivater applied, and parks the camera under the agent
// again for the next ride.
void NavMeshCamera::handBack() {
  eng::Camera* cam = navmeshCameraGameObject.get();
  if (cam) cam->gameObject().setActive(false);
  AccessibleObjectsHandler* h = hub();
  eng::Camera* main = h ? h->playerData.mainCamera.get() : nullptr;
  if (main)
    if (SmoothMouseLook* look = main->getComponentInParent<SmoothMouseLook>()) look->setEnabled(true);
  if (FPSPlayer* player = h ? h->playerData.fpsPlayerScript.get() : nullptr) {
    if (FPSRigidBodyWalker* walker = player->getComponent<FPSRigidBodyWalker>()) {
      walker->stopAllRoutines();
      walker->setEnabled(true);
    }
    if (eng::Rigidbody* body = player->getComponent<eng::Rigidbody>()) body->setConstraints(eng::RigidbodyConstraints::None);
  }
  if (main) main->setEnabled(true);
  if (h) h->unarm(false);
  if (cam)
    if (eng::NavMeshAgent* a = agent.get()) cam->transform().setParent(&a->transform());
  if (h) h->enableHud(true);
  gameObject().setActive(false);
}
