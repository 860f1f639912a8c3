/*
 * Lays the boss scene's vehicle routes from a map file and, in the second half, tests vehicles on
 * them. placeBossRoutes checks each point against the battlefield, builds the circuits, the spline
 * path and the trigger markers under one parent, and returns those the director is not given. The
 * vehicles test builds the level, finds the routes again by object name and passes them to a
 * probe, which spawns the vehicles at start and logs each milestone once.
 */
#include "content/scenes/BossRoutes.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "content/scenes/BossScene.h"
#include "content/templates/BossVehicleTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/Map.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SplineMover.h"
#include "engine/render/SplinePath.h"
#include "game/boss/enemies/VehicleTargets.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/flow/LevelSelection.h"
#include "game/boss/vehicles/AIController2.h"
#include "game/boss/vehicles/Circuit.h"
#include "game/boss/vehicles/Jeep.h"
#include "game/boss/vehicles/RoutePoints.h"
#include "game/boss/waves/WavesSystem.h"

namespace content {
namespace {

using eng::GameObject;
using eng::World;

// Height is ignored and the edge counts as inside: on ground 200 wide centred at 0, x = 100 passes
// and 100.1 does not.
bool onGround(const eng::MapBox& ground, eng::Vec3 p) {
  const eng::Vec3 half = ground.size * 0.5f;
  return std::abs(p.x - ground.position.x) <= half.x && std::abs(p.z - ground.position.z) <= half.z;
}

/// A circuit object whose children are its waypoints, in driving order.
eng::Transform& circuit(World& world, GameObject& parent, const std::string& name,
                        const std::vector<eng::MapPoint>& points) {
  GameObject& route = world.create(name, &parent.transform());
  Circuit& c = route.addComponent<Circuit>();
  // The waypoint list is filled in the file's order, which is the driving order, so reordering
  // points in the file reroutes the vehicle.
  for (size_t i = 0; i < points.size(); ++i) {
    GameObject& wp = world.create(fmt::format("Waypoint {}", i), &route.transform());
    wp.transform().setPosition(points[i].position);
    wp.addComponent<Waypoint>();
    c.waypoints.emplace_back(&wp.transform());
  }
  return route.transform();
}

}  // namespace

// Throws a runtime_error when the map does not load, a route is missing or empty, or a point or
// marker lies off the ground. Routes are checked one at a time as they are built, so earlier ones
// may already be in the world by then.
BossRoutes placeBossRoutes(World& world, WavesSystem& director, const std::string& file) {
  eng::MapLoad load = eng::Map::load(file);
  if (!load.map) throw std::runtime_error(load.error);
  const eng::Map& map = *load.map;
  // The map file has to list the battlefield as its first box; every route point and marker is
  // measured against it.
  const eng::MapBox& ground = map.boxes.front();
  const auto route = [&](const char* name) -> const std::vector<eng::MapPoint>& {
    const std::vector<eng::MapPoint>& points = map.path(name);
    if (points.empty()) throw std::runtime_error(fmt::format("{}: the routes have no \"{}\"", file, name));
    for (const eng::MapPoint& p : points)
      if (!onGround(ground, p.position))
        throw std::runtime_error(fmt::format("{}: paths.{}: a point lies off the battlefield", file, name));
    return points;
  };

  GameObject& routes = world.create("Vehicle Routes");
  director.jeepPaths = {&circuit(world, routes, "Jeep Route", route("jeepCircuit"))};
  director.tankPaths = {&circuit(world, routes, "Tank Route", route("tankCircuit"))};
  director.truckPaths = {&circuit(world, routes, "Truck Route", route("truckCircuit"))};
  BossRoutes out;
  out.starJeep = &circuit(world, routes, kStarJeepRoute, route("starJeepCircuit"));
  out.miniTank = &circuit(world, routes, kMiniTankRoute, route("miniTankCircuit"));
  GameObject& splineObject = world.create(kSplineTankPath, &routes.transform());
  eng::SplinePath& spline = splineObject.addComponent<eng::SplinePath>();
  // Closed, so the tank drives round without an end point.
  spline.closed = true;
  const std::vector<eng::MapPoint>& splinePoints = route("splineTankPath");
  // Its points are its children, in order, tagged as the file tags them.
  for (size_t i = 0; i < splinePoints.size(); ++i) {
    GameObject& p = world.create(fmt::format("Point {}", i), &splineObject.transform());
    p.tag = splinePoints[i].tag;
    p.transform().setPosition(splinePoints[i].position);
    // Records positions in the point order: tags on the third and sixth points give 2 and 5. The
    // same numbers later serve as waypoint indices for the mover's events.
    if (p.tag == kTankFireTag) out.tankFirePoints.push_back(static_cast<int>(i));
  }
  // Must follow the loop, since it reads the children that exist at this moment.
  spline.fromChildren();
  out.splineTank = &spline;

  // Markers become trigger boxes that keep the tag and layer from the file.
  for (const eng::MapBox& m : map.triggers) {
    if (!onGround(ground, m.position))
      throw std::runtime_error(fmt::format("{}: triggers \"{}\": the marker lies off the battlefield", file, m.name));
    GameObject& marker = world.create(m.name, &routes.transform());
    marker.tag = m.tag;
    marker.setLayer(m.layer);
    marker.transform().setPositionAndRotation(m.position, eng::math::euler(m.rotation.x, m.rotation.y, m.rotation.z));
    eng::BoxCollider& box = marker.addComponent<eng::BoxCollider>();
    box.setTrigger(true);
    box.setSize(m.size);
  }
  return out;
}

}  // namespace content

// --- the vehicles test ----------------------------------------------------------------

namespace content {
namespace {

/// Sends the vehicles the live waves do not and logs what they do.
class BossVehiclesProbe : public eng::Behaviour {
 public:
  // These are filled by buildBossVehiclesTest after the component is added, so start must not run
  // before the builder is done.
  eng::Handle<eng::Transform> starJeepRoute, miniTankRoute;
  eng::Handle<eng::SplinePath> splineTankPath;
  std::vector<int> firePoints;

  // Without a director or its table nothing is spawned, and update then stays silent because all
  // its vehicle handles are empty.
  void start() override {
    WavesSystem* director = WavesSystem::instance.get();
    if (!director || !director->scriptableObj) return;
    director->truckSpawn();
    // truckSpawn hands nothing back here, so the truck is picked out by name straight afterwards.
    truck_ = find(kTroopTruck);
    starJeep_ = onRoute(*director, ScriptableObj::StarJeep, starJeepRoute.get());
    miniTank_ = onRoute(*director, ScriptableObj::MiniTank, miniTankRoute.get());
    if (eng::GameObject* o = world().instantiate(kSplineTank, {0, 0, 0}, eng::kIdentity)) {
      eng::SplineMover* mover = o->getComponent<eng::SplineMover>();
      tankmovement* tank = o->getComponent<tankmovement>();
      // Path, events and aim are all set before the tank is activated, so it does not begin its
      // run half prepared.
      mover->path = splineTankPath;
      // Each fire point calls the tank with its own index, as the indexed flight events do for
      // flyers.
      for (int i : firePoints) mover->events(i).bind(*tank, "HeliWayPoit", i);
      if (tankface* face = o->getComponentInChildren<tankface>()) face->Player = aimPoint();
      o->setActive(true);
      splineTank_ = o;
    }
  }

  void update() override {
    if (const Jeep* driver = truck_ ? truck_->getComponent<Jeep>() : nullptr) {
      const eng::Rigidbody* body = truck_->getComponent<eng::Rigidbody>();
      say(driver->enemiesDrop && body->isKinematic(), truckStopped_, "the truck stops to unload");
      // The count out is taken from a full load of six, so with one left aboard the line reads "5
      // soldiers out of the truck, 1 aboard".
      say(driver->enemiesInTheTruck == 1, truckUnloaded_,
          fmt::format("{} soldiers out of the truck, {} aboard", 6 - driver->enemiesInTheTruck,
                      driver->enemiesInTheTruck));
      // The body is also non-kinematic before the stop, so the unloaded flag is what tells driving
      // on from driving in.
      say(truckUnloaded_ && !body->isKinematic(), truckOn_, "the truck drives on");
    }
    // An empty handle alone could mean the truck was never made; requiring the earlier stop rules
    // that out. The mini tank below uses its own stop in the same way.
    say(truckWasSeen() && !truck_, truckGone_, "the truck left the field");
    if (const JeepShot2* hp = starJeep_ ? starJeep_->getComponent<JeepShot2>() : nullptr)
      say(starJeep_->getComponent<Star_Jeep>()->EnemyDrop && hp->enemiesContain == 1, starDropped_,
          "the star jeep dropped its soldiers, its driver left aboard");
    if (const MiniTank* tank = miniTank_ ? miniTank_->getComponent<MiniTank>() : nullptr)
      say(tank->enemiesDrop, miniStopped_, "the mini tank stops for its soldiers");
    say(miniStopped_ && !miniTank_, miniGone_, "the mini tank left the field");
    if (const eng::SplineMover* mover = splineTank_ ? splineTank_->getComponent<eng::SplineMover>() : nullptr)
      say(mover->enabled() && mover->isMoving() && mover->speed > 0, splineMoving_, "the spline tank moves");
  }

 private:
  // Returns the first object with that name, or null; with several of them, which one comes first
  // depends on the world's listing.
  eng::GameObject* find(const char* name) {
    for (eng::Transform* t : world().findObjectsOfType<eng::Transform>())
      if (t->gameObject().name == name) return &t->gameObject();
    return nullptr;
  }
  bool truckWasSeen() const { return truckStopped_; }
  // Prefers the director's player and falls back to the organiser's post for the selected level. A
  // negative level number turns into a huge index in the cast, fails the bounds check and gives
  // null.
  eng::Transform* aimPoint() {
    if (WavesSystem* d = WavesSystem::instance.get(); d && d->player) return d->player.get();
    const BossModeOrganizer* organizer = BossModeOrganizer::instance.get();
    const size_t index = static_cast<size_t>(LevelSelection::levelNumb);
    return organizer && index < organizer->playerPositions.size() ? organizer->playerPositions[index].get() : nullptr;
  }
  /// A vehicle of `kind` at the first point of `route`, facing the second,
  /// driving it.
  eng::Handle<eng::GameObject> onRoute(WavesSystem& director, int kind, eng::Transform* route) {
    Circuit* circuit = route ? route->gameObject().getComponent<Circuit>() : nullptr;
    // Two points are needed because the vehicle's heading runs from the first to the second; with
    // fewer, nothing is spawned.
    if (!circuit || circuit->waypoints.size() < 2) return nullptr;
    const eng::Vec3 from = circuit->waypoints[0]->position();
    const eng::Vec3 to = circuit->waypoints[1]->position();
    eng::GameObject* o = director.spawnKind(kind, from, eng::math::lookRotation(to - from));
    // The driver gets its circuit only after spawning, and a vehicle without an AIController2 is
    // still returned, just with no route.
    if (AIController2* driver = o ? o->getComponent<AIController2>() : nullptr) driver->circuit = circuit;
    return o;
  }
  // Latches through the caller's flag: the first time the condition holds it logs and sets the
  // flag, and later frames are ignored even if the condition drops and returns.
  void say(bool now, bool& said, const std::string& what) {
    if (!now || said) return;
    said = true;
    eng::Log::info("boss vehicles: " + what);
  }

  // Handles rather than plain pointers, because vehicles may be destroyed during the run and
  // update tests for that.
  eng::Handle<eng::GameObject> truck_, starJeep_, miniTank_, splineTank_;
  bool truckStopped_ = false, truckUnloaded_ = false, truckOn_ = false, truckGone_ = false;
  bool starDropped_ = false, miniStopped_ = false, miniGone_ = false, splineMoving_ = false;
};

}  // namespace

void buildBossVehiclesTest(World& world) {
  // Has to come first: the loop below searches the world for the routes by name.
  buildBossLevelTest(world);
  BossVehiclesProbe& probe = world.create("Boss Vehicles Probe").addComponent<BossVehiclesProbe>();
  for (eng::Transform* t : world.findObjectsOfType<eng::Transform>()) {
    const std::string& name = t->gameObject().name;
    if (name == kStarJeepRoute) probe.starJeepRoute = t;
    if (name == kMiniTankRoute) probe.miniTankRoute = t;
    if (name == kSplineTankPath) {
      probe.splineTankPath = t->gameObject().getComponent<eng::SplinePath>();
      probe.firePoints.clear();
      int i = 0;
      for (const eng::Transform* p : t->children()) {
        // The index counts every child, tagged or not, so it matches the waypoint order that
        // placeBossRoutes gave the spline.
        if (p->gameObject().tag == kTankFireTag) probe.firePoints.push_back(i);
        ++i;
      }
    }
  }
}

}  // namespace content
