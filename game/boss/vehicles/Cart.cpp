/*
 * Applies a driver's throttle, steering and brake to the wheel colliders and makes the visible
 * wheels follow them. AccelerateCart does all of this on each call and refreshes current_speed
 * first, because the forward speed limit depends on it. OnPause freezes the body and later gives
 * it back the motion it had.
 */
#include "game/boss/vehicles/Cart.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

using namespace eng;

void Cart::awake() { _rigidbody = getComponent<Rigidbody>(); }

// Replaces whatever limit was set before the start; 30 in current_speed units is 10 m/s.
void Cart::start() { maxSpeed = 30.0f; }

void Cart::AccelerateCart(float v, float h, float b) {
  // A body moving at 5.2 m/s gives 15.6, rounded to 16.
  if (const Rigidbody* body = _rigidbody.get()) current_speed = math::round(math::magnitude(body->velocity()) * 3.0f);
  const float t = math::clamp(v, -1.0f, 1.0f);
  float brake = math::clamp(b, 0.0f, 1.0f);
  for (const Handle<WheelCollider>& entry : wheels) {
    WheelCollider* wheel = entry.get();
    if (!wheel) continue;
    // The speed limit applies to forward throttle only; reverse gets its torque at any speed.
    if (t > 0)
      wheel->motorTorque = current_speed < maxSpeed ? t * wheel_torque : 0.0f;
    else if (t < 0)
      wheel->motorTorque = t * wheel_torque;
  }
  // At zero throttle a car coasts against a light brake, unless a driver
  // brakes for it.
  if (t == 0 && !isAICart) brake = 0.3f;
  for (const Handle<WheelCollider>& entry : wheels)
    if (WheelCollider* wheel = entry.get()) wheel->brakeTorque = brake * brake_torque;
  const float steer = math::clamp(h, -1.0f, 1.0f) * max_steerangle;
  // Half steering with the default maximum turns the two front entries by 15 degrees.
  for (size_t i = 0; i < wheels.size() && i < 2; ++i)
    if (WheelCollider* wheel = wheels[i].get()) wheel->steerAngle = steer;
  for (size_t i = 0; i < wheels.size() && i < wheels_mesh.size(); ++i) {
    WheelCollider* wheel = wheels[i].get();
    Transform* mesh = wheels_mesh[i].get();
    if (!wheel || !mesh) continue;
    // The two pose members serve as scratch space, overwritten for each wheel in turn.
    wheel->getWorldPose(wheel_position, wheel_rotation);
    mesh->setPositionAndRotation(wheel_position, wheel_rotation);
  }
}

void Cart::OnPause(bool pause) {
  Rigidbody* body = _rigidbody.get();
  if (!body) return;
  if (pause) {
    // Saved before the body is zeroed below. Pause and resume must alternate, since a second pause
    // would store the velocities of an already frozen body.
    savedPauseVelocity = body->velocity();
    savedPauseAngularVelocity = body->angularVelocity();
    if (!body->isKinematic()) {
      body->setVelocity(kZero);
      body->setAngularVelocity(kZero);
    }
    body->setUseGravity(false);
    body->setKinematic(true);
  } else {
    body->setUseGravity(true);
    // Must come before the velocities are restored: as in the pause branch, they are set only on a
    // body that is not kinematic.
    body->setKinematic(false);
    body->setVelocity(savedPauseVelocity);
    body->setAngularVelocity(savedPauseAngularVelocity);
  }
}

void Cart::CheckForSkid() {
  for (size_t i = 2; i < wheels.size() && i < 4; ++i)
    if (const WheelCollider* wheel = wheels[i].get()) {
      WheelHit hit;
      wheel->getGroundHit(hit);
    }
}
