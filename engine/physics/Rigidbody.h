#pragma once
// A rigid body: moves its object by the physics step. Its colliders are the
// colliders on its object and on children that have no body of their own.
// The body writes its pose to the transform after each step; moving the
// transform by hand teleports the body. Disabling the component takes the
// body out of the world, and its colliders become static ones.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class btCompoundShape;
class btRigidBody;

namespace eng {

class PhysicsWorld;
class VehicleRig;

enum class ForceMode {
  Force,           ///< newtons, over the step
  Acceleration,    ///< m/s², over the step, whatever the mass
  Impulse,         ///< newton seconds, at once
  VelocityChange,  ///< m/s, at once, whatever the mass
};

/// Axes a body may not move along or turn about (world axes). The values are
/// the game's mask bits: 122 frees only the height.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool hasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
  return (static_cast<int>(set) & static_cast<int>(c)) == static_cast<int>(c);
}

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

/// Interpolate shows the pose between the last two steps in the frames
/// between steps, so a body does not jitter when frames and steps differ.
enum class RigidbodyInterpolation { None, Interpolate };

class Rigidbody : public Behaviour {
 public:
  Rigidbody();  // out of line: the Bullet members are opaque here
  ~Rigidbody() override;

  // Tuning read at every step.
  float drag = 0.0f;                ///< linear damping per second
  float angularDrag = 0.05f;        ///< angular damping per second
  float maxAngularVelocity = 7.0f;  ///< rad/s
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

  float mass() const { return mass_; }
  /// kg; values at or below zero (and NaN) are logged and ignored.
  void setMass(float kg);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool on);
  RigidbodyConstraints constraints() const { return constraints_; }
  void setConstraints(RigidbodyConstraints c);
  CollisionDetectionMode collisionDetectionMode() const { return ccd_; }
  void setCollisionDetectionMode(CollisionDetectionMode mode);

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  ///< rad/s, world axes
  void setAngularVelocity(Vec3 w);
  /// Velocity of a world point moving with the body.
  Vec3 pointVelocity(Vec3 worldPoint) const;

  /// The body's pose in the physics world (its transform may show an
  /// interpolated pose).
  Vec3 position() const;
  Quat rotation() const;
  /// Teleports the body and its transform.
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  /// Moves the body to the pose during the next step: a kinematic body
  /// sweeps there and pushes what is in the way.
  void movePosition(Vec3 p);
  void moveRotation(Quat q);

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
  /// A push away from `position` along the line to the body's centre, of
  /// `force` × (1 − distance / radius); nothing beyond `radius` (a radius of
  /// 0 pushes with the full force at any distance). `upwardsModifier` lowers
  /// the centre of the blast by that many metres, so bodies are thrown up.
  void addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void sleep();
  void wakeUp();
  bool isSleeping() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class VehicleRig;
  friend class Collider;

  void applyConstraints();
  void applyCcd();

  float mass_ = 1.0f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode ccd_ = CollisionDetectionMode::Discrete;
  // Set before the body exists; applied when it is made.
  Vec3 pendingVelocity_{0};
  Vec3 pendingAngular_{0};

  // State kept by the PhysicsWorld while registered.
  PhysicsWorld* physics_ = nullptr;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<VehicleRig> vehicle_;
  int index_ = -1;
  int watch_ = -1;
  bool hasMoveTarget_ = false;
  Vec3 movePos_{0};
  Quat moveRot_ = kIdentity;
  Vec3 stepVelocity_{0};  // velocity before the last step (for contacts)
  Vec3 prevPos_{0}, curPos_{0};  // the last two step poses (interpolation)
  Quat prevRot_ = kIdentity, curRot_ = kIdentity;
};

}  // namespace eng
