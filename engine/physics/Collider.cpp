/*
 * Turns the local size fields of the collider kinds into Bullet shapes and into plain world-space
 * descriptions, and answers bounds and ray queries against one collider alone. The size setters
 * check a value, store it and then call shapeChanged(), which reaches the PhysicsWorld only while
 * physics_ is set. makeShape() and describe() work from the same fields and scale, so a change to
 * one usually needs the same change in the other. Queries sync transforms first, then take the
 * pose from the collider's own object or from the body that holds its shape.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayTest.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

// Spheres scale by this, since they cannot stretch unevenly: scale (1, 3, 2) multiplies the radius
// by 3.
float largest(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

const char* kindName(ColliderKind k) {
  switch (k) {
    case ColliderKind::Box: return "BoxCollider";
    case ColliderKind::Sphere: return "SphereCollider";
    case ColliderKind::Capsule: return "CapsuleCollider";
    case ColliderKind::Mesh: return "MeshCollider";
    case ColliderKind::Character: return "CharacterController";
  }
  return "Collider";
}

// A triangle mesh shape that owns the arrays Bullet reads it from.
struct MeshArrays {
  // The array keeps raw pointers into verts and tris, so both must be declared before it and never
  // resized afterwards. Counts come from flat lists: 12 floats make 4 vertices, 6 ints make 2
  // triangles.
  MeshArrays(std::vector<float> v, std::vector<int> t)
      : verts(std::move(v)),
        tris(std::move(t)),
        array(static_cast<int>(tris.size() / 3), tris.data(), 3 * static_cast<int>(sizeof(int)),
              static_cast<int>(verts.size() / 3), verts.data(), 3 * static_cast<int>(sizeof(float))) {}
  std::vector<float> verts;
  std::vector<int> tris;
  btTriangleIndexVertexArray array;
};

// MeshArrays is the first base so that the arrays exist before Bullet's constructor builds its
// tree from them, and outlive the shape on destruction.
class MeshShape : private MeshArrays, public btBvhTriangleMeshShape {
 public:
  MeshShape(std::vector<float> v, std::vector<int> t)
      : MeshArrays(std::move(v), std::move(t)), btBvhTriangleMeshShape(&array, true) {}
};

}  // namespace

Collider::Collider(ColliderKind kind) : kind_(kind) {}

// An unregistered collider can still be in ignore pairs, so ignores_ is tested as well as
// physics_; otherwise the world would keep pairs naming a dead collider.
Collider::~Collider() {
  // No hook ran when the world itself is torn down; leave quietly.
  if (physics_ || ignores_ > 0)
    if (PhysicsWorld* w = world().findSystem<PhysicsWorld>()) {
      w->removeCollider(*this, true);
      w->forgetPairs(*this);
    }
}

void Collider::onEnable() { world().system<PhysicsWorld>().addCollider(*this); }

void Collider::onDisable() {
  if (physics_) physics_->removeCollider(*this, gameObject().isDestroying());
}

// Looks the world up instead of using physics_, so that a collider which is not registered at this
// point is reported too.
void Collider::onDestroy() {
  if (PhysicsWorld* w = world().findSystem<PhysicsWorld>()) w->colliderDestroyed(*this);
}

void Collider::setTrigger(bool on) {
  if (trigger_ == on) return;
  trigger_ = on;
  if (physics_) physics_->triggerChanged(*this);
}

void Collider::setCenter(Vec3 c) {
  if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) {
    Log::warning(fmt::format("{} on '{}': centre ({}, {}, {}) is not valid; keeping the old one", kindName(kind_),
                             gameObject().name, c.x, c.y, c.z));
    return;
  }
  center_ = c;
  shapeChanged();
}

void Collider::shapeChanged() {
  if (physics_) physics_->shapeChanged(*this);
}

// Zero passes; NaN, infinities and negative values do not. Callers must test the result before
// storing anything.
bool Collider::validSize(const char* field, float value) const {
  if (std::isfinite(value) && value >= 0.0f) return true;
  Log::warning(fmt::format("{} on '{}': {} {} is not valid; keeping the old value", kindName(kind_),
                           gameObject().name, field, value));
  return false;
}

Quat Collider::shapeRotation() const { return transform().rotation(); }

// A character ignores rotation and scale. With position (1, 0, 0), no rotation, scale 2 and centre
// (0, 1, 0), a box is centred at (1, 2, 0) but a character at (1, 1, 0).
Vec3 Collider::shapeCenter() const {
  const Transform& t = transform();
  if (kind_ == ColliderKind::Character) return t.position() + center_;
  return t.position() + t.rotation() * (t.lossyScale() * center_);
}

Bounds Collider::bounds() const {
  if (!physics_) return {};
  physics_->syncTransforms();
  btTransform pose;
  if (object_) {
    pose = object_->getWorldTransform();
  } else if (body_) {
    // A collider on a body has no object of its own, so its pose is the body's pose times its
    // local pose, in that order.
    pose = body_->body_->getWorldTransform() * bt::toBt(localPos_, localRot_);
  } else {
    return {};
  }
  btVector3 lo, hi;
  shape_->getAabb(pose, lo, hi);
  return Bounds::fromMinMax(bt::toVec(lo), bt::toVec(hi));
}

ColliderShape Collider::worldShape() const {
  ColliderShape s;
  s.kind = kind_;
  s.center = shapeCenter();
  s.rotation = shapeRotation();
  // The absolute scale keeps sizes positive under a mirrored transform.
  describe(s, glm::abs(transform().lossyScale()));
  return s;
}

// --- box ---------------------------------------------------------------------

void BoxCollider::setSize(Vec3 s) {
  const Vec3 a = glm::abs(s);
  // A NaN survives abs() and is caught here. All three components are checked before size_
  // changes, so a bad one never leaves a half-updated size.
  if (!validSize("size.x", a.x) || !validSize("size.y", a.y) || !validSize("size.z", a.z)) return;
  size_ = a;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 scale) const {
  // Bullet takes half extents: size 2 at scale 3 gives 3.
  return std::make_unique<btBoxShape>(bt::toBt(size_ * scale * 0.5f));
}

void BoxCollider::describe(ColliderShape& shape, Vec3 scale) const { shape.size = size_ * scale; }

// --- sphere ------------------------------------------------------------------

void SphereCollider::setRadius(float r) {
  if (!validSize("radius", r)) return;
  radius_ = r;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 scale) const {
  return std::make_unique<btSphereShape>(radius_ * largest(scale));
}

void SphereCollider::describe(ColliderShape& shape, Vec3 scale) const {
  shape.radius = radius_ * largest(scale);
  shape.size = Vec3(shape.radius * 2.0f);
}

// --- capsule -----------------------------------------------------------------

void CapsuleCollider::setRadius(float r) {
  if (!validSize("radius", r)) return;
  radius_ = r;
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  if (!validSize("height", h)) return;
  height_ = h;
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::warning(fmt::format("CapsuleCollider on '{}': direction {} is not an axis (0, 1, 2); keeping {}",
                             gameObject().name, axis, direction_));
    return;
  }
  direction_ = axis;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 scale) const {
  ColliderShape s;
  describe(s, scale);
  // Bullet's capsule height leaves out the caps: radius 0.5 and height 2 give a cylinder of 1. It
  // bottoms out at 0, which is a sphere.
  const float cylinder = std::max(0.0f, s.height - 2.0f * s.radius);
  switch (direction_) {
    case 0: return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(s.radius, cylinder);
  }
}

void CapsuleCollider::describe(ColliderShape& shape, Vec3 scale) const {
  // b and c are the two axes across the capsule: direction 1 gives b = 2 and c = 0. With radius
  // 0.5, height 2 and scale (2, 1, 3), the radius becomes 1.5 and the height is raised from 2 to
  // 3.
  const int a = direction_, b = (direction_ + 1) % 3, c = (direction_ + 2) % 3;
  shape.direction = a;
  shape.radius = radius_ * std::max(scale[b], scale[c]);
  shape.height = std::max(height_ * scale[a], 2.0f * shape.radius);
  shape.size = Vec3(shape.radius * 2.0f);
  shape.size[a] = shape.height;
}

// --- mesh --------------------------------------------------------------------

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
  std::vector<int> kept;
  kept.reserve(indices.size());
  // Starts with the leftover indices that the loop never reaches: of 7, one is counted here and
  // two triangles are examined.
  size_t dropped = indices.size() % 3;
  const int n = static_cast<int>(vertices.size());
  // Written as i + 2 < size because size() - 2 would wrap around for a list shorter than two.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
      dropped += 3;
      continue;
    }
    kept.insert(kept.end(), {a, b, c});
  }
  if (dropped > 0)
    Log::warning(fmt::format("MeshCollider on '{}': {} indices do not make whole triangles of its {} vertices; "
                             "those triangles are left out",
                             gameObject().name, dropped, n));
  vertices_ = std::move(vertices);
  indices_ = std::move(kept);
  shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(Vec3 scale) const {
  // With no triangles there is nothing to build a tree over. This happens before setMesh() is
  // called and when it drops every triangle.
  if (indices_.empty()) return std::make_unique<btEmptyShape>();
  // Centre and scale go into the vertices: the shape has no scale of its own.
  std::vector<float> v;
  v.reserve(vertices_.size() * 3);
  for (Vec3 p : vertices_) {
    // The shape's pose already includes the scaled centre, so it is subtracted here. At a positive
    // scale the two cancel, and changing the centre leaves the triangles where they were in the
    // world.
    const Vec3 q = (p - center()) * scale;
    v.insert(v.end(), {q.x, q.y, q.z});
  }
  // The shape gets its own copy of the indices, so a later setMesh() cannot pull them from under
  // Bullet.
  return std::make_unique<MeshShape>(std::move(v), indices_);
}

void MeshCollider::describe(ColliderShape& shape, Vec3 scale) const {
  Vec3 lo(0), hi(0);
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const Vec3 q = (vertices_[i] - center()) * scale;
    // The first vertex seeds both corners; starting from zero would stretch the box to the origin.
    // No vertices gives size 0.
    lo = i == 0 ? q : glm::min(lo, q);
    hi = i == 0 ? q : glm::max(hi, q);
  }
  shape.size = hi - lo;
}

void MeshCollider::worldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
  const Transform& t = transform();
  // Indices are shifted past the vertices already in the list, so several meshes can share it:
  // after 10 vertices, index 2 becomes 12.
  const int base = static_cast<int>(vertices.size());
  for (Vec3 p : vertices_) vertices.push_back(t.transformPoint(p));
  for (int i : indices_) indices.push_back(base + i);
}

// Leaves hit untouched whenever it returns false.
bool Collider::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const {
  if (!physics_ || !shape_) return false;
  const Vec3 dir = math::normalized(direction);
  // The cap keeps the ray's end point finite when maxDistance is infinite.
  const float length = std::min(maxDistance, 10000.0f);
  // The negated test also rejects a NaN length, which length <= 0 would let through. One NaN or
  // infinite coordinate makes the whole sum non-finite.
  if (dir == Vec3(0) || !(length > 0.0f) || !std::isfinite(origin.x + origin.y + origin.z)) return false;
  physics_->syncTransforms();
  const btVector3 from = bt::toBt(origin), to = bt::toBt(origin + dir * length);
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  cb.m_flags = bt::kRayFlags;
  if (object_) {
    bt::rayTestShape(from, to, *object_, *shape_, object_->getWorldTransform(), -1, cb);
  } else if (body_ && body_->body_ && body_->compound_) {
    // A body's child, placed as the body's compound places it for the world's rays.
    const btCompoundShape& compound = *body_->compound_;
    const btCollisionObject& owner = *body_->body_;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      // The child is found by its shape pointer. If the compound does not hold this shape, no ray
      // is cast and the result is a miss.
      if (compound.getChildShape(i) != shape_.get()) continue;
      bt::rayTestShape(from, to, owner, *shape_, owner.getWorldTransform() * compound.getChildTransform(i), i, cb);
      break;
    }
  }
  if (!cb.hasHit()) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.point = bt::toVec(cb.m_hitPointWorld);
  hit.normal = math::normalized(bt::toVec(cb.m_hitNormalWorld));
  // dir has unit length, so the fraction scales straight to distance: 0.25 of a 100 long ray is
  // 25.
  hit.distance = cb.m_closestHitFraction * length;
  hit.rigidbody = body_;
  // A hit on a body's collider reports the body's transform, which may belong to an object above
  // this one.
  hit.transform = body_ ? &body_->transform() : &const_cast<Collider*>(this)->transform();
  return true;
}

}  // namespace eng
