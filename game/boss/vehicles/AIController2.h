#pragma once
// The driver of an enemy ground vehicle: it chases a tracker, a navigation
// agent it spawns ahead of the car and sends round the circuit (waiting
// whenever it runs too far ahead), and turns the tracker's bearing into
// steering, throttle and brake for the car. It pauses while a full-screen
// advert shows.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class NavMeshAgent;
}

class Cart;
class Circuit;

class AIController2 : public eng::Behaviour {
 public:
  eng::Handle<Circuit> circuit;
  eng::Handle<Cart> cart;
  /// Steering per degree of bearing.
  float steeringSensitivity = 0.01f;
  float breakingSensitivity = 1.0f;
  /// Throttle while cornering fast.
  float accelerationSensitivity = 0.3f;
  /// The tracker template: an object with a navigation agent.
  std::string trackerPrefab;
  eng::Handle<eng::NavMeshAgent> agent;
  int currentTrackerWP = 0;
  /// Metres the tracker may run ahead of the car.
  float lookAhead = 12.0f;
  /// Not read.
  float lastTimeMoving = 0.0f;
  bool enableAI = false;
  /// Switch the car's self-righting on when driving starts.
  bool haveWeapons = true;
  bool startMoving = false;

  AIController2();

  void start() override;
  void update() override;
  /// The tracker goes with its car.
  void onDestroy() override;

  void ProgressTracker();
  void ResetLayer();

  /// One frame of driving with the tracker at `bearing` degrees (positive
  /// to the right): the steering, brake and throttle handed to the car.
  struct Controls {
    float throttle, steering, brake;
  };
  Controls controlsFor(float bearing) const;

 private:
  eng::Routine startDriving();
};
