#pragma once
// The frame-rate averager: measures the game's frame rate over windows of
// game time. A window that closes below 20 frames per second marks the run
// as low-frame-rate and the averager stops measuring; a later averager that
// measures 20 or more re-requests the adverts once (AdsAdopter).

#include "engine/core/Behaviour.h"

class CalculateFPS : public eng::Behaviour {
 public:
  /// The run is low-frame-rate.
  static inline bool _isLowFPS = false;
  /// A low frame rate was seen: watch for recovery.
  static inline bool checkIfFPSImproved = false;

  /// Below this average the run is low-frame-rate.
  static constexpr float kLowFpsLimit = 20.0f;

  /// Average of the last closed window.
  float AvarageFPS = 30.0f;
  /// Window length, seconds of game time.
  float updateInterval = 3.0f;
  float accum = 0.0f;
  int frames = 0;
  float timeLeft = 0.0f;

  void start() override;
  void update() override;

 private:
  /// This averager has closed a window of its own; only then does its
  /// average count as a measurement of recovery.
  bool measured_ = false;
};
