/*
 * Steers a tank carrier by waypoint calls that take effect while its mover stands at the named
 * waypoint. The drop slows the flight, schedules "HelliSpeed" by name for the return to cruise,
 * then calls the tank's own drop method.
 */
#include "game/boss/air/Tankdrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SplineMover.h"
#include "game/boss/air/HeliFlight.h"
#include "game/boss/enemies/VehicleTargets.h"

namespace {
constexpr float kWaitBeforeFlying = 1.0f;
constexpr float kDropSpeed = 0.5f;
constexpr float kSlow = 12.0f;
constexpr float kCruise = 15.0f;
constexpr float kDropSeconds = 10.0f;
}  // namespace

Tankdrop::Tankdrop() {
  method("HeliWayPoit", [this](const eng::Arg& a) { HeliWayPoit(eng::argInt(a, -1)); });
  method("HeliSlow", [this](const eng::Arg& a) { HeliSlow(eng::argInt(a, -1)); });
  method("HelliSpeed", [this] { HelliSpeed(); });
}

void Tankdrop::start() { startRoutine(startFlying(), "startFlying"); }

eng::Routine Tankdrop::startFlying() {
  co_await eng::waitSeconds(kWaitBeforeFlying);
  if (eng::SplineMover* mover = heli_flight::moverOf(*this, pathMover)) mover->setEnabled(true);
}

void Tankdrop::HeliWayPoit(int index) {
  eng::SplineMover* mover = heli_flight::moverOf(*this, pathMover);
  if (!heli_flight::atWaypoint(mover, index)) return;
  heli_flight::setSpeed(mover, kDropSpeed);
  // Scheduled ahead of the tank search, so the helicopter moves on even with no tank; at 0.5
  // metres per second it drifts about 5 metres first.
  invoke("HelliSpeed", kDropSeconds);
  // The tank it carries; else the scene's.
  Tankfromheli* tank = getComponentInChildren<Tankfromheli>();
  if (!tank) tank = world().findObjectOfType<Tankfromheli>();
  if (tank)
    tank->Tankdrop();
  else
    eng::Log::warning("the tank helicopter has no tank to drop");
}

void Tankdrop::HeliSlow(int index) {
  eng::SplineMover* mover = heli_flight::moverOf(*this, pathMover);
  // No return to cruise is scheduled here, but one still pending from the drop applies: slowed 4
  // seconds after the drop, the helicopter is back at 15 six seconds later.
  if (heli_flight::atWaypoint(mover, index)) heli_flight::setSpeed(mover, kSlow);
}

void Tankdrop::HelliSpeed() { heli_flight::setSpeed(heli_flight::moverOf(*this, pathMover), kCruise); }

eng::Routine Tankdrop::DistroyBulletAfterTime(eng::Handle<eng::GameObject> o, float delay) {
  co_await eng::waitSeconds(delay);
  // Null when the object went away during the wait.
  if (eng::GameObject* g = o.get()) world().destroy(g);
}
