// The ship that lands its boat soldiers, and the deaths of the props that
// report no kills: the ship and the barrier go at the hit that empties
// their health; the scene scripts that move objects between parents.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/boss/props/BarrierDistroy.h"
#include "game/boss/props/SceneScripts.h"
#include "game/boss/props/ShipTimeDelay.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/devtools/waitAndDestroy.h"
#include "tests/game/boss/BossFixture.h"
#include "tests/support/SimHarness.h"

namespace {

using boss_test::BossLevel;

// Plays boss props and scene scripts through simulated time and checks what they release, destroy
// or move. The ship and barrier tests use a BossLevel, whose director must count no deaths when a
// prop is lost, and strike by calling ApplyDamage directly. The boat and parenting tests need only
// the plain harness. A frame runs after each scene is built so that its scripts can start, and
// delays are checked by running further frames.
TEST(ShipTimeDelay, a_ship_with_four_boat_soldiers_releases_them_half_a_second_apart_from_its_stop) {
  BossLevel level(0);
  eng::World& w = level.h.world();
  eng::GameObject& ship = w.create("Ship");
  ShipTimeDelay& boat = ship.addComponent<ShipTimeDelay>();
  std::vector<AiControllor*> soldiers;
  for (int i = 0; i < 4; ++i) {
    eng::GameObject& o = w.create("Boat Soldier", &ship.transform());
    o.tag = "Enemy";
    AiControllor& s = o.addComponent<AiControllor>();
    s.Enemyinboat = true;
    // Switched off and marked as aboard. A release has to undo both, which the loop checks in the
    // frame it first sees the soldier enabled.
    s.setEnabled(false);
    boat.Enemies.emplace_back(&s);
    soldiers.push_back(&s);
  }
  level.h.frames(1);
  const float stop = eng::Time::time();
  boat.call("boatstop");
  // -1 marks a soldier not yet released, so only the first frame that finds him enabled is
  // recorded.
  std::vector<float> left(4, -1.0f);
  for (int frame = 0; frame < 200; ++frame) {
    level.h.frames(1);
    for (size_t i = 0; i < soldiers.size(); ++i)
      if (left[i] < 0 && soldiers[i]->enabled()) {
        left[i] = eng::Time::time() - stop;
        EXPECT_FALSE(soldiers[i]->Enemyinboat);
      }
  }
  // Releases are due at 0.5, 1.0, 1.5 and 2.0 s in list order. The tolerance of 0.02 s is slightly
  // more than one frame at 60 a second.
  for (size_t i = 0; i < left.size(); ++i) EXPECT_NEAR(left[i], 0.5f * static_cast<float>(i + 1), 0.02f) << i;
}

TEST(ShipTimeDelay, sinks_at_the_hit_that_empties_its_health_and_reports_no_kills) {
  BossLevel level(0);
  eng::World& w = level.h.world();
  eng::GameObject& o = w.create("Ship");
  ShipTimeDelay& ship = o.addComponent<ShipTimeDelay>();
  eng::GameObject& model = w.create("Ship Model", &o.transform());
  ship.Ship = &model;
  level.h.frames(1);
  // Nine hits leave the ship afloat and the tenth empties its health. The hit after that must not
  // take the health below 0.
  for (int hit = 0; hit < 9; ++hit) ship.ApplyDamage();
  EXPECT_FALSE(ship.hasDied());
  EXPECT_TRUE(model.activeSelf());
  ship.ApplyDamage();
  EXPECT_TRUE(ship.hasDied());
  EXPECT_FALSE(model.activeSelf());
  EXPECT_EQ(boss_test::logCount("Heli Hit"), 10);
  ship.ApplyDamage();
  EXPECT_EQ(ship.health, 0);
  EXPECT_EQ(level.director->DeathCount, 0);
}

TEST(BarrierDistroy, breaks_at_the_hit_that_empties_its_health_leaving_its_pieces_for_3_s) {
  BossLevel level(0);
  eng::World& w = level.h.world();
  w.defineTemplate("Barrier Pieces", [](eng::World& world) -> eng::GameObject& {
    eng::GameObject& o = world.create("Barrier Pieces");
    o.setActive(false);
    return o;
  });
  eng::GameObject& o = w.create("Barrier");
  BarrierDistroy& barrier = o.addComponent<BarrierDistroy>();
  // With 12 health two hits leave the barrier standing and the third breaks it, so one hit takes
  // at least 4 and less than 6.
  barrier.health = 12;
  barrier.Barrier = &w.create("Intact Barrier", &o.transform());
  eng::Transform& spawn = w.create("Pieces Point").transform();
  // Away from the barrier's own place, so the position check can tell the spawn point from the
  // barrier.
  spawn.setPosition({4, 0, 2});
  barrier.BarrierSpawn = &spawn;
  barrier.brokenBarrierPrefab = "Barrier Pieces";
  level.h.frames(1);
  barrier.ApplyDamage();
  barrier.ApplyDamage();
  EXPECT_FALSE(barrier.hasDied());
  EXPECT_EQ(boss_test::logCount("Barrier Hit"), 2);
  barrier.ApplyDamage();
  ASSERT_TRUE(barrier.hasDied());
  level.h.frames(1);
  EXPECT_EQ(level.count("Intact Barrier"), 0);
  ASSERT_EQ(level.count("Barrier Pieces"), 1);
  const eng::GameObject* pieces = w.find("Barrier Pieces");
  ASSERT_NE(pieces, nullptr);
  EXPECT_EQ(pieces->transform().position(), spawn.position());
  // Together with the frame before, this stays just short of the 3 s. The next 0.2 s go past it.
  level.h.seconds(2.9);
  EXPECT_EQ(level.count("Barrier Pieces"), 1);
  level.h.seconds(0.2);
  EXPECT_EQ(level.count("Barrier Pieces"), 0);
  barrier.ApplyDamage();
  EXPECT_EQ(barrier.health, 0);
  EXPECT_EQ(level.director->DeathCount, 0);
}

TEST(BoatEnemies, a_leaving_boat_hides_its_soldiers_and_starts_the_scene_s_remover) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  eng::GameObject& remover = w.create("Boat Remover");
  waitAndDestroy& timer = remover.addComponent<waitAndDestroy>();
  timer.waitTime = 1.0f;
  // Off until the boat starts it, so its one second cannot begin early.
  timer.setEnabled(false);
  eng::GameObject& crew = w.create("Crew");
  // The boat is given only its crew and no link to the timer, so it has to find the remover in the
  // scene itself.
  w.create("Boat").addComponent<BoatEnemies>().Enemies = &crew;
  h.frames(1);
  EXPECT_FALSE(crew.activeSelf());
  EXPECT_TRUE(timer.enabled());
  h.seconds(1.1);
  EXPECT_EQ(boss_test::countNamed(w, "Boat Remover"), 0);
}

TEST(SceneScripts, detaching_makes_a_root_object_and_RemoveParant_destroys_the_former_parent) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  // Built switched off, as a template is: the scripts wait to be switched on.
  eng::GameObject& scene = w.create("Scene");
  scene.setActive(false);
  eng::GameObject& carrier = w.create("Carrier", &scene.transform());
  carrier.transform().setPosition({5, 10, 0});
  eng::GameObject& cargo = w.create("Cargo", &carrier.transform());
  cargo.transform().setLocalPosition({0, -2, 0});
  detachParant& detach = cargo.addComponent<detachParant>();
  detach.setEnabled(false);
  eng::GameObject& holder = w.create("Holder", &scene.transform());
  eng::GameObject& inner = w.create("Inner", &holder.transform());
  RemoveParant& remove = inner.addComponent<RemoveParant>();
  remove.setEnabled(false);
  scene.setActive(true);
  // The scene is now on while both scripts are still off, so the cargo keeping its parent shows
  // that only enabling the script detaches it.
  h.frames(1);
  EXPECT_EQ(cargo.transform().parent(), &carrier.transform());
  detach.setEnabled(true);
  remove.setEnabled(true);
  h.frames(1);
  EXPECT_EQ(cargo.transform().parent(), nullptr);
  // Detaching keeps the world position: the carrier at (5, 10, 0) plus the offset (0, -2, 0) gives
  // (5, 8, 0). Keeping the local value instead would drop the cargo at (0, -2, 0).
  EXPECT_EQ(cargo.transform().position(), eng::Vec3(5, 8, 0));
  EXPECT_EQ(inner.transform().parent(), nullptr);
  EXPECT_EQ(remove.EmptyObj.get(), nullptr);
  // The inner object has to leave before the holder is destroyed, since children go with their
  // parent. One Inner left and no Holder shows that order.
  EXPECT_EQ(boss_test::countNamed(w, "Holder"), 0);
  EXPECT_EQ(boss_test::countNamed(w, "Inner"), 1);
}

}  // namespace
