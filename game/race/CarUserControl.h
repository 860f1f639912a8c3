#pragma once
// The player's hands on the car: the touch controls' "Steer" and "Throttle"
// axes and "Brake" button drive it. With "Auto Drive" on (the headless
// stand-in for a player's driving) it drives itself along the track's
// numbered waypoints ("Point" + n) instead, aiming past the nearest one.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class CarController;
}

class CarUserControl : public eng::Behaviour {
 public:
  bool autoDrive = false;
  /// A waypoint nearer than this is passed: the one after it is the aim.
  float reachDistance = 10.0f;
  float steerSensitivity = 0.05f;
  /// The waypoint the self-driving aims at (1 = "Point1").
  int nextPoint = 1;

  CarUserControl();
  void start() override;
  void fixedUpdate() override;
  void ToggleAutoDrive();

 private:
  eng::Handle<eng::CarController> car_;
};
