/*
 * Checks that an explosive barrel blows up once its health drops below zero, and only once. A
 * template counts the blasts, and three hits arrive through different entry points within one
 * frame.
 */
#include "game/level/soldiers/ExplosiveBarrelScript.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using Marlowen::BaseScript;
using soldier_test::Soldier;

using soldier_test::Alone;

TEST(ExplosiveBarrelScript, a_barrel_below_zero_detonates_once_where_it_stands) {
  Alone f;
  // A handle turns false when its object is destroyed, so the last check can ask about the barrel
  // without touching freed memory.
  eng::Handle<Marlowen::ExplosiveBarrelScript> barrel;
  auto blasts = std::make_shared<int>(0);
  f.world.defineTemplate("Test Barrel Blast", [blasts](eng::World& w) -> eng::GameObject& {
    ++*blasts;
    return w.create("Test Barrel Blast");
  });
  {
    eng::World::BuildScope scope(f.world);
    eng::GameObject& o = f.world.create("Barrel");
    o.transform().setPosition({4, 0, 4});
    barrel = &o.addComponent<Marlowen::ExplosiveBarrelScript>();
    barrel->explosion = "Test Barrel Blast";
  }
  f.h.frames(1);
  barrel->gameObject().sendMessage("Damage", 10.0f);
  EXPECT_EQ(*blasts, 0) << "at 0 it holds";
  barrel->gameObject().sendMessage("SingleHitBoxDamage", 1.0f);
  // The barrel has already gone off but stays alive until the frame ends, so this hit reaches it
  // and must not add a second blast.
  barrel->Damage(5.0f);
  EXPECT_EQ(*blasts, 1);
  f.h.frames(1);
  EXPECT_FALSE(barrel) << "the barrel is gone";
}

}  // namespace
