/*
 * Keeps the last clamped drive command and on each physics step writes it to the wheels as torque,
 * braking and steering, then limits the speed of the body found in start.
 */
#include "engine/physics/CarController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace eng {

void CarController::start() {
  body_ = gameObject().getComponentInParent<Rigidbody>();
  // A list filled beforehand is kept as it is, since a wheel's position in it decides whether it
  // steers.
  if (wheels.empty())
    for (WheelCollider* w : gameObject().getComponentsInChildren<WheelCollider>()) wheels.emplace_back(w);
}

void CarController::move(float steering, float accel, float brake) {
  steering_ = std::clamp(steering, -1.0f, 1.0f);
  accel_ = std::clamp(accel, -1.0f, 1.0f);
  brake_ = std::clamp(brake, 0.0f, 1.0f);
}

float CarController::currentSpeed() const {
  const Rigidbody* body = body_.get();
  return body ? math::magnitude(body->velocity()) : 0.0f;
}

void CarController::fixedUpdate() {
  const size_t count = wheels.size();
  if (count == 0) return;
  // With four wheels, 2400 gives 600 each, or 300 at half throttle; an empty handle still counts,
  // so its share is not passed on.
  const float perWheel = fullTorqueOverAllWheels / static_cast<float>(count);
  for (size_t i = 0; i < count; ++i) {
    WheelCollider* w = wheels[i].get();
    if (!w) continue;
    w->motorTorque = accel_ * perWheel;
    w->brakeTorque = brake_ * brakeTorque;
    if (static_cast<int>(i) < steeredWheels) w->steerAngle = steering_ * maximumSteerAngle;
  }
  // The engine gives no more once the car is at its top speed.
  if (Rigidbody* body = body_.get(); body && !body->isKinematic()) {
    const Vec3 v = body->velocity();
    const float speed = math::magnitude(v);
    // Scaling the whole vector keeps its direction: 30 m/s against a limit of 24 is multiplied by
    // 0.8, vertical motion included.
    if (speed > topSpeed && speed > 0.0f) body->setVelocity(v * (topSpeed / speed));
  }
}

}  // namespace eng
