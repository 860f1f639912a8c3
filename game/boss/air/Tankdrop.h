#pragma once
// The helicopter that brings a tank. It waits 1 s where it is made, then
// flies its path; at its drop waypoint (`HeliWayPoit`) it slows to 0.5 and
// drops its tank (`Tankfromheli.Tankdrop()`: the one it carries, else the
// scene's), cruising on at 15
// 10 s later. `HeliSlow` sets it to 12, and nothing sets it back.
//
// Named methods: "HeliWayPoit", "HeliSlow" (the waypoint index), "HelliSpeed".

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class SplineMover;
}  // namespace eng

class Tankdrop : public eng::Behaviour {
 public:
  float Speed = 0.0f;
  bool isDied = false;
  bool rotateX = false, rotateY = false, rotateZ = false;
  /// Its path mover (the one on its object when not set).
  eng::Handle<eng::SplineMover> pathMover;

  Tankdrop();
  void start() override;

  void HeliWayPoit(int index);
  void HeliSlow(int index);
  void HelliSpeed();
  eng::Routine DistroyBulletAfterTime(eng::Handle<eng::GameObject> o, float delay);

 private:
  eng::Routine startFlying();
};
