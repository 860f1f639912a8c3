/*
 * Plays a sound and removes the object on named calls for a jet, and spins a rotor every frame.
 */
#include "game/boss/air/Unable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SplineMover.h"
#include "game/boss/air/HeliFlight.h"
#include "game/boss/enemies/TargetSteps.h"

namespace {
constexpr int kWaypointSound = 15;
}

Unable::Unable() {
  method("unableGameObject", [this] { unableGameObject(); });
  method("HeliWayPoit", [this](const eng::Arg& a) { HeliWayPoit(eng::argInt(a, -1)); });
}

void Unable::unableGameObject() { world().destroy(&gameObject()); }

// Without a mover there is no waypoint to compare, so the sound plays whatever the index.
void Unable::HeliWayPoit(int index) {
  // A jet flown by a mover plays only at the waypoint the event names.
  if (eng::SplineMover* mover = getComponent<eng::SplineMover>(); mover && !heli_flight::atWaypoint(mover, index))
    return;
  target_steps::sound(kWaypointSound);
}

// Scaling by frame time keeps the turn rate steady: at 200 degrees per second, a 0.02 second frame
// turns it 4 degrees.
void HeliRooterRotater::update() { transform().rotate({0.0f, speed * eng::Time::deltaTime(), 0.0f}); }
