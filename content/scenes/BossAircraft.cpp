/*
 * Turns a mapped flight path into a scene object and defines a template whose copies fly a plane
 * along it. Both files are read and checked once, before the template is defined, and its builder
 * uses only values captured then. In each copy a spline mover carries the plane and, at the drop
 * waypoint, calls the aircraft component on that same plane.
 */
#include "content/scenes/BossAircraft.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/templates/BossTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/Map.h"
#include "engine/render/Renderer.h"
#include "engine/render/SplineMover.h"
#include "engine/render/SplinePath.h"
#include "game/boss/paratroopers/parashot_Enemy_Aircraft.h"
#include "game/core/destroyMe.h"

namespace content {

void addBossDropAircraft(eng::World& world, std::shared_ptr<const ScriptableObj> enemies, eng::Transform* player,
                         eng::GameObject* crosshair) {
  const std::string file = std::string(QM_CONTENT_DIR) + "/maps/boss_aircraft.json";
  const eng::MapLoad load = eng::Map::load(file);
  if (!load.map) throw std::runtime_error(load.error);
  const BossTuningLoad tuning = loadBossTuning(std::string(QM_CONTENT_DIR) + "/data/boss_enemies.json");
  if (!tuning.tuning) throw std::runtime_error(tuning.error);
  const std::vector<eng::MapPoint>& points = load.map->path("dropAircraft");
  if (points.size() < 2) throw std::runtime_error(fmt::format("{}: the path \"dropAircraft\" needs two points", file));
  // Waypoint indexes start at 0, so -1 can stand for "not found" until the loop ends.
  int drop = -1;
  eng::GameObject& pathObject = world.create("Drop Aircraft Path");
  eng::SplinePath& path = pathObject.addComponent<eng::SplinePath>();
  for (const eng::MapPoint& p : points) {
    // Read before the push, so the size is this point's own index: for A, Drop, B it is 1. If the
    // name occurs twice, the later point wins.
    if (p.name == "Drop") drop = static_cast<int>(path.waypoints.size());
    path.waypoints.push_back(p.position);
  }
  if (drop < 0) throw std::runtime_error(fmt::format("{}: the path \"dropAircraft\" has no point named \"Drop\"", file));

  const std::string name = tuning.tuning->aircraftName;
  const float speed = tuning.tuning->aircraftSpeed;
  // The copy leaves once it has flown the whole path.
  const float flightTime = path.length() / speed + 1.0f;
  const eng::Handle<eng::SplinePath> pathHandle(&path);
  const eng::Handle<eng::Transform> aim(player);
  const eng::Handle<eng::GameObject> marker(crosshair);
  // The builder can run after this function has returned, so it captures by value: handles to the
  // scene objects, a share of the enemy table, and plain copies of the name, speed and index.
  world.defineTemplate(kDropAircraftTemplate, [=](eng::World& w) -> eng::GameObject& {
    eng::GameObject& root = w.create(kDropAircraftTemplate);
    root.setActive(false);
    // A path of length 200 at speed 20 gives 200 / 20 + 1 = 11, leaving a margin of 1 after the
    // end is reached.
    root.addComponent<destroyMe>().deathtimer = flightTime;
    eng::GameObject& plane = w.create(name, &root.transform());
    plane.addComponent<eng::MeshRenderer>().mesh = "Transport Aircraft";
    eng::GameObject& door = w.create("Drop Door", &plane.transform());
    // A local offset, so the spawn point travels with the plane.
    door.transform().setLocalPosition({0, -2.0f, -3.0f});
    parashot_Enemy_Aircraft& aircraft = plane.addComponent<parashot_Enemy_Aircraft>();
    aircraft.ParashotEnemySpawnpoint = &door.transform();
    aircraft.ScriptableObj = enemies;
    aircraft.player = aim;
    aircraft.redcrosshair = marker;
    eng::SplineMover& mover = plane.addComponent<eng::SplineMover>();
    mover.speed = speed;
    // The handler is bound by a string, which must stay in step with the method name on the
    // aircraft component.
    mover.events(drop).bind(aircraft, "EnableAiVehical");
    mover.path = pathHandle;
    return root;
  });
}

}  // namespace content
