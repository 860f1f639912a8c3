#pragma once
// Destroys its own object `deathtimer` seconds of game time after it starts
// counting (never when `forSplash`), or at once on request (named method
// "destroyIt": the main menu removes the splash's loading object with it).

#include "engine/core/Behaviour.h"

class destroyMe : public eng::Behaviour {
 public:
  /// Seconds counted so far.
  float timer = 0.0f;
  /// Seconds until the object is destroyed.
  float deathtimer = 10.0f;
  /// Never destroy by time.
  bool forSplash = false;

  destroyMe();
  void update() override;
  void destroyIt();
};
