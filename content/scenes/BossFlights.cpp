/*
 * Turns the flight table into checked records, then into scene objects. Text passes through the
 * loader into read, which hands over a complete table or none, and bossFlights keeps that table
 * for the rest of the run, so references from bossFlight stay usable. placeBossFlights builds the
 * shared paths first and then looks them up by object name to give them to the director and the
 * flyers. flyFlight is the other half: it puts a flight's speed, loop and events on a mover.
 */
#include "content/scenes/BossFlights.h"

#include <fmt/format.h>

#include <stdexcept>

#include "content/templates/BossAirTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/DataRecord.h"
#include "engine/render/SplinePath.h"
#include "game/boss/enemies/HeliTargets.h"
#include "game/boss/props/BarrierDistroy.h"
#include "game/boss/waves/WavesSystem.h"

namespace content {
namespace {

using eng::GameObject;
using eng::World;
using eng::data::DataError;
using eng::data::Json;
using eng::data::Record;

// Calls that receive their waypoint index as an argument. Names are matched exactly, so both
// spellings of the slow call have to be listed; a name missing here is bound without an argument.
constexpr std::string_view kIndexedEvents[] = {"HeliWayPoit", "HeliSlow", "HeliSLow", "HeliRotate"};

/// The flyers a boss set-up brings along, by boss index (authored for this
/// project): the jet at the first, the tank helicopter at the fifth, and
/// the big helicopter with its truck, the attack helicopter and the enemy
/// ship at the sixth. The soldiers the ship and the attack helicopter land
/// come on top of the waves', so they go with the set-up whose waves are
/// the lightest.
struct SetUpFlyer {
  // Counts from zero, so the fifth set-up is 4. It indexes the list given to placeBossFlights.
  size_t bossIndex;
  const char* templateName;
  const char* flight;
};
constexpr SetUpFlyer kSetUpFlyers[] = {
    {0, kJet, kJetFlight},
    {4, kTankHelicopter, kTankHelicopterFlight},
    {5, kTruckHelicopter, kTruckHelicopterFlight},
    {5, kAttackHelicopter, kAttackHelicopterFlight},
    {5, kEnemyShip, kEnemyShipFlight},
};

bool indexed(std::string_view call) {
  for (std::string_view c : kIndexedEvents)
    if (c == call) return true;
  return false;
}

const Json& array(const Record& r, const char* key) {
  const Json& j = r.require(key);
  if (!j.is_array()) r.fail(key, "must be a list");
  return j;
}

// Names the record by list and position, such as "barrels[2]", so that a failure inside it points
// at the entry.
Record entry(const Record& parent, const char* key, size_t i, const Json& j) {
  if (!j.is_object()) parent.fail(key, fmt::format("entry {} must be an object", i));
  return Record(parent.file(), fmt::format("{}[{}]", key, i), j);
}

// The record is taken by value because it is renamed below; the caller's copy keeps its positional
// name.
Flight readFlight(Record r) {
  r.allow({"name", "note", "speed", "loop", "relative", "points", "events"});
  Flight f;
  f.name = r.text("name");
  // From here on, failures name the flight instead of its position in the list.
  r.rename(fmt::format("flight \"{}\"", f.name));
  f.speed = r.number("speed", 0.0f, 100.0f, true);
  const std::string loop = r.oneOf("loop", {"once", "loop", "pingpong"});
  // oneOf has already limited the word to three, so the last branch can only mean "once".
  f.loop = loop == "loop" ? eng::PathLoop::Loop : loop == "pingpong" ? eng::PathLoop::PingPong : eng::PathLoop::Once;
  f.relative = r.flagOr("relative", false);
  const Json& points = array(r, "points");
  if (points.size() < 2) r.fail("points", "needs at least two points");
  for (const Json& p : points) f.points.push_back(r.vec3Of(p, "points", false));
  const Json& events = array(r, "events");
  for (size_t i = 0; i < events.size(); ++i) {
    const Record e = entry(r, "events", i, events[i]);
    e.allow({"waypoint", "call"});
    FlightEvent ev;
    // The points must be read before the events, since their count sets the upper bound: with 4
    // points, waypoints 0 to 3 are accepted.
    ev.waypoint = e.integer("waypoint", 0, static_cast<int>(f.points.size()) - 1);
    // Flyers are called by these names, so a new event has to be added here, and to kIndexedEvents
    // too if it takes the waypoint.
    ev.call = e.oneOf("call", {"HeliWayPoit", "HeliSlow", "HeliSLow", "HeliRotate", "boatstop", "unableGameObject"});
    f.events.push_back(ev);
  }
  return f;
}

// Barrels and barriers share one struct but not their fields: a barrel must give a range and may
// not carry health, a barrier the reverse. The field that does not apply keeps the struct's
// default.
BossProp readProp(const Record& r, bool barrel) {
  if (barrel)
    r.allow({"name", "position", "yaw", "range"});
  else
    r.allow({"name", "position", "yaw", "health"});
  BossProp p;
  p.name = r.text("name");
  p.position = r.vec3("position");
  p.yaw = r.numberOr("yaw", 0.0f, -360.0f, 360.0f);
  if (barrel) p.range = r.number("range", 0.0f, 50.0f, true);
  if (!barrel) p.health = r.integerOr("health", 100, 1, 100000);
  return p;
}

// Fills a local table and moves it into the result as the last step, so a check that throws
// halfway leaves no partly filled table in the result.
void read(const Json& doc, BossFlightsLoad& out, const std::string& file) {
  if (!doc.is_object()) throw DataError(fmt::format("{}: the table must be an object", file));
  Record top(file, "table", doc);
  top.allow({"about", "flights", "barrels", "barriers"});
  top.text("about");
  auto flights = std::make_unique<BossFlights>();
  const Json& fl = array(top, "flights");
  for (size_t i = 0; i < fl.size(); ++i) {
    Flight f = readFlight(entry(top, "flights", i, fl[i]));
    // Checked before the flight is added, so find sees only the earlier ones. Names must be unique
    // because both find and the path objects in the scene go by name.
    if (flights->find(f.name)) top.fail("flights", fmt::format("\"{}\" is listed twice", f.name));
    flights->flights.push_back(std::move(f));
  }
  // Every flight a template or the scene flies must be there.
  for (const char* name : {kDropHelicopterFlight, kFireHelicopterFlight, kHeliWithSoldiersFlight, kSurpriseFlight,
                           kTruckHelicopterFlight, kTankHelicopterFlight, kAttackHelicopterFlight, kEnemyShipFlight,
                           kJetFlight})
    if (!flights->find(name)) top.fail("flights", fmt::format("has no flight \"{}\"", name));
  const Json& barrels = array(top, "barrels");
  for (size_t i = 0; i < barrels.size(); ++i) flights->barrels.push_back(readProp(entry(top, "barrels", i, barrels[i]), true));
  const Json& barriers = array(top, "barriers");
  for (size_t i = 0; i < barriers.size(); ++i)
    flights->barriers.push_back(readProp(entry(top, "barriers", i, barriers[i]), false));
  out.flights = std::move(flights);
}

}  // namespace

// The pointer leads into the vector, so it holds only while no flight is added or removed.
const Flight* BossFlights::find(std::string_view name) const {
  for (const Flight& f : flights)
    if (f.name == name) return &f;
  return nullptr;
}

BossFlightsLoad parseBossFlights(std::string_view text, const std::string& file) {
  return eng::data::parseTable<BossFlightsLoad>(text, file,
                                                [&file](const Json& doc, BossFlightsLoad& out) { read(doc, out, file); });
}

BossFlightsLoad loadBossFlights(const std::string& path) {
  return eng::data::loadTable<BossFlightsLoad>(path, parseBossFlights);
}

// If the load throws, the static stays uninitialised and the next call tries again.
const BossFlights& bossFlights() {
  // Read once: the table is the same for every boss scene of a run.
  static const std::unique_ptr<BossFlights> flights = [] {
    BossFlightsLoad load = loadBossFlights(std::string(QM_CONTENT_DIR) + "/data/boss_flights.json");
    if (!load.flights) throw std::runtime_error(load.error);
    // The move is needed: a member of a local is not moved implicitly on return, and a unique_ptr
    // cannot be copied.
    return std::move(load.flights);
  }();
  return *flights;
}

const Flight& bossFlight(std::string_view name) {
  if (const Flight* f = bossFlights().find(name)) return *f;
  throw std::runtime_error(fmt::format("{}/data/boss_flights.json: no flight \"{}\"", QM_CONTENT_DIR, name));
}

eng::SplinePath& makeFlightPath(World& world, const Flight& flight, eng::Transform* parent) {
  GameObject& o = world.create(flight.name + " Path", parent);
  eng::SplinePath& path = o.addComponent<eng::SplinePath>();
  path.closed = flight.loop == eng::PathLoop::Loop;
  // Fixed flights keep their points directly as waypoints and need no child objects.
  if (!flight.relative) {
    path.waypoints = flight.points;
    return path;
  }
  path.followChildren = true;
  // Local positions keep the points as offsets from the path object, so they follow whatever
  // parent it was given.
  for (size_t i = 0; i < flight.points.size(); ++i)
    world.create(fmt::format("Waypoint {}", i), &o.transform()).transform().setLocalPosition(flight.points[i]);
  return path;
}

// For example, "HeliRotate" at waypoint 3 is bound with the argument 3, while "boatstop" at
// waypoint 5 is bound with none. The flyer has to answer to every call its flight names.
void flyFlight(eng::SplineMover& mover, eng::Behaviour& flyer, const Flight& flight) {
  mover.speed = flight.speed;
  mover.loopType = flight.loop;
  // The helicopters keep the facing their events give them.
  mover.orientToPath = false;
  for (const FlightEvent& e : flight.events) {
    if (indexed(e.call))
      mover.events(e.waypoint).bind(flyer, e.call, e.waypoint);
    else
      mover.events(e.waypoint).bind(flyer, e.call);
  }
}

void placeBossFlights(World& world, WavesSystem& director, const std::vector<eng::Handle<GameObject>>& setUps) {
  const BossFlights& table = bossFlights();
  GameObject& paths = world.create("Flight Paths");
  // Relative flights are left out because their offsets mean nothing without a flyer to hang from;
  // looking one up through pathOf gives an empty handle.
  for (const Flight& f : table.flights)
    if (!f.relative) makeFlightPath(world, f, &paths.transform());
  // Relies on the "<flight> Path" naming of makeFlightPath; changing one without the other leaves
  // the handles empty. A flight name absent from the table throws instead.
  const auto pathOf = [&world](const char* flight) {
    GameObject* o = world.find(bossFlight(flight).name + " Path");
    return eng::Handle<eng::Transform>(o ? &o->transform() : nullptr);
  };
  // These assignments replace whatever path lists the director held before.
  director.parashootHeliPaths = {pathOf(kDropHelicopterFlight)};
  director.fireHeliPaths = {pathOf(kFireHelicopterFlight)};

  for (const BossProp& p : table.barrels)
    if (GameObject* o = world.instantiate(kExplosiveBarrel, p.position, eng::math::euler(0.0f, p.yaw, 0.0f))) {
      o->name = p.name;
      // The range goes in before the barrel is activated, so anything that runs on activation
      // already sees the table's value. The barriers below follow the same order with their
      // health.
      if (BarelExplosed* barrel = o->getComponent<BarelExplosed>()) barrel->range = p.range;
      o->setActive(true);
    }
  for (const BossProp& p : table.barriers)
    if (GameObject* o = world.instantiate(kBarrier, p.position, eng::math::euler(0.0f, p.yaw, 0.0f))) {
      o->name = p.name;
      if (BarrierDistroy* barrier = o->getComponent<BarrierDistroy>()) barrier->health = p.health;
      o->setActive(true);
    }

  // The flyers that come with a boss set-up, on their paths.
  for (const SetUpFlyer& s : kSetUpFlyers) {
    // A scene with fewer set-ups just gets fewer flyers: with five, indices 0 to 4 exist, so the
    // jet and the tank helicopter are placed and the three entries at index 5 are skipped.
    if (s.bossIndex >= setUps.size()) continue;
    GameObject* setUp = setUps[s.bossIndex].get();
    GameObject* o = setUp ? world.instantiate(s.templateName, &setUp->transform()) : nullptr;
    if (!o) continue;
    // The path is set before activation, so the flyer does not start without it. If no path is
    // found, the mover keeps what its template gave it.
    if (eng::SplineMover* mover = o->getComponentInChildren<eng::SplineMover>(true))
      if (const eng::Handle<eng::Transform> path = pathOf(s.flight); path)
        mover->setPath(path->gameObject().getComponent<eng::SplinePath>());
    o->setActive(true);
  }
}

}  // namespace content
