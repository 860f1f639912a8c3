#pragma once
// A wheel of a vehicle: a suspension ray under the nearest Rigidbody above it
// (the chassis), driven by motor and brake torque and turned by a steer
// angle. The wheels of one chassis make one Bullet raycast vehicle. The
// wheel's own transform does not move; getWorldPose says where the wheel is.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

class Collider;
class PhysicsWorld;
class Rigidbody;

struct JointSpring {
  float spring = 35000.0f;  ///< N/m
  float damper = 4500.0f;   ///< N·s/m
};

/// Where a grounded wheel touches.
struct WheelHit {
  Vec3 point{0};
  Vec3 normal{0, 1, 0};
  Vec3 forwardDir{0, 0, 1};
  Vec3 sidewaysDir{1, 0, 0};
  float force = 0;  ///< suspension force, N
  Collider* collider = nullptr;
};

class WheelCollider : public Behaviour {
 public:
  ~WheelCollider() override;

  float radius = 0.5f;              ///< m
  float suspensionDistance = 0.3f;  ///< m of travel below the wheel's centre
  JointSpring suspensionSpring;
  /// Grip: the largest tyre force as a share of the load on the wheel.
  float friction = 1.0f;
  Vec3 center{0};            ///< wheel centre (suspension fully compressed), local space
  float motorTorque = 0;     ///< N·m, positive drives forward
  float brakeTorque = 0;     ///< N·m
  float steerAngle = 0;      ///< degrees, positive turns right

  bool isGrounded() const { return grounded_; }
  /// Revolutions per minute, positive rolling forward.
  float rpm() const { return rpm_; }
  Rigidbody* attachedRigidbody() const { return body_; }
  /// The wheel's centre and rotation (steering and spin) after the last step.
  void getWorldPose(Vec3& position, Quat& rotation) const;
  bool getGroundHit(WheelHit& hit) const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class VehicleRig;

  PhysicsWorld* physics_ = nullptr;
  Rigidbody* body_ = nullptr;
  int index_ = -1;
  bool grounded_ = false;
  float rpm_ = 0;
  Vec3 posePosition_{0};
  Quat poseRotation_ = kIdentity;
  bool posed_ = false;
  bool warned_ = false;  // a bad field was logged once
  WheelHit hit_;
};

}  // namespace eng
