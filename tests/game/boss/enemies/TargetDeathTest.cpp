// Every boss-mode target with a death: one step per hit whatever the hit
// carries, the death sequence at most once, and its kills sent once to the
// directors its class lists, in the number it stands for.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/boss/enemies/HeliTargets.h"
#include "game/boss/enemies/VehicleTargets.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/vehicles/Jeep.h"
#include "tests/game/boss/BossFixture.h"
#include "tests/support/SimHarness.h"

namespace {

using boss_test::CountingDirector;
using Kills = std::map<std::string, int>;

const char* const kDirectors[] = {"WavesSystem",  "WavesSystem1", "WavesSystem3", "WavesSystem4",
                                  "WavesSystem5", "WavesSystem6", "WavesSystem7"};

struct Range {
  eng::test::SimHarness h;
  std::vector<CountingDirector*> directors;
  Range() {
    for (const char* name : kDirectors) {
      CountingDirector& d = h.world().create(name).addComponent<CountingDirector>();
      d.name = name;
      directors.push_back(&d);
    }
  }
  // Directors with a count of zero are left out, so an empty map means that nobody was told of a
  // kill, and a plain comparison with the expected map checks the silent directors too.
  Kills kills() const {
    Kills k;
    for (const CountingDirector* d : directors)
      if (d->kills) k[d->name] = d->kills;
    return k;
  }
};

struct Case {
  const char* name;
  std::function<VelmontShooting::DamageManager&(eng::GameObject&)> make;
  // Death comes on the hit that finds no health left, not on the one that uses it up. JeepShot
  // goes 3, 2, 1, 0 and dies on the fourth hit; Tankfromheli, at 10 a hit, goes from 3 to below
  // zero and dies on the second.
  int hitsToDie;  // hits from a health of 3
  Kills expected;
};

template <class T>
std::function<VelmontShooting::DamageManager&(eng::GameObject&)> with(int crew) {
  // The crew is captured by value because the returned function runs long after this call has
  // ended.
  return [crew](eng::GameObject& o) -> VelmontShooting::DamageManager& {
    T& t = o.addComponent<T>();
    t.health = 3;
    // The check is made at compile time, so a class without this field still builds and its row's
    // crew number is simply not used.
    if constexpr (requires { t.enemiesContain; }) t.enemiesContain = crew;
    return t;
  };
}

/// A troop truck's hit points with its driver, who counts who is on board.
std::function<VelmontShooting::DamageManager&(eng::GameObject&)> truckWith(int onBoard) {
  return [onBoard](eng::GameObject& o) -> VelmontShooting::DamageManager& {
    // The driver sits on the same object as JeepShot1. The rows expect 6 and 1, the numbers set
    // here, so a kill count of 4 would show that the target's own field had been read instead.
    o.addComponent<Jeep>().enemiesInTheTruck = onBoard;
    JeepShot1& t = o.addComponent<JeepShot1>();
    t.health = 3;
    t.enemiesContain = 4;  // not what the truck reports
    return t;
  };
}

TEST(TargetDeath, each_class_dies_once_and_reports_its_kills_once_to_the_directors_it_lists) {
  const std::vector<Case> cases = {
      {"JeepShot", with<JeepShot>(2), 4, {{"WavesSystem", 2}}},
      {"JeepShot2", with<JeepShot2>(2), 4,
       {{"WavesSystem5", 2}, {"WavesSystem", 2}, {"WavesSystem4", 2}, {"WavesSystem6", 2}, {"WavesSystem7", 2}}},
      {"JeepShot1", truckWith(6), 4, {{"WavesSystem", 6}}},
      {"JeepShot1 after a full unload", truckWith(1), 4, {{"WavesSystem", 1}}},
      {"Level_4Tank", with<Level_4Tank>(0), 4, {{"WavesSystem", 1}}},
      // Its hit is 10: the first leaves it below 0 and blows it up; it
      // reports to no director.
      {"tankmovement", with<tankmovement>(0), 1, {}},
      {"MiniTank", with<MiniTank>(3), 4,
       {{"WavesSystem1", 3}, {"WavesSystem5", 3}, {"WavesSystem", 3}, {"WavesSystem3", 3}, {"WavesSystem6", 3},
        {"WavesSystem7", 3}}},
      {"Tankfromheli", with<Tankfromheli>(2), 2,
       {{"WavesSystem3", 2}, {"WavesSystem1", 2}, {"WavesSystem", 2}, {"WavesSystem6", 2}}},
      {"Boss_Level_3", with<Boss_Level_3>(1), 4,
       {{"WavesSystem5", 1}, {"WavesSystem3", 1}, {"WavesSystem6", 1}, {"WavesSystem4", 1}, {"WavesSystem", 1}}},
      {"Helli_Fire", with<Helli_Fire>(1), 4, {{"WavesSystem", 1}}},
      {"Helli_Parashot_Enemy", with<Helli_Parashot_Enemy>(5), 4,
       {{"WavesSystem1", 5}, {"WavesSystem5", 5}, {"WavesSystem", 5}, {"WavesSystem3", 5}, {"WavesSystem6", 5},
        {"WavesSystem7", 5}}},
      {"Helli_With_Enemies", with<Helli_With_Enemies>(2), 4,
       {{"WavesSystem1", 2}, {"WavesSystem5", 2}, {"WavesSystem", 2}, {"WavesSystem3", 2}, {"WavesSystem6", 2},
        {"WavesSystem7", 2}}},
  };
  for (const Case& c : cases) {
    // A fresh world for each row keeps one target's kills out of the next row's count.
    Range r;
    eng::GameObject& o = r.h.world().create(c.name);
    VelmontShooting::DamageManager& target = c.make(o);
    r.h.frames(1);
    // Counting from 1 stops one hit short of death: three hits for a row of 4, and none at all for
    // tankmovement's row of 1.
    for (int hit = 1; hit < c.hitsToDie; ++hit) target.ApplyDamage();
    EXPECT_FALSE(target.hasDied()) << c.name;
    EXPECT_TRUE(r.kills().empty()) << c.name;
    // The killing hit, then ten more on what remains, by message too.
    target.ApplyDamage();
    EXPECT_TRUE(target.hasDied()) << c.name;
    for (int more = 0; more < 5; ++more) target.ApplyDamage();
    for (int more = 0; more < 5; ++more) target.call("ApplyDamage", 50.0f);
    // Calling Death directly goes round the hit handling, so a once-only check made just in
    // ApplyDamage would show up here as a second report.
    target.Death();
    EXPECT_EQ(r.kills(), c.expected) << c.name;
    // Health has to read exactly 0 at the end, even where a step of 10 from 3 went below it and
    // although more hits followed the death.
    EXPECT_EQ(target.health, 0) << c.name;
  }
}

TEST(TargetDeath, a_hit_is_one_step_whatever_damage_it_carries) {
  Range r;
  JeepShot& jeep = r.h.world().create("Jeep").addComponent<JeepShot>();
  Tankfromheli& tank = r.h.world().create("Tank").addComponent<Tankfromheli>();
  r.h.frames(1);
  // The call by name passes 50 as the damage. A target that subtracted it would lose far more than
  // the single step expected below.
  jeep.call("ApplyDamage", 50.0f);
  tank.call("ApplyDamage", 50.0f);
  EXPECT_EQ(jeep.health, 99);
  EXPECT_EQ(tank.health, 90);
}

TEST(TargetDeath, a_carrier_that_dropped_its_soldiers_reports_none_and_one_that_may_not_die_yet_holds) {
  Range r;
  MiniTank& emptied = r.h.world().create("Mini Tank").addComponent<MiniTank>();
  emptied.enemiesDrop = true;
  Helli_With_Enemies& early = r.h.world().create("Heli").addComponent<Helli_With_Enemies>();
  early.canbeDestroyedNow = false;
  eng::GameObject& truckObject = r.h.world().create("Truck");
  truckObject.addComponent<Jeep>();
  JeepShot1& truck = truckObject.addComponent<JeepShot1>();
  truck.canbeDestroyedNow = false;
  // With no health left the next hit decides, so only the flags set above settle who dies and who
  // reports.
  emptied.health = early.health = truck.health = 0;
  r.h.frames(1);
  // Hovering at its drop (its start leaves it destroyable).
  early.canbeDestroyedNow = false;
  emptied.ApplyDamage();
  early.ApplyDamage();
  truck.ApplyDamage();
  EXPECT_TRUE(emptied.hasDied());
  EXPECT_FALSE(early.hasDied());
  EXPECT_FALSE(truck.hasDied());
  EXPECT_TRUE(r.kills().empty());
  // The truck may be destroyed 5 s after it is told it soon may.
  truck.call("destructionEnablingWithdelay");
  // 4.9 s and then 5.1 s lie on either side of the 5 s wait. The hit refused at 4.9 s must not use
  // up the death, since the next one still has to kill the truck.
  r.h.seconds(4.9);
  truck.ApplyDamage();
  EXPECT_FALSE(truck.hasDied());
  r.h.seconds(0.2);
  truck.ApplyDamage();
  EXPECT_TRUE(truck.hasDied());
  // Nothing in this test sets the number on board, so the 6 is what a newly added Jeep reports.
  EXPECT_EQ(r.kills(), (Kills{{"WavesSystem", 6}}));
}

TEST(TargetDeath, a_dead_tank_from_a_helicopter_hands_its_hit_marker_to_the_directors_it_reports_to) {
  Range r;
  Tankfromheli& tank = r.h.world().create("Tank").addComponent<Tankfromheli>();
  eng::GameObject& marker = r.h.world().create("Tank Marker");
  tank.crosshair = &marker;
  tank.health = 0;
  r.h.frames(1);
  tank.DamageReaction();
  // Every director is checked, not just the four listed ones, so a marker handed to one of the
  // other three also fails.
  for (const CountingDirector* d : r.directors) {
    const bool listed = d->name == "WavesSystem3" || d->name == "WavesSystem1" || d->name == "WavesSystem" ||
                        d->name == "WavesSystem6";
    EXPECT_EQ(d->marker, listed ? &marker : nullptr) << d->name;
  }
}

TEST(TargetDeath, a_barrel_blows_once_0_9_s_after_its_first_hit_and_fells_the_soldiers_in_its_range) {
  boss_test::BossLevel level(0);
  eng::World& w = level.h.world();
  BarelExplosed& barrel = w.create("Barrel").addComponent<BarelExplosed>();
  // The barrel stays at the origin, so the soldier at x = 3 is inside the range of 5 and the one
  // at x = 8 is outside it.
  barrel.range = 5.0f;
  auto soldierAt = [&w](float x) {
    eng::GameObject& o = w.create("Soldier");
    o.tag = "Enemy";
    o.transform().setPosition({x, 0, 0});
    return &o.addComponent<AiControllor>();
  };
  AiControllor* near = soldierAt(3.0f);
  AiControllor* far = soldierAt(8.0f);
  level.h.frames(1);
  barrel.ApplyDamage();
  barrel.ApplyDamage();
  EXPECT_EQ(barrel.health, 92);
  // 0.85 s and then 0.95 s after the hits lie on either side of the 0.9 s delay.
  level.h.seconds(0.85);
  EXPECT_FALSE(barrel.hasDied());
  level.h.seconds(0.1);
  EXPECT_TRUE(barrel.hasDied());
  EXPECT_TRUE(near->isDied);
  EXPECT_FALSE(far->isDied);
  // One death is counted: the near soldier's. The barrel itself adds nothing to this number.
  EXPECT_EQ(level.director->DeathCount, 1);
}

}  // namespace
