/*
 * Drives a car by making it chase a tracker that follows the circuit. startDriving spawns the
 * tracker and then raises enableAI and startMoving in that order, and update does nothing until
 * startMoving is set. From then on each update moves the tracker's goal along through
 * ProgressTracker, measures its bearing from the car, and passes the result of controlsFor to the
 * Cart. The Cart's current_speed feeds back into the next frame's controls.
 */
#include "game/boss/vehicles/AIController2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/boss/vehicles/Cart.h"
#include "game/boss/vehicles/Circuit.h"
#include "game/boss/vehicles/FlipCar.h"
#include "game/core/AdsAdopter.h"

using namespace eng;

AIController2::AIController2() {
  method("ProgressTracker", [this] { ProgressTracker(); });
  method("ResetLayer", [this] { ResetLayer(); });
}

void AIController2::start() { startRoutine(startDriving(), "startDriving"); }

Routine AIController2::startDriving() {
  transform().setParent(nullptr, true);
  cart = getComponent<Cart>();
  co_await waitRealSeconds(2.0f);
  Transform& car = transform();
  // The tracker appears 5 units ahead, inside the default lookAhead of 12, so it may set off as
  // soon as driving starts.
  if (GameObject* tracker = World::current().instantiate(trackerPrefab, car.position() + car.forward() * 5.0f,
                                                         car.localRotation()))
    agent = tracker->getComponent<NavMeshAgent>();
  enableAI = true;
  if (haveWeapons)
    if (FlipCar* flip = getComponent<FlipCar>()) flip->setEnabled(true);
  co_await waitSeconds(2.0f);
  startMoving = true;
}

void AIController2::ProgressTracker() {
  NavMeshAgent* tracker = agent.get();
  if (!startMoving || !tracker) return;
  const Vec3 at = tracker->transform().position();
  // A tracker that is too far ahead also skips the waypoint step below, so the route index stands
  // still until the car has caught up.
  if (math::distance(at, transform().position()) > lookAhead) {
    tracker->stop();
    return;
  }
  tracker->resume();
  const Circuit* route = circuit.get();
  if (!route || route->waypoints.empty()) return;
  // The index is a public field and the list can differ in length, so it is brought into range
  // before use: -1 becomes 0, and 9 on a route of four becomes 3.
  currentTrackerWP = std::clamp(currentTrackerWP, 0, static_cast<int>(route->waypoints.size()) - 1);
  const Transform* next = route->waypoints[static_cast<size_t>(currentTrackerWP)].get();
  if (!next) return;
  tracker->setDestination(next->position());
  // The remainder closes the route: on four waypoints, 3 is followed by 0. The new goal is handed
  // to the agent on the next call.
  if (math::distance(at, next->position()) < 4.0f)
    currentTrackerWP = (currentTrackerWP + 1) % static_cast<int>(route->waypoints.size());
}

AIController2::Controls AIController2::controlsFor(float bearing) const {
  const float speed = cart ? cart->current_speed : 0.0f;
  // At the default sensitivity a bearing of 45 degrees gives 0.45 steering, and full lock is
  // reached at 100 degrees.
  Controls c{1.0f, math::clamp(bearing * steeringSensitivity, -1.0f, 1.0f), 0.0f};
  const float corner = std::min(std::fabs(bearing), 90.0f);
  const float speedRatio = speed / 30.0f;
  const float cornerRatio = corner / 90.0f;
  // At speed 15 with the tracker 45 degrees off, both ratios are 0.5: the brake is 0.5 * (1 + 0.5)
  // = 0.75 and the throttle below becomes 0.5 * 0.3 = 0.15. The brake can exceed 1 here; the Cart
  // clamps it.
  if (corner > 10 && speedRatio > 0.1f) c.brake = cornerRatio * (1 + speedRatio * breakingSensitivity);
  if (speedRatio > 0.2f && corner > 20) c.throttle = math::clamp(1 - cornerRatio, 0.0f, 1.0f) * accelerationSensitivity;
  return c;
}

void AIController2::update() {
  if (AdsAdopter::adDisplaying || !startMoving) return;
  Cart* car = cart.get();
  if (!enableAI) {
    // With the AI switched off after driving has begun, the car runs straight ahead at full
    // throttle.
    if (car) car->AccelerateCart(1.0f, 0.0f, 0.0f);
    return;
  }
  ProgressTracker();
  const NavMeshAgent* tracker = agent.get();
  if (!car || !tracker) return;
  // In the car's own space z points ahead and x to the right, so atan2(x, z) is 0 for a tracker
  // dead ahead and 45 for one at (5, 5).
  const Vec3 local = transform().inverseTransformPoint(tracker->transform().position());
  const float bearing = std::atan2(local.x, local.z) * math::kRad2Deg;
  const Controls c = controlsFor(bearing);
  car->AccelerateCart(c.throttle, c.steering, c.brake);
}

void AIController2::onDestroy() {
  if (NavMeshAgent* tracker = agent.get()) world().destroy(&tracker->gameObject());
}

void AIController2::ResetLayer() { gameObject().setLayer(6); }
