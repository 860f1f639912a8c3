#pragma once
// Raises an event set up in the scene, now or after a delay: animations,
// buttons and timelines use it to trigger arbitrary scene actions.
// Named methods: "doIt", "doItAterDelay", "destroyIt" (seconds).

#include "engine/core/Behaviour.h"
#include "game/core/customEvent.h"

class EventHolder : public eng::Behaviour {
 public:
  /// Seconds of game time before doItAterDelay raises the event.
  float delay = 0.0f;
  customEvent whatToDo;

  EventHolder();

  void doIt();
  /// Raises the event `delay` seconds of game time from now; the wait ends
  /// with the object (deactivated or destroyed).
  void doItAterDelay();
  /// Destroys this object `time` seconds of game time from now.
  void destroyIt(float time);

 private:
  eng::Routine raiseAfter(float seconds);
};
