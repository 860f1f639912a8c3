#pragma once
// The wheeled car of an enemy vehicle: throttle, steering and brake become
// motor torque, brake torque and steering angles on its wheel colliders.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace eng

class Cart : public eng::Behaviour {
 public:
  /// Elements 0 and 1 steer; all are driven and braked.
  std::vector<eng::Handle<eng::WheelCollider>> wheels;
  /// The visual wheel of each collider, same order.
  std::vector<eng::Handle<eng::Transform>> wheels_mesh;
  float wheel_torque = 200.0f;
  float brake_torque = 500.0f;
  float max_steerangle = 30.0f;
  eng::Vec3 wheel_position{0};
  eng::Quat wheel_rotation = eng::kIdentity;
  /// Speed in units of 1/3 m/s, whole numbers.
  float current_speed = 0.0f;
  eng::Handle<eng::Rigidbody> _rigidbody;
  eng::Vec3 savedPauseVelocity{0}, savedPauseAngularVelocity{0};
  /// A driver supplies the brake even at zero throttle.
  bool isAICart = false;
  /// Throttle cut-off in current_speed units.
  float maxSpeed = 15.0f;

  void awake() override;
  void start() override;

  void AccelerateCart(float v, float h, float b);
  void OnPause(bool pause);
  void CheckForSkid();
};
