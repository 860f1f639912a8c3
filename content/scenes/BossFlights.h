#pragma once
// The flights of the boss scene (content/data/boss_flights.json, checked
// when it loads): the spline paths the helicopters, the ship and the jet fly
// with the events laid at their waypoints, and the barrels and barriers on
// the field.
//
// A flight's events belong to whoever flies it: each template binds them on
// its own mover (an event naming a waypoint gets that index as its
// argument). The paths are scene objects named after their flight, under
// "Flight Paths"; the live director hands its helicopters theirs, and the
// fixed wave scripts find them by name.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SplineMover.h"

namespace eng {
class Behaviour;
class GameObject;
class SplinePath;
class Transform;
class World;
}  // namespace eng

class WavesSystem;

namespace content {

struct FlightEvent {
  int waypoint = 0;
  /// "HeliWayPoit", "HeliSlow", "HeliSLow", "HeliRotate" (given the
  /// waypoint), "boatstop" or "unableGameObject".
  std::string call;
};

struct Flight {
  std::string name;
  /// Speed along the path until an event changes it (m/s).
  float speed = 10.0f;
  eng::PathLoop loop = eng::PathLoop::Once;
  /// The points are offsets from where the flyer's copy is made (the
  /// surprise helicopter comes in before the post it is made at).
  bool relative = false;
  std::vector<eng::Vec3> points;
  std::vector<FlightEvent> events;
};

struct BossProp {
  std::string name;
  eng::Vec3 position{0};
  float yaw = 0.0f;
  /// A barrel's blast radius.
  float range = 0.0f;
  int health = 100;
};

struct BossFlights {
  std::vector<Flight> flights;
  std::vector<BossProp> barrels, barriers;
  /// The flight of that name, or null.
  const Flight* find(std::string_view name) const;
};

struct BossFlightsLoad {
  std::unique_ptr<BossFlights> flights;
  std::string error;  ///< names the file, the record and the field
};

BossFlightsLoad parseBossFlights(std::string_view text, const std::string& file);
BossFlightsLoad loadBossFlights(const std::string& path);
/// content/data/boss_flights.json, loaded once; a bad file stops with its
/// message (a std::runtime_error).
const BossFlights& bossFlights();
/// The flight of that name in bossFlights(); a missing one stops the build.
const Flight& bossFlight(std::string_view name);

/// A path object for the flight, under `parent` (its points as children
/// when the flight is relative, read when a mover starts on it).
eng::SplinePath& makeFlightPath(eng::World& world, const Flight& flight, eng::Transform* parent = nullptr);
/// Sets the mover's speed and loop from the flight and binds its events
/// to `flyer`.
void flyFlight(eng::SplineMover& mover, eng::Behaviour& flyer, const Flight& flight);

/// The scene side: the paths under "Flight Paths" (the director's
/// fire and drop helicopters get theirs), the barrels and barriers, and the
/// flyers the boss set-ups hold.
void placeBossFlights(eng::World& world, WavesSystem& director, const std::vector<eng::Handle<eng::GameObject>>& setUps);

}  // namespace content
