// The drivers of the ground vehicles at their route markers: the troop
// truck's unload, the star jeep's drop, the mini tank's stop, the armed
// jeep's halt, the exact tags, and the spline-path tank.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/SplineMover.h"
#include "engine/render/SplinePath.h"
#include "game/boss/enemies/VehicleTargets.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/vehicles/AIController2.h"
#include "game/boss/vehicles/Cart.h"
#include "game/boss/vehicles/FlipCar.h"
#include "game/boss/vehicles/Jeep.h"
#include "game/boss/vehicles/RoutePoints.h"
#include "tests/game/boss/BossFixture.h"

namespace {

using boss_test::BossLevel;

/// Soldiers of the foot-soldier kind standing within 2 m of `at`.
int soldiersNear(eng::World& w, eng::Vec3 at) {
  int n = 0;
  for (const eng::Transform* t : w.findObjectsOfType<eng::Transform>())
    if (t->gameObject().name == "Kind 2" && eng::math::distance(t->position(), at) < 2.0f) ++n;
  return n;
}

/// A driven vehicle on its own: a body that coasts along +z without
/// gravity, its driver, car and self-righting, and a box to enter markers.
struct Vehicle {
  // The object must be declared before the body, since the constructor adds the body to it.
  eng::GameObject& o;
  eng::Rigidbody& body;
  explicit Vehicle(eng::World& w, const char* name, const char* tag = "Untagged")
      : o(w.create(name)), body(o.addComponent<eng::Rigidbody>()) {
    o.tag = tag;
    body.setUseGravity(false);
    o.addComponent<eng::BoxCollider>().setSize({2, 2, 2});
    o.addComponent<Cart>();
    o.addComponent<AIController2>();
    o.addComponent<FlipCar>();
  }
  // Asks for all three scripts running and a free body. As stopped asks for the exact opposite of
  // each, a vehicle halted only in part is neither.
  bool driving() const {
    return o.getComponent<AIController2>()->enabled() && o.getComponent<Cart>()->enabled() &&
           o.getComponent<FlipCar>()->enabled() && !body.isKinematic();
  }
  bool stopped() const {
    return !o.getComponent<AIController2>()->enabled() && !o.getComponent<Cart>()->enabled() &&
           !o.getComponent<FlipCar>()->enabled() && body.isKinematic();
  }
  // Has to be called again after each stop: the body was kinematic meanwhile and does not pick up
  // its old speed.
  void go() { body.setVelocity({0, 0, 10}); }
};

// Puts a trigger across the lane at x 50, where the driving vehicles start. The marker is 1 m deep
// and a vehicle 2 m long, so they meet when the centres are 1.5 m apart: a marker at z 5 is
// reached at z 3.5, about 0.35 s after go.
eng::BoxCollider& marker(eng::World& w, const char* tag, float z) {
  eng::GameObject& m = w.create(std::string("Marker ") + tag);
  m.tag = tag;
  m.transform().setPosition({50, 0, z});
  eng::BoxCollider& box = m.addComponent<eng::BoxCollider>();
  box.setTrigger(true);
  box.setSize({4, 4, 1});
  return box;
}

// The base level is built first, so the world can be taken from its harness; the truck and its
// scripts then follow in declaration order, each needing the one before.
struct TruckLevel : BossLevel {
  eng::World& w = h.world();
  eng::Transform& unloadAt = w.create("Truck Unload").transform();
  Vehicle truck{w, "Truck", "Truck"};
  Jeep& driver = truck.o.addComponent<Jeep>();
  JeepShot1& hp = truck.o.addComponent<JeepShot1>();
  TruckLevel() : BossLevel(0) {
    // No squads: the soldiers counted are the truck's.
    director->characterSpawnpoint = nullptr;
    unloadAt.setPosition({60, 0, 0});
    driver.JeepCharacterSpawn = &unloadAt;
    truck.o.transform().setPosition({50, 1, 0});
  }
  /// Past the driver's own start (which switches the self-righting on),
  /// then off toward the markers.
  void start() {
    h.seconds(4.2);
    truck.go();
  }
};

TEST(Jeep, a_troop_truck_at_its_first_Cube_unloads_five_soldiers_and_drives_on_with_one_aboard) {
  TruckLevel t;
  eng::BoxCollider& first = marker(t.w, "Cube", 5);
  t.start();
  // The truck meets the marker at about 0.35 s. Soldiers then leave at roughly 0.35, 0.85, 1.35,
  // 1.85 and 2.35 s, which gives the counts 1, 3 and 5 at 0.5, 1.5 and 2.5 s.
  t.h.seconds(0.5);
  ASSERT_TRUE(t.driver.enemiesDrop);
  EXPECT_TRUE(t.truck.stopped());
  EXPECT_FALSE(first.enabled()) << "the marker is switched off while the truck unloads";
  // One soldier at once, then one every 0.5 s of game time.
  EXPECT_EQ(soldiersNear(t.w, t.unloadAt.position()), 1);
  t.h.seconds(1.0);
  EXPECT_EQ(soldiersNear(t.w, t.unloadAt.position()), 3);
  t.h.seconds(1.0);
  EXPECT_EQ(soldiersNear(t.w, t.unloadAt.position()), 5);
  EXPECT_EQ(t.driver.enemiesInTheTruck, 1);
  // At 7.5 s the truck still waits; the 8 s run from the fifth soldier at about 2.35 s and end
  // near 10.35 s, just before the next check at 10.7 s.
  t.h.seconds(5.0);
  EXPECT_EQ(soldiersNear(t.w, t.unloadAt.position()), 5) << "exactly five";
  EXPECT_TRUE(t.truck.stopped()) << "8 s of waiting after the fifth";
  t.h.seconds(3.2);
  EXPECT_TRUE(t.truck.driving());
  EXPECT_FALSE(first.enabled());
  t.truck.go();
  // Now at 13.7 s, with the marker due back at about 13.35 s.
  t.h.seconds(3.0);
  EXPECT_TRUE(first.enabled()) << "the marker is back 3 s after the truck drives on";
  // Shot now, it stands for the one soldier left on board.
  t.hp.health = 0;
  t.hp.ApplyDamage();
  EXPECT_EQ(t.director->DeathCount, 1);
}

TEST(Jeep, a_troop_truck_reaching_a_second_Cube_after_unloading_is_removed_at_once) {
  TruckLevel t;
  marker(t.w, "Cube", 5);
  t.start();
  // Long enough for the unload and the 8 s wait to be over.
  t.h.seconds(11.0);
  ASSERT_TRUE(t.truck.driving());
  // Added only after the truck has driven on. The first marker is still switched off during the
  // next 1.5 s, so this is the only Cube the truck can meet.
  marker(t.w, "Cube", 20);
  t.truck.go();
  t.h.seconds(1.5);
  EXPECT_EQ(t.count("Truck"), 0);
  EXPECT_EQ(soldiersNear(t.w, t.unloadAt.position()), 5) << "no second unload";
  // Leaving by the route is not a kill, although one soldier was still aboard.
  EXPECT_EQ(t.director->DeathCount, 0);
}

TEST(Jeep, a_cube_marker_loses_its_collider_and_the_boat_soldiers_jump_off_in_turn) {
  TruckLevel t;
  eng::BoxCollider& passed = marker(t.w, "cube", 5);
  AiControllor* sailors[2] = {};
  for (AiControllor*& s : sailors) {
    eng::GameObject& o = t.w.create("Boat Soldier");
    s = &o.addComponent<AiControllor>();
    s->Enemyinboat = true;
    // The sailors start disabled and flagged as in the boat; jumping off must clear the flag and
    // enable the script.
    s->setEnabled(false);
    t.driver.Enemies.emplace_back(s);
  }
  t.start();
  t.h.seconds(1.0);
  // The reference to the marker's box must not be used any more, so the boxes left in the world
  // are counted instead.
  EXPECT_EQ(t.w.findObjectsOfType<eng::BoxCollider>().size(), 1u) << "only the truck's box is left";
  EXPECT_TRUE(t.truck.driving()) << "a cube marker does not stop the truck";
  (void)passed;
  t.driver.call("Boatonpoint");
  // The first sailor jumps between 0.2 s and 0.4 s after the call, the second between 0.4 s and
  // 0.7 s, so they cannot leave together.
  t.h.seconds(0.2);
  EXPECT_TRUE(sailors[0]->Enemyinboat);
  t.h.seconds(0.2);
  EXPECT_FALSE(sailors[0]->Enemyinboat);
  EXPECT_TRUE(sailors[0]->enabled());
  EXPECT_TRUE(sailors[1]->Enemyinboat);
  t.h.seconds(0.3);
  EXPECT_FALSE(sailors[1]->Enemyinboat);
}

TEST(Star_Jeep, a_star_jeep_drops_four_soldiers_at_its_first_cube_only_and_drives_on) {
  BossLevel l(0);
  eng::World& w = l.h.world();
  l.director->characterSpawnpoint = nullptr;
  Vehicle jeep(w, "Star Jeep", "StarJeep");
  // Inactive while it is wired up, so that its scripts come to life with the soldier table already
  // set.
  jeep.o.setActive(false);
  jeep.o.transform().setPosition({50, 1, 0});
  Star_Jeep& driver = jeep.o.addComponent<Star_Jeep>();
  JeepShot2& hp = jeep.o.addComponent<JeepShot2>();
  hp.enemiesContain = 5;
  driver.scriptableObj = l.director->scriptableObj;
  jeep.o.setActive(true);
  eng::GameObject& riders = w.create("Riders", &jeep.o.transform());
  driver.Passanger = &riders;
  eng::Transform& dropAt = w.create("Drop Point").transform();
  dropAt.setPosition({70, 0, 0});
  // With a single drop point, all four soldiers come out there.
  driver.CharacterSpawn = {&dropAt};
  marker(w, "cube", 5);
  // Both markers stand from the beginning, so only the jeep's own memory of its first drop can
  // stop a second one.
  marker(w, "cube", 25);
  l.h.seconds(4.2);
  // The soldier template's name is taken from the table when the script starts, not set by this
  // test.
  EXPECT_EQ(driver.enemyPrefab, "Kind 2");
  jeep.go();
  l.h.seconds(0.5);
  ASSERT_TRUE(driver.EnemyDrop);
  EXPECT_EQ(soldiersNear(w, dropAt.position()), 4);
  EXPECT_FALSE(riders.activeSelf());
  EXPECT_TRUE(jeep.stopped());
  // Five aboard less the four dropped.
  EXPECT_EQ(hp.enemiesContain, 1) << "only its driver is left";
  l.h.seconds(1.0);
  EXPECT_TRUE(jeep.driving());
  jeep.go();
  // From about z 3.5, 2.5 s at 10 m/s bring it to about z 28.5, beyond the second marker.
  l.h.seconds(2.5);
  EXPECT_GT(jeep.o.transform().position().z, 25.0f) << "it passed the second cube";
  EXPECT_EQ(soldiersNear(w, dropAt.position()), 4);
  EXPECT_TRUE(jeep.driving());
}

TEST(Star_Jeep, a_star_jeep_without_drop_points_says_so_and_drops_nobody) {
  BossLevel l(0);
  eng::World& w = l.h.world();
  l.director->characterSpawnpoint = nullptr;
  Star_Jeep& driver = w.create("Star Jeep").addComponent<Star_Jeep>();
  driver.scriptableObj = l.director->scriptableObj;
  l.h.frames(1);
  // Called directly with the list of drop points left empty: the result must be one log line and
  // no soldier.
  driver.JumpEnemy();
  EXPECT_EQ(l.countKind(ScriptableObj::FootSoldier), 0);
  EXPECT_EQ(boss_test::logCount("the star jeep has no drop point"), 1);
}

TEST(MiniTank, a_mini_tank_stops_at_a_Cube_for_its_soldiers_and_is_removed_at_a_cube) {
  BossLevel l(0);
  eng::World& w = l.h.world();
  boss_test::CountingDirector& script = w.create("WavesSystem3").addComponent<boss_test::CountingDirector>();
  script.name = "WavesSystem3";
  Vehicle tank(w, "Mini Tank", "MiniTank");
  tank.o.transform().setPosition({50, 1, 0});
  MiniTank& hp = tank.o.addComponent<MiniTank>();
  hp.enemiesContain = 3;
  eng::BoxCollider& stop = marker(w, "Cube", 5);
  l.h.seconds(4.2);
  tank.go();
  l.h.seconds(0.5);
  EXPECT_TRUE(hp.enemiesDrop);
  EXPECT_FALSE(stop.enabled());
  EXPECT_TRUE(tank.stopped());
  // Unlike the truck, which keeps one aboard, the tank gives up all three at once.
  EXPECT_EQ(hp.enemiesContain, 0);
  // The stop began at about 0.35 s, so 2.9 s of waiting end near 3.25 s: still halted at 2.8 s,
  // driving at 3.4 s.
  l.h.seconds(2.3);
  EXPECT_TRUE(tank.stopped());
  l.h.seconds(0.6);
  EXPECT_TRUE(tank.driving()) << "2.9 s of real time later";
  // Placed only now, so the removal cannot be mixed up with the stop; 2 s at 10 m/s are enough to
  // cover the distance.
  marker(w, "cube", 20);
  tank.go();
  l.h.seconds(2.0);
  EXPECT_EQ(l.count("Mini Tank"), 0);
}

TEST(GroundVehicles, the_route_markers_are_told_apart_by_their_exact_tags) {
  // Every script reacts to its own tag and to nothing that merely looks
  // like it.
  for (const char* tag : {"Cube", "cube", "CUBE", "cUbe", "Cube ", "Cubes", "Untagged"}) {
    // A string, because comparing the bare pointers with a literal would compare addresses and not
    // text.
    const std::string t = tag;
    BossLevel l(0);
    eng::World& w = l.h.world();
    l.director->characterSpawnpoint = nullptr;
    // Apart, so that only the calls below reach the scripts.
    eng::GameObject& m = w.create("Marker");
    m.tag = tag;
    m.transform().setPosition({0, 50, 0});
    eng::BoxCollider& box = m.addComponent<eng::BoxCollider>();
    box.setTrigger(true);
    Vehicle truck(w, "Truck");
    Jeep& jeep = truck.o.addComponent<Jeep>();
    Vehicle star(w, "Star Jeep");
    Star_Jeep& starJeep = star.o.addComponent<Star_Jeep>();
    starJeep.scriptableObj = l.director->scriptableObj;
    starJeep.CharacterSpawn = {&w.create("Drop").transform()};
    Vehicle mini(w, "Mini Tank");
    MiniTank& miniTank = mini.o.addComponent<MiniTank>();
    Vehicle armed(w, "Jeep");
    JeepShot& jeepShot = armed.o.addComponent<JeepShot>();
    // 10 m between neighbours keeps the 2 m boxes from touching.
    star.o.transform().setPosition({10, 0, 0});
    mini.o.transform().setPosition({20, 0, 0});
    armed.o.transform().setPosition({30, 0, 0});
    // A second marker of the same tag for the marker remover.
    eng::GameObject& other = w.create("Other Marker");
    other.tag = tag;
    other.transform().setPosition({0, 80, 0});
    eng::BoxCollider& otherBox = other.addComponent<eng::BoxCollider>();
    otherBox.setTrigger(true);
    Vahical_Destroy& remover = w.create("Remover").addComponent<Vahical_Destroy>();
    // The scripts get a frame to start before their handlers are called.
    l.h.frames(1);
    jeep.onTriggerEnter(box);
    starJeep.onTriggerEnter(box);
    miniTank.onTriggerEnter(box);
    jeepShot.onTriggerEnter(box);
    remover.onTriggerEnter(otherBox);
    // Removals asked for by the handlers get a frame to take effect before the world is inspected.
    l.h.frames(1);
    EXPECT_EQ(other.getComponent<eng::BoxCollider>() != nullptr, t != "cube") << tag;
    EXPECT_EQ(jeep.enemiesDrop, t == "Cube") << tag;
    EXPECT_EQ(truck.stopped(), t == "Cube") << tag;
    EXPECT_EQ(starJeep.EnemyDrop, t == "cube") << tag;
    // A "cube" removes the mini tank; any other marker leaves it there.
    ASSERT_EQ(l.count("Mini Tank"), t == "cube" ? 0 : 1) << tag;
    if (t != "cube") {
      EXPECT_EQ(miniTank.enemiesDrop, t == "Cube") << tag;
    }
    // The armed jeep is held by frozen axes, unlike the truck, which is halted by a kinematic
    // body.
    EXPECT_EQ(armed.body.constraints() == eng::RigidbodyConstraints::FreezeAll, t == "Cube") << tag;
    // Cube comes first and logs once, yet the later tags expect zero, so the log has to start
    // empty with each new level.
    EXPECT_EQ(boss_test::logCount("jeep trigger"), t == "Cube" ? 1 : 0) << tag;
    // The truck removes a "cube" marker's collider; nothing else touches it.
    EXPECT_EQ(m.getComponent<eng::BoxCollider>() != nullptr, t != "cube") << tag;
  }
}

TEST(JeepShot, an_armed_jeep_halts_for_good_at_a_Cube_and_aims_at_the_live_directors_player) {
  BossLevel l(0);
  eng::World& w = l.h.world();
  eng::Transform& aim = w.create("Aim").transform();
  eng::Transform& own = w.create("Template Aim").transform();
  Vehicle jeep(w, "Jeep", "Jeep");
  // The template's aim point is assigned while the jeep is inactive, so it is in place when
  // activation looks for the director's.
  jeep.o.setActive(false);
  JeepShot& hp = jeep.o.addComponent<JeepShot>();
  hp.player = &own;
  jeep.o.transform().setPosition({50, 1, 0});
  marker(w, "Cube", 5);
  l.h.frames(1);
  jeep.o.setActive(true);
  EXPECT_EQ(hp.player.get(), &own) << "the director holds no aim point: the template's stays";
  l.director->player = &aim;
  Vehicle second(w, "Second Jeep");
  // Added to an active object, the script takes the director's aim point at once; no frame runs
  // before the check.
  JeepShot& other = second.o.addComponent<JeepShot>();
  EXPECT_EQ(other.player.get(), &aim);
  jeep.go();
  l.h.seconds(1.0);
  EXPECT_EQ(boss_test::logCount("jeep trigger"), 1);
  EXPECT_FALSE(jeep.o.getComponent<AIController2>()->enabled());
  EXPECT_FALSE(jeep.o.getComponent<Cart>()->enabled());
  EXPECT_FALSE(jeep.o.getComponent<FlipCar>()->enabled());
  // Remembered after the halt, so the next second shows whether any of the 10 m/s is left.
  const float z = jeep.o.transform().position().z;
  l.h.seconds(1.0);
  EXPECT_NEAR(jeep.o.transform().position().z, z, 0.01f) << "every axis is frozen";
}

TEST(Truck_SpawnCharacter, a_truck_through_the_route_point_has_the_director_unload_six) {
  BossLevel l(0);
  eng::World& w = l.h.world();
  l.director->characterSpawnpoint = nullptr;
  eng::GameObject& point = w.create("Route Point");
  point.transform().setPosition({50, 0, 5});
  eng::BoxCollider& zone = point.addComponent<eng::BoxCollider>();
  zone.setTrigger(true);
  // At 14 m wide around x 50 the zone reaches from 43 to 57, so the jeep at 55 goes through it as
  // well as the truck.
  zone.setSize({14, 4, 1});
  Truck_SpawnCharacter& route = point.addComponent<Truck_SpawnCharacter>();
  eng::Transform& unloadAt = w.create("Unload").transform();
  unloadAt.setPosition({80, 0, 0});
  route.CharacterSpawn = &unloadAt;
  Vehicle truck(w, "Truck", "Truck");
  Jeep& driver = truck.o.addComponent<Jeep>();
  truck.o.transform().setPosition({50, 1, 0});
  // Only a truck: a vehicle tagged otherwise passes the point.
  Vehicle jeep(w, "Jeep", "truck");
  jeep.o.transform().setPosition({55, 1, 0});
  l.h.frames(1);
  // This jeep is tagged truck in lower case and drives through first, so its passage must have
  // logged nothing before the real truck sets off.
  jeep.go();
  l.h.seconds(1.0);
  EXPECT_EQ(boss_test::logCount("Enemies out"), 0);
  truck.go();
  // The long wait leaves room for all six soldiers to come out, and for a repeated unload to show
  // itself.
  l.h.seconds(5.0);
  EXPECT_EQ(boss_test::logCount("Enemies out"), 1);
  EXPECT_EQ(soldiersNear(w, unloadAt.position()), 6);
  EXPECT_EQ(driver.enemiesInTheTruck, 6) << "the route point's soldiers are not the truck's";
}

TEST(tankmovement, the_spline_tank_waits_15_s_then_stops_and_fires_at_its_waypoint) {
  BossLevel l(0);
  eng::World& w = l.h.world();
  w.defineTemplate("Shell", [](eng::World& world) -> eng::GameObject& {
    eng::GameObject& o = world.create("Shell");
    // Shells are built inactive and without gravity, so one that was fired remains in the level to
    // be counted.
    o.setActive(false);
    o.addComponent<eng::Rigidbody>().setUseGravity(false);
    return o;
  });
  eng::GameObject& pathObject = w.create("Tank Path");
  eng::SplinePath& path = pathObject.addComponent<eng::SplinePath>();
  // Straight segments make the distance between waypoints 0 and 1 exactly 10 m, on which the
  // timing below relies.
  path.curved = false;
  path.waypoints = {{0, 0, 100}, {0, 0, 110}, {0, 0, 200}};
  eng::GameObject& o = w.create("Spline Tank");
  eng::SplineMover& mover = o.addComponent<eng::SplineMover>();
  mover.path = &path;
  mover.speed = 5.0f;  // set to move at once: the tank holds it back
  tankmovement& tank = o.addComponent<tankmovement>();
  // Reaching waypoint index 1 calls the handler by name with 1 as its argument, and the tank
  // compares that number with the waypoint it is at.
  mover.events(1).bind(tank, "HeliWayPoit", 1);
  eng::Transform& muzzle = w.create("Muzzle", &o.transform()).transform();
  tank.bulletSpawnPoint = &muzzle;
  tank.bulletPrefab = "Shell";
  eng::GameObject& dust = w.create("Dust", &o.transform());
  tank.Dust = &dust;
  l.h.frames(1);
  const eng::Vec3 at = o.transform().position();
  l.h.seconds(14.8);
  EXPECT_LT(eng::math::distance(o.transform().position(), at), 1e-4f) << "still for its first 15 s";
  // At 15.8 s the tank has been moving for about 0.8 s. It reaches waypoint 1 near 17 s, so the
  // check at 18.3 s finds it halted.
  l.h.seconds(1.0);
  EXPECT_TRUE(mover.isMoving());
  // 10 m to waypoint 1 at 5 m/s: there it stops and fires one shell.
  l.h.seconds(2.5);
  EXPECT_EQ(mover.speed, 0.0f);
  EXPECT_FALSE(dust.activeSelf());
  EXPECT_EQ(boss_test::logCount("tank fire"), 1);
  ASSERT_EQ(l.count("Shell"), 1);
  EXPECT_NEAR(o.transform().position().z, 110.0f, 0.5f);
  // At 26.3 s the 10 s halt that began near 17 s is not over; at 27.8 s it is, and the tank has
  // gone on at 15 m/s for almost a second, far enough to pass z 111.
  l.h.seconds(8.0);
  EXPECT_EQ(mover.speed, 0.0f) << "10 s at the waypoint";
  l.h.seconds(1.5);
  EXPECT_EQ(mover.speed, 15.0f);
  EXPECT_TRUE(dust.activeSelf());
  EXPECT_GT(o.transform().position().z, 111.0f);
  // A waypoint event of another waypoint than the one it is at does nothing.
  tank.HeliWayPoit(2);
  EXPECT_EQ(boss_test::logCount("tank fire"), 1);
  // Ten hits of 10 blow it up; the wreck neither drives nor fires.
  for (int i = 0; i < 10; ++i) tank.ApplyDamage();
  EXPECT_TRUE(tank.isDied);
  EXPECT_FALSE(mover.enabled());
  EXPECT_EQ(l.director->DeathCount, 0) << "it stands for no kill";
  // Nothing is checked afterwards; the call by name just has to accept a string argument.
  tank.call("Log", std::string("anything"));
}

TEST(Level_4Tank, a_wave_tank_takes_the_live_directors_hit_marker_or_keeps_its_own) {
  BossLevel l(0);
  eng::World& w = l.h.world();
  eng::GameObject& own = w.create("Own Marker");
  eng::GameObject& red = w.create("Red Crosshair");
  // Each call builds a fresh tank, inactive until its own marker is set, because activation is
  // when the director's marker may replace it.
  const auto tank = [&w, &own] {
    eng::GameObject& o = w.create("Tank");
    o.setActive(false);
    Level_4Tank& t = o.addComponent<Level_4Tank>();
    t.crosshair = &own;
    o.setActive(true);
    return &t;
  };
  EXPECT_EQ(tank()->crosshair.get(), &own) << "the director holds no marker";
  // Affects only tanks activated from here on, so a second tank is built to see it.
  l.director->Redcrosshair = &red;
  EXPECT_EQ(tank()->crosshair.get(), &red);
}

TEST(Tankfromheli, a_dropped_tank_falls_and_drives) {
  eng::test::SimHarness h;
  eng::GameObject& o = h.world().create("Carried Tank");
  eng::Rigidbody& body = o.addComponent<eng::Rigidbody>();
  body.setKinematic(true);
  body.setUseGravity(false);
  // The driving parts begin switched off, as the body begins kinematic and weightless, so each
  // check after the drop shows a change made by Tankdrop.
  for (eng::Behaviour* part : std::initializer_list<eng::Behaviour*>{
           &o.addComponent<Cart>(), &o.addComponent<AIController2>(), &o.addComponent<FlipCar>(),
           &o.addComponent<AntiRollBar>()})
    part->setEnabled(false);
  Tankfromheli& tank = o.addComponent<Tankfromheli>();
  eng::GameObject& hook = h.world().create("Hook");
  // The script to be switched on sits on another object, the hook, and so is reached through this
  // field and not through the tank.
  tank.detachParant = &hook.addComponent<StopAIVehicle>();
  tank.detachParant->setEnabled(false);
  h.frames(1);
  tank.call("Tankdrop");
  EXPECT_FALSE(body.isKinematic());
  EXPECT_TRUE(body.useGravity());
  EXPECT_TRUE(tank.detachParant->enabled());
  EXPECT_TRUE(o.getComponent<AIController2>()->enabled());
  EXPECT_TRUE(o.getComponent<AntiRollBar>()->enabled());
  EXPECT_TRUE(o.getComponent<FlipCar>()->enabled());
  EXPECT_TRUE(o.getComponent<Cart>()->enabled());
  const float y = o.transform().position().y;
  // Under ordinary gravity half a second of free fall is about 1.2 m, so a drop of more than 0.5 m
  // leaves a wide margin.
  h.seconds(0.5);
  EXPECT_LT(o.transform().position().y, y - 0.5f);
}

TEST(tankface, the_turret_turns_to_the_player_and_shows_its_flash) {
  eng::test::SimHarness h;
  eng::GameObject& turret = h.world().create("Turret");
  tankface& face = turret.addComponent<tankface>();
  eng::Transform& player = h.world().create("Player").transform();
  player.setPosition({10, 0, 0});
  eng::GameObject& flash = h.world().create("Flash");
  flash.setActive(false);
  face.Player = &player;
  face.MuzzleFlash = &flash;
  h.frames(1);
  // The player is at a right angle to the turret's initial heading along z, so one frame must
  // complete the whole turn, without easing.
  EXPECT_NEAR(turret.transform().forward().x, 1.0f, 1e-4f);
  EXPECT_TRUE(flash.activeSelf());
}

}  // namespace
