#pragma once
// Colliders: the solid (or trigger) shapes of scene objects.
//
// A collider registers with its world's PhysicsWorld while it is enabled on
// an active object. It belongs to the nearest live Rigidbody on its object or
// above it (several colliders make one compound body); without one it is
// static, and follows its transform whenever that moves. Sizes are in the
// object's local space and scaled by its transform.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Bounds.h"

class btCollisionObject;
class btCollisionShape;

namespace eng {

class PhysicsWorld;
class Rigidbody;
struct RaycastHit;

enum class ColliderKind { Box, Sphere, Capsule, Mesh, Character };

/// A collider's solid in world space, as a navigation bake or a debug view
/// reads it. Meshes give their triangles through MeshCollider::worldTriangles.
struct ColliderShape {
  ColliderKind kind = ColliderKind::Box;
  Vec3 center{0};             ///< world position of the shape's centre
  Quat rotation = kIdentity;  ///< world rotation of the shape's axes
  Vec3 size{0};               ///< full size along those axes (a box's size; the others' enclosing box)
  float radius = 0;           ///< sphere and capsule
  float height = 0;           ///< capsule: end to end, caps included
  int direction = 1;          ///< capsule axis: 0 x, 1 y, 2 z
};

class Collider : public Behaviour {
 public:
  ~Collider() override;

  ColliderKind kind() const { return kind_; }
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on);
  /// Centre of the shape in the object's local space.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c);

  /// The body this collider is part of, if any.
  Rigidbody* attachedRigidbody() const { return body_; }
  /// Registered with the physics world (enabled, on an active object).
  bool inWorld() const { return physics_ != nullptr; }
  /// Part of the static world: no body, and not a character controller.
  bool isStatic() const { return !body_ && kind_ != ColliderKind::Character; }
  /// World-space bounding box; empty while not in the world.
  Bounds bounds() const;
  ColliderShape worldShape() const;
  /// A ray against this collider alone, met as the world's rays meet it
  /// (the same point and normal): false when it misses, the collider is not
  /// in the world, or the ray is not valid.
  bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  explicit Collider(ColliderKind kind);  // out of line: the Bullet members are opaque here
  /// The shape at the given (absolute) scale, centred on the collider's centre.
  virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const = 0;
  /// Fills the kind-specific parts of worldShape() at that scale.
  virtual void describe(ColliderShape& shape, Vec3 scale) const = 0;
  /// World rotation of the shape (a character controller stays upright).
  virtual Quat shapeRotation() const;
  /// Setters call this after a change of size: the shape is rebuilt.
  void shapeChanged();
  /// A size field must be finite and not negative; a bad one is logged and
  /// the setter keeps the current value.
  bool validSize(const char* field, float value) const;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class CharacterController;
  friend struct PhysicsFilters;

  Vec3 shapeCenter() const;  // world position of the centre

  ColliderKind kind_;
  Vec3 center_{0};
  bool trigger_ = false;

  // State kept by the PhysicsWorld while registered.
  PhysicsWorld* physics_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own object unless part of a body
  Rigidbody* body_ = nullptr;
  Vec3 shapeScale_{1};
  Vec3 localPos_{0};  // pose in the body's frame while attached
  Quat localRot_ = kIdentity;
  const Transform* parentSeen_ = nullptr;  // a new parent or root may mean a new body
  const Transform* rootSeen_ = nullptr;
  int layerSeen_ = 0;
  int index_ = -1;  // in PhysicsWorld's collider list
  int watch_ = -1;  // in PhysicsWorld's pose watch list (own object only)
  int ignores_ = 0; // collider pairs this one is in
};

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ColliderKind::Box) {}
  Vec3 size() const { return size_; }
  /// Negative components are taken as their magnitude.
  void setSize(Vec3 s);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  void describe(ColliderShape& shape, Vec3 scale) const override;

 private:
  Vec3 size_{1};
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ColliderKind::Sphere) {}
  float radius() const { return radius_; }
  void setRadius(float r);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  void describe(ColliderShape& shape, Vec3 scale) const override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderKind::Capsule) {}
  float radius() const { return radius_; }
  void setRadius(float r);
  /// End to end, caps included; below twice the radius the capsule is a sphere.
  float height() const { return height_; }
  void setHeight(float h);
  /// Axis of the capsule: 0 x, 1 y, 2 z.
  int direction() const { return direction_; }
  void setDirection(int axis);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  void describe(ColliderShape& shape, Vec3 scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

/// A triangle mesh: static level geometry (on a moving body it is left out).
class MeshCollider : public Collider {
 public:
  MeshCollider() : Collider(ColliderKind::Mesh) {}
  /// Vertices in the object's local space; three indices per triangle.
  /// Triangles with an index out of range are logged and dropped.
  void setMesh(std::vector<Vec3> vertices, std::vector<int> indices);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  /// Appends the triangles in world space (for a navigation bake).
  void worldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  void describe(ColliderShape& shape, Vec3 scale) const override;

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> indices_;
};

}  // namespace eng
