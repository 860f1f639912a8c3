#pragma once
// A car driven through its wheel colliders: the throttle spreads the full
// torque over every wheel, the steering turns the front wheels up to the
// maximum angle, the brake holds every wheel, and the speed is held at the
// top speed. A driver (the player's input, an AI) calls move(); the car
// keeps the last command until the next one and applies it each physics
// step. A negative full torque drives the car backwards under a forward
// throttle (an AI backs out of a jam that way).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {

class Rigidbody;
class WheelCollider;

class CarController : public Behaviour {
 public:
  /// Front wheels first: the first `steeredWheels` of them steer.
  std::vector<Handle<WheelCollider>> wheels;
  int steeredWheels = 2;
  float fullTorqueOverAllWheels = 2400.0f;  ///< N·m, shared by every wheel
  float maximumSteerAngle = 28.0f;          ///< degrees
  float topSpeed = 24.0f;                   ///< m/s
  float brakeTorque = 5000.0f;              ///< N·m a wheel at full brake

  /// steering −1 (left) to 1 (right), accel −1 to 1, brake 0 to 1.
  void move(float steering, float accel, float brake);
  /// m/s along any direction.
  float currentSpeed() const;
  float steering() const { return steering_; }
  float accel() const { return accel_; }

  void start() override;
  void fixedUpdate() override;

 private:
  Handle<Rigidbody> body_;
  float steering_ = 0.0f;
  float accel_ = 0.0f;
  float brake_ = 0.0f;
};

}  // namespace eng
