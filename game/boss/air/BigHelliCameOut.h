#pragma once
// The big helicopter that sets a vehicle down. It waits 1 s where it is
// made, then flies its path; at its drop waypoint (`HeliWayPoit`) it stops,
// opens its cargo door and releases the vehicle it carries, which falls
// under gravity and drives off on its own; 20 s later it cruises on at 15.
// At `HeliSLow` it slows to 5 for 20 s.
//
// Named methods: "HeliWayPoit", "HeliSLow" (the waypoint index), "HelliSpeed".

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Behaviour.h"

namespace eng {
class Animation;
class Animator;
class GameObject;
class SplineMover;
}  // namespace eng

class BigHelliCameOut : public eng::Behaviour {
 public:
  eng::Handle<eng::Animation> HeliDoorAnimation;
  /// The cargo door's animation controller, switched on at the drop.
  eng::Handle<eng::Animator> Door;
  /// The carried vehicle.
  eng::Handle<eng::GameObject> PickupVehical;
  /// Its path mover (the one on its object when not set).
  eng::Handle<eng::SplineMover> pathMover;

  BigHelliCameOut();
  void start() override;

  void HeliWayPoit(int index);
  void HeliSLow(int index);
  void HelliSpeed();
  eng::Routine DistroyBulletAfterTime(eng::Handle<eng::GameObject> o, float delay);

 private:
  eng::Routine startFlying();
  void releaseVehicle();
};
