/*
 * Sets off mines in two ways: a hit makes one explode at once and silently, while stepping on a
 * radius mine gives a beep first and the blast after a delay. Crates and the player show the
 * damage, which is a flat 200 within reach. A last test covers a mine that its spawn chance
 * removes at the start.
 */
#include "game/player/props/MineExplosion.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/player/props/BreakableObject.h"
#include "game/player/body/FPSPlayer.h"
#include "tests/game/player/weapons/FiringRangeFixture.h"

using range_test::Range;

namespace {

MineExplosion& mine(Range& r, eng::Vec3 at, bool radiusMine) {
  eng::GameObject& o = r.prop("Mine", at, 0, {0.3f, 0.1f, 0.3f});
  o.addComponent<eng::AudioSource>().playOnAwake = false;
  MineExplosion& m = o.addComponent<MineExplosion>();
  m.beepFx = eng::AudioClip("mine beep", 0.1f);
  m.explosionFX = eng::AudioClip("mine blast", 0.5f);
  m.isRadiusCollider = radiusMine;
  // A radius mine gets a trigger sphere besides its solid box. The sphere senses the player, and
  // its radius of 1 m replaces the mine's own radius setting.
  if (radiusMine) {
    eng::SphereCollider& sphere = o.addComponent<eng::SphereCollider>();
    sphere.setRadius(1.0f);
    sphere.setTrigger(true);
  }
  return m;
}

BreakableObject& crate(Range& r, eng::Vec3 at) {
  eng::GameObject& o = r.prop("Crate", at, 0, {0.3f, 0.3f, 0.3f});
  BreakableObject& b = o.addComponent<BreakableObject>();
  b.hitPoints = 1000.0f;
  return b;
}

}  // namespace

// The reach is 1.5 x 2 = 3 m. The crate 2.5 m away takes the full 200, although it lies beyond the
// plain radius, and the one at 3.5 m takes nothing.
TEST(MineExplosion, a_hit_sets_it_off_at_once_with_full_damage_within_one_and_a_half_radius) {
  Range r;
  r.building.emplace(r.world);
  MineExplosion& m = mine(r, {30, 0.3f, 0}, false);
  m.radius = 2.0f;
  BreakableObject& near = crate(r, {32.5f, 0.3f, 0});
  BreakableObject& far = crate(r, {33.5f, 0.3f, 0});
  r.building.reset();
  r.h.frames(2);
  EXPECT_TRUE(m.inPosition) << "settled on the floor";

  m.ApplyDamage(1.0f);
  r.h.frames(1);
  EXPECT_FLOAT_EQ(near.hitPoints, 800.0f) << "no fall-off";
  EXPECT_FLOAT_EQ(far.hitPoints, 1000.0f);
  EXPECT_EQ(r.world.system<eng::AudioSystem>().timesPlayed("mine beep"), 0);
  m.ApplyDamage(1.0f);
  EXPECT_FLOAT_EQ(near.hitPoints, 800.0f) << "once";
}

TEST(MineExplosion, stepping_on_a_radius_mine_beeps_then_blasts_the_player) {
  Range r;
  r.building.emplace(r.world);
  // The mine lies 0.5 m in front of the player, inside its own 1 m sphere, so it is triggered in
  // the first frames without any movement.
  MineExplosion& m = mine(r, {0, 0.3f, 0.5f}, true);
  r.building.reset();
  // 500 points leave the player alive after the blast, so the loss of exactly 200 can be read.
  r.player->hitPoints = 500.0f;
  r.h.frames(3);
  ASSERT_TRUE(m.triggered);
  EXPECT_FLOAT_EQ(m.radius, 1.0f) << "taken from its sphere";
  EXPECT_EQ(r.world.system<eng::AudioSystem>().timesPlayed("mine beep"), 1);
  EXPECT_FLOAT_EQ(r.player->hitPoints, 500.0f) << "damageDelay after the beep";
  r.h.seconds(0.3);
  EXPECT_FLOAT_EQ(r.player->hitPoints, 300.0f);
}

TEST(MineExplosion, with_no_spawn_chance_the_mine_is_not_there) {
  Range r;
  r.building.emplace(r.world);
  MineExplosion& m = mine(r, {30, 0.3f, 0}, false);
  // With a chance of 0 no random draw can keep the mine, so the outcome is certain. The object is
  // switched off and not destroyed, so m stays valid.
  m.randomSpawnChance = 0.0f;
  r.building.reset();
  r.h.frames(2);
  EXPECT_FALSE(m.gameObject().activeSelf());
}
