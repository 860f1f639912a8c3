/*
 * Registers the wheel with the physics world while it is enabled, and hands out the pose and
 * contact that VehicleRig::postStep stores in it.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

WheelCollider::~WheelCollider() {
  // The system is looked up again rather than reached through physics_, so the removal is skipped
  // when the world no longer has one.
  if (physics_)
    if (PhysicsWorld* w = world().findSystem<PhysicsWorld>()) w->removeWheel(*this);
}

void WheelCollider::onEnable() { world().system<PhysicsWorld>().addWheel(*this); }

void WheelCollider::onDisable() {
  if (physics_) physics_->removeWheel(*this);
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
  if (posed_) {
    position = posePosition_;
    rotation = poseRotation_;
    return;
  }
  // Not simulated yet: the wheel hangs at the end of its suspension.
  const Transform& t = transform();
  position = t.transformPoint(center) - t.up() * suspensionDistance;
  rotation = t.rotation();
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

}  // namespace eng
