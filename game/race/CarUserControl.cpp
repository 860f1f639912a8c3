/*
 * Drives the player's car at each physics step, from the touch controls or, in auto drive, from
 * the waypoints. Auto drive carries no progress from step to step: it finds the nearest waypoint
 * afresh, picks one beyond it and steers by the angle to that point.
 */
#include "game/race/CarUserControl.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/CarController.h"

CarUserControl::CarUserControl() { method("ToggleAutoDrive", [this] { ToggleAutoDrive(); }); }

void CarUserControl::start() { car_ = gameObject().getComponentInParent<eng::CarController>(); }

void CarUserControl::ToggleAutoDrive() {
  autoDrive = !autoDrive;
  eng::Log::info(autoDrive ? "race: auto drive on" : "race: auto drive off");
}

void CarUserControl::fixedUpdate() {
  eng::CarController* car = car_.get();
  if (!car) return;
  if (!autoDrive) {
    const eng::TouchControls& touch = eng::TouchControls::current();
    car->move(touch.axis("Steer"), touch.axis("Throttle"), touch.button("Brake") ? 1.0f : 0.0f);
    return;
  }
  // Aims at the waypoint after the nearest one, so a point passed wide is
  // never chased back.
  std::vector<const eng::GameObject*> points;
  // The numbers must run from 1 without a gap, since the first one not found ends the list; index
  // 0 is "Point1".
  for (int n = 1; const eng::GameObject* p = world().find("Point" + std::to_string(n)); ++n) points.push_back(p);
  if (points.empty()) {
    car->move(0.0f, 0.0f, 1.0f);
    return;
  }
  const eng::Vec3 here = transform().position();
  size_t nearest = 0;
  for (size_t i = 1; i < points.size(); ++i)
    if (eng::math::distance(points[i]->transform().position(), here) <
        eng::math::distance(points[nearest]->transform().position(), here))
      nearest = i;
  // The remainder closes the lap: with 8 points and "Point8" nearest, index 7 becomes 8 % 8 = 0,
  // which is "Point1".
  size_t aim = (nearest + 1) % points.size();
  if (eng::math::distance(points[aim]->transform().position(), here) < reachDistance) aim = (aim + 1) % points.size();
  nextPoint = static_cast<int>(aim) + 1;
  const eng::Vec3 toPoint = points[aim]->transform().position() - here;
  const eng::Vec3 local = eng::math::inverse(transform().rotation()) * toPoint;
  // The angle is 0 when the point lies straight along the car's z axis, and its sign follows the
  // sideways distance x; the factor turns radians into degrees.
  const float off = std::atan2(local.x, local.z) * 57.29578f;
  car->move(std::clamp(off * steerSensitivity, -1.0f, 1.0f), 1.0f, 0.0f);
}
