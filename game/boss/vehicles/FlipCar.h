#pragma once
// The helpers of an enemy car: FlipCar (rights a car that has lain tilted
// and still for 3 s), AntiRollBar (keeps an axle from rolling over) and
// StopAIVehicle (brings the car to a standstill at a marked place).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Rigidbody;
class WheelCollider;
}  // namespace eng

class FlipCar : public eng::Behaviour {
 public:
  eng::Handle<eng::Rigidbody> rb;
  /// The last time the car was upright or moving.
  float lastTimeChecked = 0.0f;

  FlipCar();

  void awake() override;
  void update() override;
  /// Lifts the car by 1 m and sets it upright, keeping its heading.
  void RighCar();
};

class AntiRollBar : public eng::Behaviour {
 public:
  eng::Handle<eng::Rigidbody> body;
  eng::Handle<eng::WheelCollider> wheelL, wheelR;
  float antiRollVal = 10.0f;
  /// Not read.
  float FlipRatio = 0.7f;
  /// Not read.
  bool isPlayer = true;
  float downForce = 0.0f;

  void awake() override;
  void fixedUpdate() override;
  void update() override;
};

class StopAIVehicle : public eng::Behaviour {
 public:
  void onTriggerEnter(eng::Collider& other) override;
};
