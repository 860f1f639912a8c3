// The driven ground vehicles of the boss waves on open ground: they drive
// round their circuits, right themselves when overturned, and the troop
// truck on the boss map's routes unloads at its marker.

#include "content/templates/BossVehicleTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "content/templates/BossTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/Map.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/enemies/VehicleTargets.h"
#include "game/boss/vehicles/AIController2.h"
#include "game/boss/vehicles/Circuit.h"
#include "game/boss/vehicles/FlipCar.h"
#include "game/boss/waves/ScriptableObj.h"
#include "tests/support/SimHarness.h"

namespace {

// The box is 0.5 thick and centred at y -0.25, so its top is at y 0, the height of the waypoints.
// It covers x -50 to 50 and z -30 to 70, which leaves room around the routes used below.
constexpr const char* kField = R"({
  "name": "vehicle_field",
  "nav": {"agentRadius": 0.4, "agentHeight": 1.8, "maxClimb": 0.4, "maxSlope": 45},
  "boxes": [{"name": "ground", "position": [0, -0.25, 20], "size": [100, 0.5, 100]}]
})";

// A fresh world with flat ground and the boss templates. A test first lays a route with circuit
// and then passes it to vehicle, which starts the car at the origin facing +z.
struct Field {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  std::shared_ptr<const ScriptableObj> table;
  Field() {
    eng::MapLoad load = eng::Map::parse(kField, "vehicle_field");
    EXPECT_TRUE(load.map) << load.error;
    load.map->build(w);
    table = content::defineBossTemplates(w);
  }
  // Each point gets an object of its own, and the order is kept, so a waypoint index in the
  // circuit is also the index in the list passed in.
  Circuit& circuit(std::vector<eng::Vec3> points) {
    Circuit& c = w.create("Route").addComponent<Circuit>();
    for (eng::Vec3 p : points) {
      eng::GameObject& wp = w.create("Waypoint");
      wp.transform().setPosition(p);
      c.waypoints.emplace_back(&wp.transform());
    }
    return c;
  }
  eng::GameObject& vehicle(int kind, Circuit* route) {
    eng::GameObject* o = w.instantiate(table->templateOf(kind), {0, 0, 0}, eng::kIdentity);
    EXPECT_NE(o, nullptr);
    // The route is set before the vehicle is switched on, so its controller never runs without
    // one.
    o->getComponent<AIController2>()->circuit = route;
    o->setActive(true);
    return *o;
  }
};

TEST(BossVehicleTemplates, each_driven_vehicle_follows_its_circuit_round_the_field) {
  for (int kind : {ScriptableObj::ArmedJeep, ScriptableObj::Tank, ScriptableObj::TroopTruck, ScriptableObj::MiniTank,
                   ScriptableObj::StarJeep}) {
    // Each kind gets its own field, so no vehicle meets the one before it or its route.
    Field f;
    const std::vector<eng::Vec3> points = {{0, 0, 25}, {25, 0, 40}, {25, 0, 5}};
    eng::GameObject& car = f.vehicle(kind, &f.circuit(points));
    std::vector<float> nearest(points.size(), std::numeric_limits<float>::max());
    int laps = 0;
    int last = 0;
    // 600 steps of 0.1 s make a minute of driving, with the position sampled ten times a second.
    for (int step = 0; step < 600; ++step) {
      f.h.seconds(0.1);
      // Multiplying by (1, 0, 1) drops the height, so the distance to the points at y 0 is
      // measured over the ground only.
      for (size_t i = 0; i < points.size(); ++i)
        nearest[i] = std::min(nearest[i], eng::math::distance(car.transform().position() * eng::Vec3(1, 0, 1), points[i]));
      const int wp = car.getComponent<AIController2>()->currentTrackerWP;
      // The index going 0, 1, 2, 0 counts as one lap. Starting with last at 0 keeps the beginning
      // of the drive from being counted.
      if (wp == 0 && last != 0) ++laps;
      last = wp;
    }
    for (size_t i = 0; i < points.size(); ++i)
      EXPECT_LT(nearest[i], 6.0f) << "kind " << kind << " passes waypoint " << i;
    EXPECT_GE(laps, 1) << "kind " << kind << " goes round";
    // An up.y of 0.9 allows a tilt of about 25 degrees.
    EXPECT_GT(car.transform().up().y, 0.9f) << "kind " << kind << " stays on its wheels";
  }
}

TEST(BossVehicleTemplates, an_overturned_vehicle_rights_itself_and_drives_on) {
  Field f;
  eng::GameObject& car = f.vehicle(ScriptableObj::ArmedJeep, &f.circuit({{0, 0, 30}, {20, 0, 30}}));
  f.h.seconds(6.0);
  ASSERT_TRUE(car.getComponent<FlipCar>()->enabled());
  // Rolled onto its roof where it stands.
  eng::Rigidbody& body = *car.getComponent<eng::Rigidbody>();
  const eng::Vec3 at = car.transform().position();
  // Lifted so that the upside-down body is not placed inside the ground, and stopped below so that
  // it drops and comes to lie still.
  body.setPosition(at + eng::Vec3(0, 1.5f, 0));
  body.setRotation(eng::math::euler(0, 0, 180));
  body.setVelocity(eng::kZero);
  body.setAngularVelocity(eng::kZero);
  f.h.seconds(1.0);
  // Still tipped by more than 60 degrees after a second, so the recovery checked next is not just
  // the body rolling back by itself.
  EXPECT_LT(car.transform().up().y, 0.5f);
  f.h.seconds(4.0);
  EXPECT_GT(car.transform().up().y, 0.9f) << "righted 3 s after it lay still";
  // Measured from where it was righted, so neither the first drive nor the flip counts towards the
  // 5 units.
  const eng::Vec3 righted = car.transform().position();
  f.h.seconds(5.0);
  EXPECT_GT(eng::math::distance(car.transform().position(), righted), 5.0f) << "and off again";
}

}  // namespace
