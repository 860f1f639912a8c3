#include "content/scenes/BossRoutes.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/Map.h"
#include "engine/physics/Collider.h"
#include "game/boss/vehicles/Circuit.h"
#include "game/boss/waves/WavesSystem.h"

namespace content {
namespace {

using eng::GameObject;
using eng::World;

bool onGround(const eng::MapBox& ground, eng::Vec3 p) {
  const eng::Vec3 half = ground.size * 0.5f;
  return std::abs(p.x - ground.position.x) <= half.x && std::abs(p.z - ground.position.z) <= half.z;
}

/// A circuit object whose children are its waypoints, in driving order.
eng::Transform& circuit(World& world, GameObject& parent, const std::string& name,
                        const std::vector<eng::MapPoint>& points) {
  GameObject& route = world.create(name, &parent.transform());
  Circuit& c = route.addComponent<Circuit>();
  for (size_t i = 0; i < points.size(); ++i) {
    GameObject& wp = world.create(fmt::format("Waypoint {}", i), &route.transform());
    wp.transform().setPosition(points[i].position);
    wp.addComponent<Waypoint>();
    c.waypoints.emplace_back(&wp.transform());
  }
  return route.transform();
}

}  // namespace

void placeBossRoutes(World& world, WavesSystem& director, const std::string& file) {
  eng::MapLoad load = eng::Map::load(file);
  if (!load.map) throw std::runtime_error(load.error);
  const eng::Map& map = *load.map;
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
}

}  // namespace content
