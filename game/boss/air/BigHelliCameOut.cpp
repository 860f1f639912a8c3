/*
 * Flies a carrier along a spline path by reacting to named calls: path events arrive with a
 * waypoint index, and a delayed "HelliSpeed" brings the speed back to cruise. The mover is looked
 * up again at each step, so without one that step does nothing. The drop stops the flight,
 * schedules its resumption and then hands the vehicle over to physics and its own scripts.
 */
#include "game/boss/air/BigHelliCameOut.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SplineMover.h"
#include "game/boss/air/HeliFlight.h"
#include "game/boss/vehicles/AIController2.h"
#include "game/boss/vehicles/Cart.h"
#include "game/boss/vehicles/FlipCar.h"

namespace {
constexpr float kWaitBeforeFlying = 1.0f;
constexpr float kCruise = 15.0f;
constexpr float kSlow = 5.0f;
constexpr float kDropSeconds = 20.0f;
}  // namespace

BigHelliCameOut::BigHelliCameOut() {
  method("HeliWayPoit", [this](const eng::Arg& a) { HeliWayPoit(eng::argInt(a, -1)); });
  method("HeliSLow", [this](const eng::Arg& a) { HeliSLow(eng::argInt(a, -1)); });
  method("HelliSpeed", [this] { HelliSpeed(); });
}

void BigHelliCameOut::start() { startRoutine(startFlying(), "startFlying"); }

eng::Routine BigHelliCameOut::startFlying() {
  co_await eng::waitSeconds(kWaitBeforeFlying);
  if (eng::SplineMover* mover = heli_flight::moverOf(*this, pathMover)) mover->setEnabled(true);
}

void BigHelliCameOut::HeliWayPoit(int index) {
  eng::SplineMover* mover = heli_flight::moverOf(*this, pathMover);
  if (!heli_flight::atWaypoint(mover, index)) return;
  heli_flight::setSpeed(mover, 0.0f);
  // Scheduled before the door and the vehicle are touched, so the flight resumes even when either
  // is unset. The name must match the one registered in the constructor.
  invoke("HelliSpeed", kDropSeconds);
  if (eng::Animator* door = Door.get()) door->setEnabled(true);
  releaseVehicle();
}

void BigHelliCameOut::releaseVehicle() {
  eng::GameObject* vehicle = PickupVehical.get();
  if (!vehicle) return;
  if (eng::Rigidbody* body = vehicle->getComponent<eng::Rigidbody>()) {
    // A kinematic body ignores gravity, so it has to become dynamic before it can fall.
    body->setKinematic(false);
    body->setUseGravity(true);
  }
  // Its driver leaves the helicopter (it detaches the car when it starts).
  if (AIController2* driver = vehicle->getComponent<AIController2>()) driver->setEnabled(true);
  for (AntiRollBar* bar : vehicle->getComponents<AntiRollBar>()) bar->setEnabled(true);
  if (Cart* cart = vehicle->getComponent<Cart>()) cart->setEnabled(true);
}

void BigHelliCameOut::HeliSLow(int index) {
  eng::SplineMover* mover = heli_flight::moverOf(*this, pathMover);
  if (!heli_flight::atWaypoint(mover, index)) return;
  heli_flight::setSpeed(mover, kSlow);
  invoke("HelliSpeed", kDropSeconds);
}

void BigHelliCameOut::HelliSpeed() { heli_flight::setSpeed(heli_flight::moverOf(*this, pathMover), kCruise); }

eng::Routine BigHelliCameOut::DistroyBulletAfterTime(eng::Handle<eng::GameObject> o, float delay) {
  // The handle is resolved after the wait, because the object may be destroyed in the meantime.
  co_await eng::waitSeconds(delay);
  if (eng::GameObject* g = o.get()) world().destroy(g);
}
