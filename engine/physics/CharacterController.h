#pragma once
// A character controller: an upright capsule moved by sweeps, not by forces.
// move() slides along walls, climbs steps up to stepOffset and slopes up to
// slopeLimit, and reports what it touched. It is a collider too: queries and
// triggers see it on its object's layer.

#include <cstdint>

#include "engine/physics/Collider.h"

namespace eng {

enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return CollisionFlags(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool any(CollisionFlags set, CollisionFlags f) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(f)) != 0;
}

class CharacterController : public Collider {
 public:
  CharacterController() : Collider(ColliderKind::Character) {}

  float slopeLimit = 45.0f;  ///< degrees: steeper ground is a wall
  float stepOffset = 0.3f;   ///< metres: higher ledges are walls
  float skinWidth = 0.08f;   ///< gap kept to every surface
  float minMoveDistance = 0.001f;  ///< shorter moves do nothing

  float height() const { return height_; }
  /// End to end, caps included (crouching changes it at run time).
  void setHeight(float h);
  float radius() const { return radius_; }
  void setRadius(float r);

  /// Moves by `motion` (metres, world axes), sliding along what it meets.
  CollisionFlags move(Vec3 motion);
  /// Moves at `speed` (m/s; its height part is ignored) for this frame,
  /// with gravity; true when grounded afterwards.
  bool simpleMove(Vec3 speed);

  /// Touched ground no steeper than slopeLimit during the last move.
  bool isGrounded() const { return any(flags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return flags_; }
  /// The last move's displacement over the frame time.
  Vec3 velocity() const { return velocity_; }

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  void describe(ColliderShape& shape, Vec3 scale) const override;
  Quat shapeRotation() const override { return kIdentity; }

 private:
  struct Sweep;
  Sweep sweep(Vec3 from, Vec3 delta) const;
  bool walkable(const Sweep& hit, Vec3 along, float highestLedge) const;
  void slide(Vec3& pos, Vec3 motion, CollisionFlags& flags) const;
  void depenetrate(Vec3& pos) const;
  void place(Vec3 pos);

  float height_ = 2.0f;
  float radius_ = 0.5f;
  CollisionFlags flags_ = CollisionFlags::None;
  Vec3 velocity_{0};
  float fallSpeed_ = 0.0f;  // simpleMove's gravity
};

}  // namespace eng
