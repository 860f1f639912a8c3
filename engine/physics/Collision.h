#pragma once
// What a behaviour's collision hooks receive about the other party of a
// contact. Pointers are valid during the call; keep handles beyond it.

#include <span>

#include "engine/core/Math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vec3 point{0};
  /// Points away from the other collider, toward the receiving one.
  Vec3 normal{0, 1, 0};
  /// Negative while the two overlap.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;    ///< the other collider
  Rigidbody* rigidbody = nullptr;  ///< its body, if it has one
  GameObject* gameObject = nullptr;  ///< the other collider's object
  Transform* transform = nullptr;    ///< the other body's transform, else its collider's
  /// The other party's velocity minus the receiver's, as they met.
  Vec3 relativeVelocity{0};
  /// The impulse that kept the two apart during the step, on the receiver.
  Vec3 impulse{0};
  /// Empty on exit.
  std::span<const ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace eng
