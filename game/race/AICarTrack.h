#pragma once
// A bot's lap tracker: the target its driver steers toward. It sits on a
// numbered waypoint ("Point" + n) and hops to the next one each time its own
// bot (named in the tracker's name) touches it, back to the first after the
// last.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Collider;
}

class AICarTrack : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> Point;
  /// The waypoint it goes to next.
  int CurrentPoint = 1;
  /// The bot it serves.
  std::string AICarName;

  void start() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  eng::Routine hop();
  void moveToPoint();
};
