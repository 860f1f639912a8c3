#pragma once
// What the boss-mode helicopters, the ship and the jet share on their
// spline paths: the mover they fly by, the waypoint check of their path
// events, the speed they are set to and the timed turn.
//
// A path event names the waypoint it was laid at (`HeliWayPoit(3)`); it acts
// only while the mover's current waypoint is that one, so an event bound to
// the wrong waypoint does nothing.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Behaviour;
class SplineMover;
class Transform;
}  // namespace eng

namespace heli_flight {

/// The mover in `mover`, or, when that is not set, the one on `self`'s
/// object (remembered in `mover`). Null when there is none.
eng::SplineMover* moverOf(eng::Behaviour& self, eng::Handle<eng::SplineMover>& mover);
/// True when the mover stands at waypoint `index` (false without a mover).
bool atWaypoint(eng::SplineMover* mover, int index);
/// Sets the mover's speed (metres per second) when there is a mover.
void setSpeed(eng::SplineMover* mover, float speed);
/// Stops the mover and switches it off.
void halt(eng::SplineMover* mover);

/// The turn `RotateMe`: from the current rotation toward the one whose Euler
/// angles are the current ones plus `angles` (degrees), in `duration`
/// seconds of game time. Each frame the rotation is the spherical
/// interpolation at t, from t = 0, then t grows by frame time / duration;
/// it ends once t reaches 1, without a step at 1.
eng::Routine RotateMe(eng::Handle<eng::Transform> turning, eng::Vec3 angles, float duration);

}  // namespace heli_flight
