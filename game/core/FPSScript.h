#pragma once
// The on-screen frame-rate label, shown when the player switched it on in
// the settings. It measures real time, so it keeps counting while paused.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class FPSScript : public eng::Behaviour {
 public:
  /// Receives "FPS: " and the window's average with two decimals.
  eng::Handle<eng::Text> fpsText;
  /// The label object, shown or hidden by the stored setting.
  eng::Handle<eng::GameObject> text;
  /// Window length, seconds of real time.
  float updateInterval = 0.5f;
  float accum = 0.0f;
  int frames = 0;
  float timeLeft = 0.0f;
  bool displayFps = false;

  void start() override;
  void update() override;
};
