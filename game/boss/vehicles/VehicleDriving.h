#pragma once
// Stopping and resuming a driven vehicle switch the same four things: the
// AI driver, the body's kinematic flag, the car and its self-righting. A
// stopped vehicle stands where it is (its body kinematic); a resumed one
// drives on from there.

namespace eng {
class GameObject;
}

namespace vehicle_driving {

/// Driver off, body kinematic, car off, self-righting off.
void stop(eng::GameObject& vehicle);
/// Driver on, body dynamic, car on, self-righting on.
void resume(eng::GameObject& vehicle);

}  // namespace vehicle_driving
