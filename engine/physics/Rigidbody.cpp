/*
 * Keeps a body's settings and passes them, with velocities, forces and poses, to its Bullet body.
 * Enabling the component registers it with the PhysicsWorld, and physics_ tells whether it is
 * registered: body_ is touched only behind that test. Without it, settings stay in fields,
 * velocities wait in the pending ones, poses go straight to the transform and forces are dropped.
 * Once registered, setPosition and setRotation write the transform and sync at once, while
 * movePosition and moveRotation record a target. Changes to motion wake the body, since Bullet
 * does not move a sleeping one.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/VehicleRig.h"

namespace eng {
namespace {

// One NaN or infinity would spread from a vector into the body's velocity and pose, so the vector
// setters and force methods test with this first.
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Builds a per-axis multiplier, 0 for frozen and 1 for free: freezing only y gives (1, 0, 1).
btVector3 freeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return {hasConstraint(c, x) ? 0.0f : 1.0f, hasConstraint(c, y) ? 0.0f : 1.0f, hasConstraint(c, z) ? 0.0f : 1.0f};
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // The physics world is looked up again rather than reached through physics_, and nothing is done
  // when the lookup finds none.
  if (physics_)
    if (PhysicsWorld* w = world().findSystem<PhysicsWorld>()) w->dropBody(*this);
}

void Rigidbody::onEnable() { world().system<PhysicsWorld>().addBody(*this); }

void Rigidbody::onDisable() {
  if (physics_) physics_->removeBody(*this);
}

// --- settings ------------------------------------------------------------------

void Rigidbody::setMass(float kg) {
  // The isfinite test is needed because NaN <= 0 is false. Zero must be refused too, as Bullet
  // treats a body of mass 0 as static.
  if (!std::isfinite(kg) || kg <= 0.0f) {
    Log::warning(fmt::format("Rigidbody on '{}': mass {} is not valid; keeping {}", gameObject().name, kg, mass_));
    return;
  }
  mass_ = kg;
  if (!physics_) return;
  physics_->refreshMass(*this);
  body_->activate();
}

void Rigidbody::setUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  if (!physics_) return;
  if (on) {
    // The flag only decides whether the Bullet world hands its gravity to the body; the value the
    // body already holds keeps acting. Both branches therefore change the flag and the value
    // together.
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(bt::toBt(physics_->gravity()));
  } else {
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
  body_->activate();
}

void Rigidbody::setKinematic(bool on) {
  // Returning early on an unchanged value avoids taking the body out of Bullet and adding it again
  // for nothing.
  if (kinematic_ == on) return;
  kinematic_ = on;
  if (physics_) physics_->bodyChanged(*this);
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  if (physics_) applyConstraints();
}

// Needs body_, so callers check physics_ first. The same factors serve as masks on the current
// velocity: with y frozen, (3, -2, 0) becomes (3, 0, 0).
void Rigidbody::applyConstraints() {
  using RC = RigidbodyConstraints;
  const btVector3 lin = freeAxes(constraints_, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ);
  const btVector3 ang = freeAxes(constraints_, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ);
  body_->setLinearFactor(lin);
  body_->setAngularFactor(ang);
  // Bullet filters forces by these factors but integrates whatever velocity
  // the body has: a frozen axis must not keep any.
  body_->setLinearVelocity(body_->getLinearVelocity() * lin);
  body_->setAngularVelocity(body_->getAngularVelocity() * ang);
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode mode) {
  ccd_ = mode;
  if (physics_) applyCcd();
}

void Rigidbody::applyCcd() {
  if (ccd_ == CollisionDetectionMode::Discrete || kinematic_) {
    // A motion threshold of 0 switches Bullet's swept test off for this body.
    body_->setCcdMotionThreshold(0.0f);
    body_->setCcdSweptSphereRadius(0.0f);
    return;
  }
  // Sweep a sphere inside the smallest extent once a step moves the body
  // farther than half of it.
  btVector3 lo, hi;
  // Taken with the identity transform, the bounds lie along the body's own axes and do not depend
  // on how it is turned. They describe the compound as it is now, so the result holds only until
  // its shapes change.
  compound_->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 half = (hi - lo) * 0.5f;
  // For half extents (1, 0.2, 0.5), r is 0.2: sweeping starts at 0.1 of motion per step with a
  // sphere of 0.16. The floor of 0.01 keeps a flat shape from producing a threshold of 0, which
  // would turn sweeping off.
  const float r = std::max(0.01f, std::min(half.x(), std::min(half.y(), half.z())));
  body_->setCcdMotionThreshold(r * 0.5f);
  body_->setCcdSweptSphereRadius(r * 0.8f);
}

// --- state -------------------------------------------------------------------

Vec3 Rigidbody::velocity() const { return physics_ ? bt::toVec(body_->getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::setVelocity(Vec3 v) {
  if (!finite(v)) {
    Log::warning(fmt::format("Rigidbody on '{}': velocity ({}, {}, {}) is not valid; ignored", gameObject().name, v.x,
                             v.y, v.z));
    return;
  }
  // Tested before the kinematic flag, so an unregistered body stores the velocity even when
  // kinematic; a registered kinematic body ignores it.
  if (!physics_) {
    pendingVelocity_ = v;
    return;
  }
  if (kinematic_) return;
  // Multiplying by the factor keeps frozen axes still, as applyConstraints requires.
  body_->setLinearVelocity(bt::toBt(v) * body_->getLinearFactor());
  body_->activate();
}

Vec3 Rigidbody::angularVelocity() const {
  return physics_ ? bt::toVec(body_->getAngularVelocity()) : pendingAngular_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  if (!finite(w)) {
    Log::warning(fmt::format("Rigidbody on '{}': angular velocity ({}, {}, {}) is not valid; ignored",
                             gameObject().name, w.x, w.y, w.z));
    return;
  }
  if (!physics_) {
    pendingAngular_ = w;
    return;
  }
  if (kinematic_) return;
  // As in setVelocity, frozen axes are masked out, here with the angular factor.
  body_->setAngularVelocity(bt::toBt(w) * body_->getAngularFactor());
  body_->activate();
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
  if (!physics_) return pendingVelocity_;
  // Bullet adds the spin's share, angular velocity × offset, where the offset is from the body's
  // origin in world axes. A spin of 2 about y at a point 3 along x adds (0, 0, -6). The
  // unregistered case above gives only the linear part.
  return bt::toVec(body_->getVelocityInLocalPoint(bt::toBt(worldPoint) - body_->getWorldTransform().getOrigin()));
}

// Reading the pose first catches up with a transform moved by hand.
Vec3 Rigidbody::position() const {
  if (!physics_) return transform().position();
  // Syncs this body alone; the cast is needed because syncing writes to the body from a const
  // getter.
  physics_->syncBody(const_cast<Rigidbody&>(*this));
  return bt::toVec(body_->getWorldTransform().getOrigin());
}

Quat Rigidbody::rotation() const {
  if (!physics_) return transform().rotation();
  physics_->syncBody(const_cast<Rigidbody&>(*this));
  return bt::toQuat(body_->getWorldTransform().getRotation());
}

void Rigidbody::setPosition(Vec3 p) {
  if (!finite(p)) {
    Log::warning(fmt::format("Rigidbody on '{}': position ({}, {}, {}) is not valid; ignored", gameObject().name, p.x,
                             p.y, p.z));
    return;
  }
  transform().setPosition(p);
  // Syncing right away lets queries made after this call see the new pose instead of waiting for
  // the next step.
  if (physics_) physics_->syncTransforms();
}

void Rigidbody::setRotation(Quat q) {
  transform().setRotation(q);
  if (physics_) physics_->syncTransforms();
}

void Rigidbody::movePosition(Vec3 p) {
  if (!finite(p)) {
    Log::warning(fmt::format("Rigidbody on '{}': move to ({}, {}, {}) is not valid; ignored", gameObject().name, p.x,
                             p.y, p.z));
    return;
  }
  if (!physics_) {
    transform().setPosition(p);
    return;
  }
  // The first move call fills the half of the target it was not given from the current pose; later
  // calls replace only their own half. movePosition and moveRotation can thus be combined in
  // either order, and the last value of each wins.
  if (!hasMoveTarget_) moveRot_ = rotation();
  hasMoveTarget_ = true;
  movePos_ = p;
}

void Rigidbody::moveRotation(Quat q) {
  if (!physics_) {
    transform().setRotation(q);
    return;
  }
  if (!hasMoveTarget_) movePos_ = position();
  hasMoveTarget_ = true;
  // Normalised because a quaternion that is not of unit length does not describe a pure rotation.
  moveRot_ = glm::normalize(q);
}

// --- forces ------------------------------------------------------------------

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  // An unregistered or kinematic body returns before the validity test, so a bad force on it logs
  // nothing.
  if (!physics_ || kinematic_) return;
  if (!finite(force)) {
    Log::warning(fmt::format("Rigidbody on '{}': force ({}, {}, {}) is not valid; ignored", gameObject().name,
                             force.x, force.y, force.z));
    return;
  }
  const btVector3 f = bt::toBt(force);
  // Force and Acceleration gather in Bullet until the step applies them, while the impulse modes
  // change the velocity at once. Bullet divides by the mass, so the mass-free modes multiply by it
  // first: at mass 2, a VelocityChange of 3 becomes an impulse of 6 and adds exactly 3.
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body_->applyCentralImpulse(f * mass_); break;
  }
  body_->activate();
}

void Rigidbody::addRelativeForce(Vec3 localForce, ForceMode mode) { addForce(rotation() * localForce, mode); }

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  if (!physics_ || kinematic_) return;
  if (!finite(force) || !finite(worldPoint)) {
    Log::warning(fmt::format("Rigidbody on '{}': force ({}, {}, {}) at ({}, {}, {}) is not valid; ignored",
                             gameObject().name, force.x, force.y, force.z, worldPoint.x, worldPoint.y, worldPoint.z));
    return;
  }
  // The lever arm from the body's origin, in world axes. A force whose line misses the origin also
  // turns the body, and in the mass-free modes the mass cancels only in the linear part, not in
  // the turning.
  const btVector3 rel = bt::toBt(worldPoint) - body_->getWorldTransform().getOrigin();
  const btVector3 f = bt::toBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyForce(f, rel); break;
    case ForceMode::Acceleration: body_->applyForce(f * mass_, rel); break;
    case ForceMode::Impulse: body_->applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: body_->applyImpulse(f * mass_, rel); break;
  }
  body_->activate();
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  if (!physics_ || kinematic_) return;
  if (!finite(torque)) {
    Log::warning(fmt::format("Rigidbody on '{}': torque ({}, {}, {}) is not valid; ignored", gameObject().name,
                             torque.x, torque.y, torque.z));
    return;
  }
  btVector3 t = bt::toBt(torque);
  // The mass-free modes ask for an angular acceleration or velocity change;
  // the body's inertia turns it into a torque.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    // Multiplying by the inertia cancels the inverse inertia Bullet applies later: with an inverse
    // of 0.5 about an axis, a request for 3 becomes a torque of 6 and yields 3. When the tensor
    // cannot be inverted, the mass stands in as the scale.
    const btMatrix3x3& inv = body_->getInvInertiaTensorWorld();
    // A body that cannot turn about some axis has no inertia to invert.
    t = std::abs(inv.determinant()) > 1e-12f ? inv.inverse() * t : t * mass_;
  }
  // Torques gather until the step, whereas torque impulses change the spin immediately.
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    body_->applyTorque(t);
  } else {
    body_->applyTorqueImpulse(t);
  }
  body_->activate();
}

void Rigidbody::addRelativeTorque(Vec3 localTorque, ForceMode mode) { addTorque(rotation() * localTorque, mode); }

void Rigidbody::addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier, ForceMode mode) {
  if (!physics_ || kinematic_) return;
  if (!std::isfinite(force) || !finite(position) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
    Log::warning(fmt::format("Rigidbody on '{}': explosion force {} at ({}, {}, {}) radius {} is not valid; ignored",
                             gameObject().name, force, position.x, position.y, position.z, radius));
    return;
  }
  // The parameter hides the method of the same name, hence this->.
  const Vec3 centre = this->position();
  const float distance = math::distance(centre, position);
  if (radius > 0.0f && distance > radius) return;
  // The push fades linearly to nothing at the radius: force 100 at distance 4 of radius 10 gives
  // 60. A radius of 0 or less means no limit and no fading.
  const float share = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // Lowering the source by upwardsModifier tilts the push upwards without affecting the distance
  // used above. A body 4 to the side with a modifier of 3 is pushed along (0.8, 0.6, 0).
  Vec3 dir = math::normalized(centre - (position - Vec3(0, upwardsModifier, 0)));
  // A body exactly at the lowered source has no direction to be pushed in, so it goes straight up.
  if (dir == Vec3(0)) dir = kUp;
  addForce(dir * force * share, mode);
}

void Rigidbody::sleep() {
  // Bullet refuses to change the state of a body marked DISABLE_DEACTIVATION, so without this test
  // its velocities would be cleared while it stayed awake.
  if (!physics_ || body_->getActivationState() == DISABLE_DEACTIVATION) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
  // The argument forces activation; without it Bullet skips static and kinematic objects.
  if (physics_) body_->activate(true);
}

// An unregistered body counts as not sleeping.
bool Rigidbody::isSleeping() const { return physics_ && body_->getActivationState() == ISLAND_SLEEPING; }

}  // namespace eng
