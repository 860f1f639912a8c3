#include "engine/physics/CharacterController.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayTest.h"

namespace eng {
namespace {

constexpr int kSlideIterations = 5;
constexpr int kDescendIterations = 4;
constexpr int kDepenetrateIterations = 4;
constexpr float kTiny = 1e-5f;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vec3 flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

// What the controller bumps into: solid colliders on layers its own layer
// collides with, other than itself and the objects it carries.
struct Blockers {
  const CharacterController& self;
  const PhysicsWorld& physics;
  int layer;

  bool accepts(const Collider& c) const {
    if (&c == &self || c.isTrigger()) return false;
    if (!physics.layersCollide(layer, c.gameObject().layer()) || physics.collisionIgnored(self, c)) return false;
    return !c.transform().isChildOf(self.transform());
  }
  bool mayAccept(const btCollisionObject* o) const {
    if (o->getUserIndex() == bt::kColliderObject) return accepts(*static_cast<const Collider*>(o->getUserPointer()));
    return o->getUserIndex() == bt::kBodyObject;
  }
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, const Blockers& b, const btVector3& dir)
      : ClosestConvexResultCallback(from, to), blockers(b), direction(dir) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blockers.mayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* c = bt::colliderOf(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (!c || !blockers.accepts(*c)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Touching a surface the move leaves or runs along does not stop it.
    if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
    collider = c;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const Blockers& blockers;
  btVector3 direction;
  Collider* collider = nullptr;
};

struct ProbeCallback : btCollisionWorld::ClosestRayResultCallback {
  ProbeCallback(const btVector3& from, const btVector3& to, const Blockers& b)
      : ClosestRayResultCallback(from, to), blockers(b) {
    m_flags = bt::kRayFlags;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blockers.mayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = bt::colliderOf(r.m_collisionObject, r.m_localShapeInfo);
    if (!c || !blockers.accepts(*c)) return m_closestHitFraction;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const Blockers& blockers;
};

// The deepest overlap with anything solid, as a push out of it.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject& s, const Blockers& b) : self(s), blockers(b) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blockers.mayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    const bool selfFirst = w0->getCollisionObject() == &self;
    Collider* c = bt::colliderOf(selfFirst ? w1 : w0, selfFirst ? index1 : index0);
    if (!c || !blockers.accepts(*c)) return 0;
    const float depth = -cp.getDistance();
    if (depth <= deepest) return 0;
    deepest = depth;
    // The normal points from the second object to the first.
    const btVector3 n = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    push = bt::toVec(n) * depth;
    return 0;
  }
  const btCollisionObject& self;
  const Blockers& blockers;
  float deepest = 1e-4f;
  Vec3 push{0};
};

}  // namespace

struct CharacterController::Sweep {
  bool hit = false;
  float distance = 0;  // how far the capsule may go, keeping its skin
  Vec3 normal{0};
  Vec3 point{0};
  Vec3 from{0};  // the capsule's centre where the sweep began
};

void CharacterController::setHeight(float h) {
  if (!validSize("height", h)) return;
  height_ = h;
  shapeChanged();
}

void CharacterController::setRadius(float r) {
  if (!validSize("radius", r)) return;
  radius_ = r;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterController::makeShape(Vec3) const {
  const float r = std::max(radius_, 0.01f);
  return std::make_unique<btCapsuleShape>(r, std::max(0.0f, height_ - 2.0f * r));
}

void CharacterController::describe(ColliderShape& shape, Vec3) const {
  shape.radius = radius_;
  shape.height = std::max(height_, 2.0f * radius_);
  shape.direction = 1;
  shape.size = Vec3(2.0f * radius_, shape.height, 2.0f * radius_);
}

CharacterController::Sweep CharacterController::sweep(Vec3 from, Vec3 delta) const {
  Sweep s;
  s.from = from;
  const float len = math::magnitude(delta);
  if (len < kTiny) return s;
  const Vec3 dir = delta / len;
  // Cast a skin farther than the move so that a surface within the skin
  // counts as touched.
  const float cast = len + skinWidth;
  const btVector3 a = bt::toBt(from), b = bt::toBt(from + dir * cast);
  const Blockers blockers{*this, *physics_, gameObject().layer()};
  SweepCallback cb(a, b, blockers, bt::toBt(dir));
  physics_->bulletWorld().convexSweepTest(static_cast<const btConvexShape*>(shape_.get()),
                                          btTransform(btQuaternion::getIdentity(), a),
                                          btTransform(btQuaternion::getIdentity(), b), cb, 0.0f);
  if (!cb.hasHit()) {
    s.distance = len;
    return s;
  }
  s.hit = true;
  s.distance = std::clamp(cb.m_closestHitFraction * cast - skinWidth, 0.0f, len);
  s.normal = math::normalized(bt::toVec(cb.m_hitNormalWorld));
  s.point = bt::toVec(cb.m_hitPointWorld);
  return s;
}

bool CharacterController::walkable(const Sweep& hit, Vec3 along, float highestLedge) const {
  const float limit = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * math::kDeg2Rad);
  if (hit.normal.y >= limit - kTiny) return true;
  // The capsule's round end meets an edge with a slanted normal; what
  // counts is the surface just beyond the edge, in the way the controller
  // goes (or under its middle when it stands still), if the edge is low
  // enough to step onto.
  if (hit.point.y > highestLedge) return false;
  Vec3 dir = math::normalized(flat(along));
  if (dir == Vec3(0)) dir = math::normalized(flat(hit.from - hit.point));
  const Vec3 origin = hit.point + dir * 0.02f + kUp * 0.05f;
  const btVector3 a = bt::toBt(origin), b = bt::toBt(origin - kUp * 0.1f);
  const Blockers blockers{*this, *physics_, gameObject().layer()};
  ProbeCallback probe(a, b, blockers);
  bt::rayTest(physics_->bulletWorld(), a, b, probe);
  return probe.hasHit() && probe.m_hitNormalWorld.normalized().y() >= limit - kTiny;
}

void CharacterController::slide(Vec3& pos, Vec3 motion, CollisionFlags& flags) const {
  const float limit = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * math::kDeg2Rad);
  Vec3 remaining = motion;
  for (int i = 0; i < kSlideIterations; ++i) {
    const float len = math::magnitude(remaining);
    if (len < kTiny) break;
    const Vec3 dir = remaining / len;
    const Sweep s = sweep(pos, remaining);
    pos += dir * s.distance;
    if (!s.hit) break;
    Vec3 n = s.normal;
    if (n.y < limit) {
      // Walls, and slopes too steep to walk, stop the move across them
      // only: the rest runs along them, level.
      flags = flags | (n.y < -0.7f ? CollisionFlags::Above : CollisionFlags::Sides);
      n = math::normalized(flat(n));
      if (n == Vec3(0)) break;
    }
    const Vec3 left = dir * (len - s.distance);
    remaining = left - n * glm::dot(left, n);
    // Never turn back against the way the move was going (a corner).
    if (glm::dot(remaining, motion) <= 0.0f) break;
  }
}

void CharacterController::depenetrate(Vec3& pos) const {
  const Blockers blockers{*this, *physics_, gameObject().layer()};
  for (int i = 0; i < kDepenetrateIterations; ++i) {
    object_->setWorldTransform(bt::toBt(pos, kIdentity));
    OverlapCallback cb(*object_, blockers);
    physics_->bulletWorld().contactTest(object_.get(), cb);
    if (cb.push == Vec3(0)) break;
    pos += cb.push * 1.01f;
  }
}

void CharacterController::place(Vec3 centre) {
  transform().setPosition(centre - center());
  object_->setWorldTransform(bt::toBt(centre, kIdentity));
  physics_->bulletWorld().updateSingleAabb(object_.get());
  physics_->restamp(watch_);
}

CollisionFlags CharacterController::move(Vec3 motion) {
  if (!physics_) {
    Log::warning(fmt::format("CharacterController.move called on inactive controller '{}'", gameObject().name));
    return CollisionFlags::None;
  }
  if (!finite(motion)) {
    Log::warning(fmt::format("CharacterController on '{}': move ({}, {}, {}) is not valid; ignored",
                             gameObject().name, motion.x, motion.y, motion.z));
    return flags_;
  }
  physics_->syncTransforms();
  const Vec3 start = shapeCenter();
  Vec3 pos = start;
  depenetrate(pos);
  const Vec3 settled = pos;
  CollisionFlags flags = CollisionFlags::None;

  if (math::magnitude(motion) >= minMoveDistance) {
    const Vec3 across = flat(motion);
    const float up = std::max(motion.y, 0.0f);
    const float down = std::max(-motion.y, 0.0f);
    struct Pass {
      Vec3 pos;
      CollisionFlags flags;
      bool steep;  // came down on ground too steep to stand on (or on a ledge too high)
    };
    // Three passes: up (the step offset, and any rise), across, then down
    // (back the step offset, and any fall).
    const float feet = settled.y - 0.5f * std::max(height_, 2.0f * radius_);
    auto run = [&](float step) {
      Pass p{settled, CollisionFlags::None, false};
      const float highestLedge = feet + step + 0.01f;
      float raised = 0.0f;
      if (step + up > 0.0f) {
        const Sweep s = sweep(p.pos, kUp * (step + up));
        raised = s.distance;
        p.pos.y += raised;
        if (s.hit && up > 0.0f && raised < step + up - kTiny) p.flags = p.flags | CollisionFlags::Above;
      }
      slide(p.pos, across, p.flags);
      // Down: stop on walkable ground; slide down anything steeper.
      Vec3 remaining = kDown * (std::min(raised, step) + down);
      for (int i = 0; i < kDescendIterations; ++i) {
        const float len = math::magnitude(remaining);
        if (len < kTiny) break;
        const Vec3 dir = remaining / len;
        const Sweep s = sweep(p.pos, remaining);
        p.pos += dir * s.distance;
        if (!s.hit) break;
        if (walkable(s, across, highestLedge)) {
          p.flags = p.flags | CollisionFlags::Below;
          break;
        }
        p.steep = true;
        p.flags = p.flags | CollisionFlags::Sides;
        const Vec3 left = dir * (len - s.distance);
        remaining = left - s.normal * glm::dot(left, s.normal);
        if (remaining.y >= 0.0f) break;
      }
      return p;
    };
    auto progress = [&](const Pass& p) { return math::magnitude(flat(p.pos - settled)); };
    const float step = isGrounded() && math::magnitude(across) > kTiny ? std::max(0.0f, stepOffset) : 0.0f;
    Pass best = run(step);
    if (step > 0.0f) {
      // Coming down from the step offset onto ground too steep to stand on
      // (or a ledge higher than the step) would walk the controller up any
      // slope or wall; and the raised capsule may be stopped where a level
      // one passes (under a low beam). Either way the move is tried again
      // without the step.
      const bool blocked = progress(best) < math::magnitude(across) - 1e-4f;
      if (best.steep || blocked) {
        const Pass level = run(0.0f);
        if (best.steep || progress(level) > progress(best) + 1e-4f) best = level;
      }
    }
    pos = best.pos;
    flags = best.flags;
  }

  place(pos);
  flags_ = flags;
  const float dt = world().time().stepDelta();
  velocity_ = dt > 0.0f ? (pos - start) / dt : Vec3(0);
  return flags_;
}

bool CharacterController::simpleMove(Vec3 speed) {
  if (!physics_) {
    Log::warning(fmt::format("CharacterController.simpleMove called on inactive controller '{}'", gameObject().name));
    return false;
  }
  const float dt = world().time().stepDelta();
  if (isGrounded()) fallSpeed_ = 0.0f;
  fallSpeed_ += physics_->gravity().y * dt;
  move(Vec3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
  return isGrounded();
}

}  // namespace eng
