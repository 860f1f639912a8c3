#pragma once
// What the race adds to a bot's driver: a bot that stands still with the
// stuck test armed backs straight out for a second, drives straight on for a
// second and then steers again (the test re-arms 3 s after the manoeuvre
// began); and a bot near the player's car or another bot's proximity zone
// keeps to 15 m/s.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class CarController;
class Collider;
class Rigidbody;
class WheelCollider;
}  // namespace eng

class AICarBehaviour : public eng::Behaviour {
 public:
  eng::Handle<eng::CarController> AICarController;
  eng::Handle<eng::Rigidbody> AICarRigidbody;
  float AICarSpeed = 0.0f;
  /// The stuck test is armed.
  int CheckReverse = 0;
  /// A reverse manoeuvre is due.
  int StartReverse = 0;
  float NormalTorque = 0.0f, NormalSteering = 0.0f, NormalTopspeed = 0.0f;
  std::vector<eng::Handle<eng::WheelCollider>> AllWheelColliders;

  /// Top speed (m/s) near other cars.
  static constexpr float kCautiousTopSpeed = 15.0f;

  void start() override;
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

 private:
  eng::Routine arm();
  eng::Routine reverse();
};
