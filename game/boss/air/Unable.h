#pragma once
// Scripts of the flying scenery: `Unable` on a jet that crosses the field
// (its waypoint plays the fly-by sound, its last one removes it) and
// `HeliRooterRotater` on a rotor, which turns about its own up axis.
//
// Named methods of Unable: "HeliWayPoit" (the waypoint index),
// "unableGameObject".

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class SplineMover;
}  // namespace eng

class Unable : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> jet;

  Unable();
  /// Destroys its own object.
  void unableGameObject();
  /// Plays boss-mode sound 15 at its waypoint.
  void HeliWayPoit(int index);
};

class HeliRooterRotater : public eng::Behaviour {
 public:
  /// Degrees per second.
  float speed = 200.0f;
  void update() override;
};
