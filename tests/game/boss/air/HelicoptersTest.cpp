// The boss helicopters on their paths: the events at their waypoints, the
// hover during which a soldier carrier cannot be destroyed, the drops they
// start on the wave directors, and the fire helicopter's fall.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SplineMover.h"
#include "game/boss/air/BigHelliCameOut.h"
#include "game/boss/air/Heli_Control.h"
#include "game/boss/air/Tankdrop.h"
#include "engine/anim/Animator.h"
#include "game/boss/vehicles/AIController2.h"
#include "game/boss/vehicles/Cart.h"
#include "game/boss/air/Unable.h"
#include "game/boss/flow/AudioManagerBossMode.h"
#include "engine/audio/AudioSystem.h"
#include "game/boss/enemies/HeliTargets.h"
#include "game/boss/enemies/VehicleTargets.h"
#include "game/boss/props/SceneScripts.h"
#include "tests/game/boss/BossFixture.h"
#include "tests/game/boss/air/HeliFlightFixture.h"

namespace {

using boss_test::BossLevel;
using boss_test::CountingDirector;
using boss_test::Flight;
using boss_test::straightPath;

float yawOf(const eng::Transform& t) { return t.eulerAngles().y; }

/// Angle in degrees between two rotations.
float angleBetween(eng::Quat a, eng::Quat b) {
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped; otherwise equal rotations could read as 360 degrees apart.
  const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  // Rounding can push the dot product of equal rotations slightly above 1, where acos gives NaN,
  // hence the min. A quarter turn has a dot product of about 0.707, whose acos is 45 degrees,
  // doubled to 90. Results lie between 0 and 180.
  return 2.0f * std::acos(std::min(1.0f, d)) * eng::math::kRad2Deg;
}

// The hover starts at waypoint 2, 2.0 s in, and lasts 10 s. The steps add up to 2.1, 9.1, 11.9 and
// 12.1 s, so the last two checks fall on either side of its end at 12 s.
TEST(Helli_Parashot_Enemy, shot_to_0_while_hovering_it_survives_until_it_cruises_again_then_the_next_hit_destroys_it) {
  BossLevel level(0);
  eng::World& w = level.h.world();
  Flight f(w, straightPath(w));
  Helli_Parashot_Enemy& heli = f.heli->addComponent<Helli_Parashot_Enemy>();
  heli.CharacterSpawn = &w.create("Drop Point").transform();
  // The 2 in events(2) picks the waypoint that fires; the last argument is the waypoint number
  // handed to the method.
  f.mover->events(2).bind(heli, "HeliWayPoit", 2);
  level.h.seconds(2.1);
  ASSERT_EQ(f.mover->currentWaypoint(), 2);
  EXPECT_FLOAT_EQ(f.mover->speed, 0.0f);
  EXPECT_FALSE(heli.canbeDestroyedNow);
  EXPECT_TRUE(heli.enemiesDrop);
  // The live director drops its five paratroopers at the drop point.
  EXPECT_EQ(level.director->HeliCharacterSpawn.get(), heli.CharacterSpawn.get());
  // Ends 7.1 s into the hover, so all five soldiers must be out while the helicopter still stands.
  level.h.seconds(7.0);
  EXPECT_EQ(level.countKind(ScriptableObj::Paratrooper), 5);

  // With health already at 0, only the hover keeps these hits from destroying it.
  heli.health = 0;
  for (int i = 0; i < 5; ++i) heli.ApplyDamage();
  EXPECT_FALSE(heli.hasDied());
  level.h.seconds(2.8);  // 9.9 s into the hover
  heli.ApplyDamage();
  EXPECT_FALSE(heli.hasDied());
  EXPECT_FLOAT_EQ(f.mover->speed, 0.0f);
  level.h.seconds(0.2);
  EXPECT_FLOAT_EQ(f.mover->speed, 15.0f);
  EXPECT_TRUE(heli.canbeDestroyedNow);
  // The health has been 0 since the hover, yet it takes a hit after the hover to bring the
  // helicopter down.
  heli.ApplyDamage();
  EXPECT_TRUE(heli.hasDied());
  // Its soldiers were dropped: they report their own deaths.
  EXPECT_EQ(level.director->DeathCount, 0);
  EXPECT_FALSE(f.mover->enabled());
}

// The counterpart of the test above: a drop through HeliSlow leaves enemiesDrop false, and the
// death then adds five kills on each of the three directors.
TEST(Helli_Parashot_Enemy, one_that_dropped_through_HeliSlow_still_counts_its_kills) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  std::vector<CountingDirector*> directors;
  int fixedDrops = 0;
  eng::Transform* dropAt = nullptr;
  for (const char* name : {"WavesSystem", "WavesSystem3", "WavesSystem6"}) {
    CountingDirector& d = w.create(name).addComponent<CountingDirector>();
    d.name = name;
    directors.push_back(&d);
  }
  // Only WavesSystem3 answers "abc" here. The any_cast throws unless the argument holds exactly an
  // eng::Transform*, so this also pins the type the helicopter sends.
  directors[1]->method("abc", [&](const eng::Arg& a) {
    ++fixedDrops;
    dropAt = std::any_cast<eng::Transform*>(a);
  });
  Flight f(w, straightPath(w));
  Helli_Parashot_Enemy& heli = f.heli->addComponent<Helli_Parashot_Enemy>();
  heli.CharacterSpawn = &w.create("Drop Point").transform();
  f.mover->events(1).bind(heli, "HeliSlow", 1);
  h.seconds(1.1);
  EXPECT_FLOAT_EQ(f.mover->speed, 5.0f);
  EXPECT_EQ(fixedDrops, 1);
  EXPECT_EQ(dropAt, heli.CharacterSpawn.get());
  EXPECT_FALSE(heli.enemiesDrop);
  // Passes the end of the 10 s slow stretch that began at 1.0 s. At 5 m/s the remaining 30 m of
  // path take only 6 s, so the check reads the speed setting rather than watching the helicopter
  // move.
  h.seconds(10.0);
  EXPECT_FLOAT_EQ(f.mover->speed, 15.0f);
  heli.health = 0;
  heli.ApplyDamage();
  ASSERT_TRUE(heli.hasDied());
  for (const CountingDirector* d : directors) EXPECT_EQ(d->kills, 5) << d->name;
}

// Each flyer's events, at their own waypoint and at another: the speed right
// after, and the speed after the wait that follows.
struct EventCase {
  // Printed with each failed expectation, since all cases share one test body.
  const char* name;
  // Adds the flyer to the helicopter object, so each case can build its own in a fresh world.
  std::function<eng::Behaviour&(eng::GameObject&)> make;
  const char* event;
  // Expected from the event until the wait runs out; it is read at both ends of that stretch.
  float speedAfter;
  // Counted from the moment the event fires, not from the start of the flight.
  float waitSeconds;
  float speedLater;
};

// Turns a component type into a table entry. The lambda spells out its return type so that it
// yields a base reference to the component in the world; a deduced type would be a copy of T.
template <class T>
std::function<eng::Behaviour&(eng::GameObject&)> make() {
  return [](eng::GameObject& o) -> eng::Behaviour& { return o.addComponent<T>(); };
}

TEST(HeliFlight, each_waypoint_event_sets_its_speeds_and_an_event_laid_for_another_waypoint_does_nothing) {
  // Events are bound by these strings, and the one for BigHelliCameOut is spelled "HeliSLow",
  // unlike the "HeliSlow" of the others. The HeliSlow of Tankdrop has a test of its own, because
  // no later speed follows it.
  const std::vector<EventCase> cases = {
      {"Helli_Fire way point", make<Helli_Fire>(), "HeliWayPoit", 9.0f, 8.0f, 20.0f},
      {"Helli_Parashot_Enemy slow", make<Helli_Parashot_Enemy>(), "HeliSlow", 5.0f, 10.0f, 15.0f},
      {"Helli_Parashot_Enemy rotate", make<Helli_Parashot_Enemy>(), "HeliRotate", 20.0f, 10.0f, 15.0f},
      {"Helli_With_Enemies way point", make<Helli_With_Enemies>(), "HeliWayPoit", 0.0f, 10.0f, 15.0f},
      {"Helli_With_Enemies slow", make<Helli_With_Enemies>(), "HeliSlow", 5.0f, 10.0f, 15.0f},
      {"Helli_With_Enemies rotate", make<Helli_With_Enemies>(), "HeliRotate", 20.0f, 10.0f, 15.0f},
      {"Heli_Control way point", make<Heli_Control>(), "HeliWayPoit", 0.7f, 10.0f, 15.0f},
      {"BigHelliCameOut way point", make<BigHelliCameOut>(), "HeliWayPoit", 0.0f, 20.0f, 15.0f},
      {"BigHelliCameOut slow", make<BigHelliCameOut>(), "HeliSLow", 5.0f, 20.0f, 15.0f},
      {"Tankdrop way point", make<Tankdrop>(), "HeliWayPoit", 0.5f, 10.0f, 15.0f},
  };
  for (const EventCase& c : cases) {
    // A new world for each case keeps objects and pending waits of one flyer away from the next.
    eng::test::SimHarness h;
    eng::World& w = h.world();
    Flight f(w, straightPath(w));
    eng::Behaviour& flyer = c.make(*f.heli);
    // Laid at waypoint 1 but naming waypoint 3: nothing happens there.
    f.mover->events(1).bind(flyer, c.event, 3);
    f.mover->events(2).bind(flyer, c.event, 2);
    // Heli_Control, BigHelliCameOut and Tankdrop switch their movers on
    // themselves; here the mover flies from the start.
    h.seconds(1.5);
    EXPECT_FLOAT_EQ(f.mover->speed, 10.0f) << c.name;
    // Now 2.1 s in, 0.1 s past waypoint 2. Even at 20 m/s the helicopter is only 2 m beyond it, so
    // the current waypoint is still 2. A failed ASSERT here leaves the whole test, so the
    // remaining cases do not run.
    h.seconds(0.6);
    ASSERT_EQ(f.mover->currentWaypoint(), 2) << c.name;
    EXPECT_FLOAT_EQ(f.mover->speed, c.speedAfter) << c.name;
    // Stops 0.1 s short of the end of the wait and then 0.2 s beyond it. For a wait of 10 s the
    // speed is read at 9.9 s and at 10.2 s after the event.
    h.seconds(c.waitSeconds - 0.2f);
    EXPECT_FLOAT_EQ(f.mover->speed, c.speedAfter) << c.name;
    h.seconds(0.3);
    EXPECT_FLOAT_EQ(f.mover->speed, c.speedLater) << c.name;
  }
}

TEST(HeliFlight, the_turns_at_HeliRotate_are_a_quarter_left_for_the_drop_helicopter_and_right_for_the_carrier) {
  for (const bool carrier : {false, true}) {
    eng::test::SimHarness h;
    eng::World& w = h.world();
    Flight f(w, straightPath(w));
    // Both arms of the conditional need a common type; the cast on the first lets the second
    // convert to the base reference as well.
    eng::Behaviour& heli = carrier ? static_cast<eng::Behaviour&>(f.heli->addComponent<Helli_With_Enemies>())
                                   : f.heli->addComponent<Helli_Parashot_Enemy>();
    f.mover->events(1).bind(heli, "HeliRotate", 1);
    h.seconds(1.01);
    h.seconds(0.6);
    // A left turn may read as a yaw of 270, which deltaAngle brings to -90, so the sign tells the
    // two directions apart. Flight switches orientToPath off, so the mover does not steer the yaw
    // itself.
    EXPECT_NEAR(eng::math::deltaAngle(0.0f, yawOf(f.heli->transform())), carrier ? 90.0f : -90.0f, 4.0f);
  }
}

TEST(Helli_Parashot_Enemy, takes_its_target_from_the_live_director_and_leaves_the_organiser_sound_alone_without_one) {
  BossLevel level(0);
  eng::World& w = level.h.world();
  eng::Transform& aim = w.create("Aim").transform();
  // Set before the helicopter exists, because the helicopter picks up its target within its first
  // frame.
  level.director->player = &aim;
  level.h.frames(1);
  eng::AudioSource& earlier = w.create("Earlier Heli Sound").addComponent<eng::AudioSource>();
  level.organizer->heliParaShootAudioSource = &earlier;
  eng::GameObject& o = w.create("Drop Helicopter");
  // This object has no AudioSource, so there is no sound of its own to put in place of the earlier
  // one.
  Helli_Parashot_Enemy& quiet = o.addComponent<Helli_Parashot_Enemy>();
  level.h.frames(1);
  EXPECT_EQ(quiet.player.get(), &aim);
  EXPECT_EQ(level.organizer->heliParaShootAudioSource.get(), &earlier);
  // A fire helicopter writes its own reference, even an empty one.
  w.create("Fire Helicopter").addComponent<Helli_Fire>();
  level.h.frames(1);
  EXPECT_EQ(level.organizer->heliFireAudioSource.get(), nullptr);
}

/// WavesSystem3 as the drop helicopter sees it: its player and its marker.
class FixedScript3 : public CountingDirector {
 public:
  // Null stands for a script that has no player to hand out.
  eng::Transform* aim = nullptr;
  // Hides the member of the same name in CountingDirector: takeRedcrosshair writes the base one,
  // while hitMarker returns this one.
  eng::GameObject* marker = nullptr;
  eng::Transform* playerAim() const override { return aim; }
  eng::GameObject* hitMarker() const override { return marker; }
};

TEST(Helli_Parashot_Enemy, in_a_scene_with_WavesSystem3_it_takes_that_script_s_player_and_hit_marker) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  FixedScript3& script = w.create("WavesSystem3").addComponent<FixedScript3>();
  // directorName() returns this string, which is empty until set, so the object name alone would
  // not make the script report itself as WavesSystem3.
  script.name = "WavesSystem3";
  script.aim = &w.create("Script Player").transform();
  script.marker = &w.create("Script Marker");
  eng::GameObject& spawnerMarker = w.create("Spawner Marker");
  eng::GameObject& a = w.create("Drop Helicopter");
  Helli_Parashot_Enemy& taken = a.addComponent<Helli_Parashot_Enemy>();
  h.frames(1);
  EXPECT_EQ(taken.player.get(), script.aim);
  EXPECT_EQ(taken.crosshair.get(), script.marker);
  // A script that hands out none leaves what the spawner set.
  script.aim = nullptr;
  script.marker = nullptr;
  eng::GameObject& b = w.create("Drop Helicopter");
  // Kept inactive while the crosshair is set, so that the value is already there when the
  // component first runs.
  b.setActive(false);
  Helli_Parashot_Enemy& kept = b.addComponent<Helli_Parashot_Enemy>();
  kept.crosshair = &spawnerMarker;
  b.setActive(true);
  h.frames(1);
  EXPECT_EQ(kept.crosshair.get(), &spawnerMarker);
}

TEST(Helli_Fire, destroyed_mid_flight_it_stops_on_its_path_falls_spins_and_turns_half_round_in_1_s) {
  BossLevel level(0);
  eng::World& w = level.h.world();
  Flight f(w, straightPath(w), "Fire Helicopter");
  eng::BoxCollider& box = f.heli->addComponent<eng::BoxCollider>();
  box.setSize({2, 2, 4});
  eng::Rigidbody& body = f.heli->addComponent<eng::Rigidbody>();
  // Gravity is off in flight, so the drop in height checked below can only come after the
  // helicopter is destroyed.
  body.setUseGravity(false);
  body.setConstraints(eng::RigidbodyConstraints::FreezeRotation);
  Helli_Fire& heli = f.heli->addComponent<Helli_Fire>();
  eng::GameObject& model = w.create("Model", &f.heli->transform());
  tiremove& spinner = model.addComponent<tiremove>();
  spinner.Speed = 360.0f;
  spinner.rotateZ = true;
  // Starts disabled so that the later enabled() check shows the destruction switched it on.
  spinner.setEnabled(false);
  heli.tiremove = &spinner;
  heli.jeep = &w.create("Rotor", &f.heli->transform());
  level.h.seconds(1.5);
  const float travelled = f.mover->distance();
  const float height = f.heli->transform().position().y;
  const eng::Quat before = f.heli->transform().rotation();
  heli.health = 0;
  heli.ApplyDamage();
  ASSERT_TRUE(heli.hasDied());
  EXPECT_EQ(level.director->DeathCount, 1);
  // Half a second into a 180 degree turn that takes 1 s gives 90 degrees. The tolerance of 5
  // degrees equals about 0.03 s of turning.
  level.h.seconds(0.5);
  EXPECT_NEAR(angleBetween(before, f.heli->transform().rotation()), 90.0f, 5.0f);
  level.h.seconds(0.6);
  EXPECT_NEAR(angleBetween(before, f.heli->transform().rotation()), 180.0f, 4.0f);
  EXPECT_FALSE(f.mover->enabled());
  EXPECT_FALSE(f.mover->isMoving());
  EXPECT_FLOAT_EQ(f.mover->distance(), travelled);
  // A free fall of 1.1 s at 9.8 m/s² covers about 5.9 m, so 3 m leaves room for a late start.
  EXPECT_LT(f.heli->transform().position().y, height - 3.0f);
  EXPECT_TRUE(spinner.enabled());
  // The local rotation leaves out the turn of the helicopter itself. Read as degrees per second,
  // 360 gives 396 degrees in 1.1 s, which measures as 36, just above the limit. Changing the waits
  // above shifts this figure, and a full turn would measure as 0.
  EXPECT_GT(angleBetween(eng::kIdentity, model.transform().localRotation()), 30.0f);
  EXPECT_EQ(boss_test::countNamed(w, "Rotor"), 0);
  // The turn ends: the rotation holds once the second is out.
  const eng::Quat settled = f.heli->transform().rotation();
  level.h.seconds(0.5);
  EXPECT_LT(angleBetween(settled, f.heli->transform().rotation()), 0.01f);
}

TEST(Heli_Control, drops_soldiers_through_the_live_director_and_comes_down_at_the_hit_that_empties_its_health) {
  BossLevel level(0);
  eng::World& w = level.h.world();
  w.defineTemplate("Falling Body", [](eng::World& world) -> eng::GameObject& {
    eng::GameObject& o = world.create("Falling Body");
    o.setActive(false);
    return o;
  });
  Flight f(w, straightPath(w), "Attack Helicopter");
  // Switched off because the component starts the mover itself; otherwise the flight would begin
  // at once.
  f.mover->setEnabled(false);
  Heli_Control& heli = f.heli->addComponent<Heli_Control>();
  heli.CharacterSpawn = &w.create("Hold", &f.heli->transform()).transform();
  heli.DeathCharacterPrefab = "Falling Body";
  // Sets how long the fallen bodies stay, short enough for the 1.1 s step below to outlast it.
  heli.lifeTime = 1.0f;
  eng::GameObject& model = w.create("Model", &f.heli->transform());
  eng::GameObject& smoke = w.create("Smoke", &f.heli->transform());
  smoke.setActive(false);
  heli.Helli = &model;
  heli.HelliDamage = &smoke;
  f.mover->events(1).bind(heli, "HeliWayPoit", 1);
  // It waits 5 s before it flies.
  level.h.seconds(4.9);
  EXPECT_FLOAT_EQ(f.mover->distance(), 0.0f);
  // 6.1 s in all: 5 s of waiting, 1 s to waypoint 1 and 0.1 s to spare.
  level.h.seconds(1.2);
  EXPECT_FLOAT_EQ(f.mover->speed, 0.7f);
  EXPECT_EQ(level.director->HeliCharacterSpawn.get(), heli.CharacterSpawn.get());
  level.h.seconds(7.0);
  EXPECT_EQ(level.countKind(ScriptableObj::Paratrooper), 5);

  // Nine hits leave 10 and the tenth empties the health, which fits 10 a hit from a start of 100.
  for (int hit = 0; hit < 9; ++hit) heli.ApplyDamage();
  EXPECT_EQ(heli.health, 10);
  EXPECT_FALSE(heli.hasDied());
  heli.ApplyDamage();
  EXPECT_TRUE(heli.hasDied());
  EXPECT_FALSE(model.activeSelf());
  EXPECT_TRUE(smoke.activeSelf());
  level.h.frames(1);
  EXPECT_EQ(level.count("Falling Body"), 5);
  level.h.seconds(1.1);
  EXPECT_EQ(level.count("Falling Body"), 0);
  // A hit on the wreck must change nothing; the health stays at 0 instead of going below.
  heli.ApplyDamage();
  EXPECT_EQ(heli.health, 0);
  EXPECT_EQ(level.director->DeathCount, 0);
  level.h.seconds(8.5);
  EXPECT_EQ(level.count("Smoke"), 0);
}

TEST(Tankdrop, slowed_by_HeliSlow_it_stays_at_12) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  // The path needs its 20 waypoints. At 12 m/s the flight covers about 145 m after waypoint 1 and
  // ends near 155 m of 190; the default path of 40 m would run out after 2.5 s and isMoving()
  // could not be relied on.
  Flight f(w, straightPath(w, 20));
  Tankdrop& heli = f.heli->addComponent<Tankdrop>();
  f.mover->events(1).bind(heli, "HeliSlow", 1);
  h.seconds(1.1);
  EXPECT_FLOAT_EQ(f.mover->speed, 12.0f);
  // Longer than the 10 s after which the way point event of this class changes the speed to 15, so
  // a resume on the same delay would show.
  h.seconds(12.0);
  EXPECT_TRUE(f.mover->isMoving());
  EXPECT_FLOAT_EQ(f.mover->speed, 12.0f);
}


TEST(Unable, the_jet_plays_its_fly_by_at_the_waypoint_it_names_and_is_gone_at_the_last) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  // Sixteen clips are the fewest that include "Effect 15", as the numbering starts at 0.
  boss_test::soundTable(w, 16);
  boss_test::Flight f(w, boss_test::straightPath(w, 4), "Jet");
  Unable& jet = f.heli->addComponent<Unable>();
  f.mover->events(1).bind(jet, "HeliWayPoit", 2);  // laid for another waypoint
  f.mover->events(2).bind(jet, "HeliWayPoit", 2);
  f.mover->events(3).bind(jet, "unableGameObject");
  eng::AudioSystem& audio = w.system<eng::AudioSystem>();
  // The checks fall at 1.5, 2.5 and 3.5 s, halfway between waypoints: after the event that names
  // another waypoint, after the one that matches, and after the last waypoint at 3 s.
  h.seconds(1.5);
  EXPECT_EQ(audio.timesPlayed("Effect 15"), 0);
  h.seconds(1.0);
  EXPECT_EQ(audio.timesPlayed("Effect 15"), 1);
  EXPECT_EQ(boss_test::countNamed(w, "Jet"), 1);
  h.seconds(1.0);
  EXPECT_EQ(boss_test::countNamed(w, "Jet"), 0);
}

TEST(HeliRooterRotater, turns_its_rotor_about_its_own_up_axis_at_its_speed) {
  eng::test::SimHarness h;
  eng::GameObject& heli = h.world().create("Heli");
  // The tilt makes the rotor's own up axis differ from the world's. Turning about the world axis
  // would swing up() round, which the last check would catch.
  heli.transform().setRotation(eng::math::euler(0.0f, 0.0f, 30.0f));
  eng::GameObject& rotor = h.world().create("Rotor", &heli.transform());
  rotor.addComponent<HeliRooterRotater>().speed = 90.0f;
  h.frames(1);
  const eng::Vec3 up = rotor.transform().up();
  const eng::Quat start = rotor.transform().localRotation();
  h.seconds(1.0);
  EXPECT_NEAR(angleBetween(start, rotor.transform().localRotation()), 90.0f, 2.0f);
  EXPECT_LT(eng::math::distance(up, rotor.transform().up()), 1e-3f);
}


TEST(BigHelliCameOut, waits_1_s_then_at_its_drop_opens_the_door_and_lets_its_vehicle_fall_and_drive) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  boss_test::Flight f(w, boss_test::straightPath(w), "Big Helicopter");
  f.mover->setEnabled(false);
  BigHelliCameOut& heli = f.heli->addComponent<BigHelliCameOut>();
  eng::Animator& door = w.create("Door", &f.heli->transform()).addComponent<eng::Animator>();
  door.setEnabled(false);
  heli.Door = &door;
  eng::GameObject& truck = w.create("Truck", &f.heli->transform());
  truck.transform().setLocalPosition({0, -3, 0});
  truck.addComponent<eng::BoxCollider>().setSize({2, 2, 5});
  eng::Rigidbody& body = truck.addComponent<eng::Rigidbody>();
  // Kinematic and without gravity, the truck rides along as a child until the drop; the release
  // has to undo both for it to fall.
  body.setKinematic(true);
  body.setUseGravity(false);
  Cart& cart = truck.addComponent<Cart>();
  cart.setEnabled(false);
  AIController2& driver = truck.addComponent<AIController2>();
  driver.setEnabled(false);
  heli.PickupVehical = &truck;
  f.mover->events(1).bind(heli, "HeliWayPoit", 1);
  h.seconds(0.9);
  EXPECT_FALSE(f.mover->enabled());
  h.seconds(1.2);  // on at 1 s, at waypoint 1 a second later
  ASSERT_EQ(f.mover->currentWaypoint(), 1);
  EXPECT_FLOAT_EQ(f.mover->speed, 0.0f);
  EXPECT_TRUE(door.enabled());
  EXPECT_FALSE(body.isKinematic());
  EXPECT_TRUE(body.useGravity());
  EXPECT_TRUE(cart.enabled());
  EXPECT_TRUE(driver.enabled());
  const float height = truck.transform().position().y;
  // Half a second of free fall is about 1.2 m, well over the 0.5 m asked for.
  h.seconds(0.5);
  EXPECT_LT(truck.transform().position().y, height - 0.5f);
  EXPECT_EQ(truck.transform().parent(), nullptr) << "its driver takes it off the helicopter";
}


TEST(Helli_With_Enemies, drops_through_each_fixed_wave_script_the_scene_holds_and_then_reports_no_kills) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  std::vector<std::string> drops;
  std::vector<CountingDirector*> directors;
  // WavesSystem3, WavesSystem4 and WavesSystem6 are not in this scene.
  for (const char* name : {"WavesSystem", "WavesSystem1", "WavesSystem5"}) {
    CountingDirector& d = w.create(name).addComponent<CountingDirector>();
    d.name = name;
    // All three directors get the handler, so the absence of plain "WavesSystem" from the list
    // shows it was not called.
    d.method("abc", [&drops, name](const eng::Arg&) { drops.push_back(name); });
    directors.push_back(&d);
  }
  Flight f(w, straightPath(w));
  Helli_With_Enemies& heli = f.heli->addComponent<Helli_With_Enemies>();
  heli.enemiesContain = 4;
  f.mover->events(1).bind(heli, "HeliWayPoit", 1);
  h.seconds(1.1);
  // Comparing whole vectors also fixes the order of the calls and that each script is called once.
  EXPECT_EQ(drops, (std::vector<std::string>{"WavesSystem1", "WavesSystem5"}));
  EXPECT_TRUE(heli.enemiesDrop);
  EXPECT_EQ(heli.enemiesContain, 0);
  // Outlasts the 10 s stop, so the hit that follows can destroy the helicopter.
  h.seconds(10.0);
  heli.health = 0;
  heli.ApplyDamage();
  ASSERT_TRUE(heli.hasDied());
  for (const CountingDirector* d : directors) EXPECT_EQ(d->kills, 0) << d->name;
}


TEST(Tankdrop, at_its_drop_it_lets_the_tank_it_carries_fall_and_drive_off) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  // A tank parked elsewhere in the scene stays where it is.
  eng::GameObject& parkedTank = w.create("Parked Tank");
  eng::Rigidbody& parkedBody = parkedTank.addComponent<eng::Rigidbody>();
  parkedBody.setKinematic(true);
  // Carries the same component as the tank under the helicopter, so a release that took any such
  // tank in the scene would show up in the last check.
  parkedTank.addComponent<Tankfromheli>();
  boss_test::Flight f(w, boss_test::straightPath(w), "Tank Helicopter");
  Tankdrop& heli = f.heli->addComponent<Tankdrop>();
  // Declared outside the block because the tank is built inside it, and the build scope has to
  // close before the first frame runs.
  eng::GameObject* carriedTank = nullptr;
  eng::Rigidbody* carriedBody = nullptr;
  {
    // Built as a template is: its release waits to be switched on.
    eng::World::BuildScope scope(w);
    carriedTank = &w.create("Carried Tank", &f.heli->transform());
    carriedTank->transform().setLocalPosition({0, -3, 0});
    carriedTank->addComponent<eng::BoxCollider>().setSize({3, 2, 5});
    carriedBody = &carriedTank->addComponent<eng::Rigidbody>();
    carriedBody->setKinematic(true);
    carriedBody->setUseGravity(false);
    Tankfromheli& carried = carriedTank->addComponent<Tankfromheli>();
    detachParant& release = carriedTank->addComponent<detachParant>();
    // Left disabled so that the tank does not come off its parent before the drop switches the
    // release on.
    release.setEnabled(false);
    carried.detachParant = &release;
  }
  eng::GameObject& tank = *carriedTank;
  eng::Rigidbody& body = *carriedBody;
  // Lets the components start; the ASSERT then shows that starting alone does not detach the tank.
  h.frames(1);
  ASSERT_EQ(tank.transform().parent(), &f.heli->transform());
  f.mover->events(1).bind(heli, "HeliWayPoit", 1);
  h.seconds(1.1);
  EXPECT_FLOAT_EQ(f.mover->speed, 0.5f);
  EXPECT_FALSE(body.isKinematic());
  EXPECT_TRUE(body.useGravity());
  EXPECT_EQ(tank.transform().parent(), nullptr);
  const float height = tank.transform().position().y;
  h.seconds(0.5);
  EXPECT_LT(tank.transform().position().y, height - 0.5f);
  EXPECT_TRUE(parkedBody.isKinematic());
}

}  // namespace
