/*
 * Sets off a barrel with a fatal hit and measures what the blast does to crates, the player and
 * loose bodies around it. Each blast follows the hit after a short delay, so the tests run the
 * clock before they read any result. Damage falls off in a straight line from 200 at the centre to
 * 0 at 7 m, and walls may block it depending on hightRange. Afterwards the barrel is destroyed
 * when its sound ends, or goes back to the pool if it came from there.
 */
#include "game/player/props/ExplosiveObject.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/props/BreakableObject.h"
#include "game/player/body/FPSPlayer.h"
#include "tests/game/player/weapons/FiringRangeFixture.h"

using range_test::Range;

namespace {

// A barrel far from the player (x 40), its blast reaching along +x.
constexpr eng::Vec3 kBarrel{40, 1, 0};

// Radius, damage and hit points are left at the component's defaults, on which the distances and
// amounts in these tests rest.
ExplosiveObject& barrel(Range& r, eng::Vec3 at = kBarrel) {
  eng::GameObject& o = r.prop("Barrel", at);
  eng::AudioSource& boom = o.addComponent<eng::AudioSource>();
  boom.playOnAwake = false;
  boom.setClip(eng::AudioClip("barrel blast", 1.0f));
  return o.addComponent<ExplosiveObject>();
}

// A sturdy crate that records the blast damage it takes.
BreakableObject& crate(Range& r, eng::Vec3 at) {
  eng::GameObject& o = r.prop("Crate", at, 0, {0.3f, 0.3f, 0.3f});
  BreakableObject& b = o.addComponent<BreakableObject>();
  b.hitPoints = 1000.0f;
  return b;
}

// The 1000 must match the hit points given in crate(). It is well above the blast's 200, so a
// crate survives and the whole loss can be read from it.
float taken(const BreakableObject& b) { return 1000.0f - b.hitPoints; }

}  // namespace

TEST(ExplosiveObject, the_blast_deals_200_at_the_centre_100_at_3_5_m_and_nothing_at_7_m) {
  Range r;
  r.building.emplace(r.world);
  ExplosiveObject& bomb = barrel(r);
  BreakableObject& atCentre = crate(r, kBarrel);
  BreakableObject& halfway = crate(r, kBarrel + eng::Vec3(0, 0, 3.5f));
  BreakableObject& atEdge = crate(r, kBarrel + eng::Vec3(0, 0, 7.0f));
  r.building.reset();
  r.h.frames(1);

  bomb.ApplyDamage(150.0f);
  // The delay lies between the two readings: nothing has been dealt at 0.1 s, and everything has
  // at 0.25 s. At 3.5 m the share is 1 - 3.5 / 7 = 0.5, hence 100.
  r.h.seconds(0.1);
  EXPECT_FLOAT_EQ(taken(halfway), 0.0f) << "the blast comes damageDelay after the fatal hit";
  r.h.seconds(0.15);
  EXPECT_FLOAT_EQ(taken(atCentre), 200.0f);
  EXPECT_NEAR(taken(halfway), 100.0f, 1e-3f);
  EXPECT_FLOAT_EQ(taken(atEdge), 0.0f);
}

TEST(ExplosiveObject, the_player_close_enough_loses_exactly_one_point) {
  Range r;
  r.building.emplace(r.world);
  // The player's blast receiver, on layer 12.
  eng::GameObject& receiver = r.world.create("Blast Receiver", &r.bodyObject->transform());
  // The blast finds the player through this trigger sphere and its layer. It is a child of the
  // player's body, so the hit can be passed on from there.
  receiver.setLayer(12);
  eng::SphereCollider& sphere = receiver.addComponent<eng::SphereCollider>();
  sphere.setRadius(0.5f);
  sphere.setTrigger(true);
  ExplosiveObject& bomb = barrel(r, {0, 1, 2});
  r.building.reset();
  r.h.frames(1);
  const float before = r.player->hitPoints;

  bomb.ApplyDamage(100.0f);
  r.h.seconds(0.3);
  // At 2 m the fall-off would give a crate about 143 points (200 x 5 / 7). The player loses a flat
  // 1 instead.
  EXPECT_FLOAT_EQ(r.player->hitPoints, before - 1.0f);
}

TEST(ExplosiveObject, a_weak_edge_of_a_high_range_blast_looks_along_its_own_line_of_sight) {
  // At 6.98 m the blast deals less than 1: the high-range path then needs a
  // clear line, which it casts itself.
  Range r;
  r.building.emplace(r.world);
  ExplosiveObject& bomb = barrel(r);
  // Both crates are equally far from the barrel, one on each side, so the wall is the only
  // difference between them. The open one takes 200 x (1 - 6.98 / 7), about 0.57.
  BreakableObject& open = crate(r, kBarrel + eng::Vec3(0, 0, 6.98f));
  BreakableObject& hidden = crate(r, kBarrel + eng::Vec3(0, 0, -6.98f));
  r.prop("Wall", kBarrel + eng::Vec3(0, 0, -5.0f), 0, {3, 3, 0.2f});
  r.building.reset();
  r.h.frames(1);

  bomb.ApplyDamage(100.0f);
  r.h.seconds(0.3);
  EXPECT_NEAR(taken(open), 200.0f * (1.0f - 6.98f / 7.0f), 1e-2f);
  EXPECT_FLOAT_EQ(taken(hidden), 0.0f);
}

TEST(ExplosiveObject, without_high_range_a_wall_shields_what_lies_behind_it) {
  Range r;
  r.building.emplace(r.world);
  ExplosiveObject& bomb = barrel(r);
  // With the flag off, sight counts at full strength too: both crates lie at 3.5 m, where 100
  // points are due, and the one behind the wall takes none.
  bomb.hightRange = false;
  BreakableObject& open = crate(r, kBarrel + eng::Vec3(0, 0, 3.5f));
  BreakableObject& hidden = crate(r, kBarrel + eng::Vec3(0, 0, -3.5f));
  r.prop("Wall", kBarrel + eng::Vec3(0, 0, -2.0f), 0, {3, 3, 0.2f});
  r.building.reset();
  r.h.frames(1);

  bomb.ApplyDamage(100.0f);
  r.h.seconds(0.3);
  EXPECT_NEAR(taken(open), 100.0f, 1e-3f);
  EXPECT_FLOAT_EQ(taken(hidden), 0.0f);
}

TEST(ExplosiveObject, bodies_are_thrown_away_and_the_barrel_goes_once_its_sound_has_played) {
  Range r;
  r.building.emplace(r.world);
  ExplosiveObject& bomb = barrel(r);
  // The can stands 2 m along +x from the barrel, so being thrown away from the blast shows as a
  // positive x velocity.
  eng::GameObject& can = r.prop("Can", kBarrel + eng::Vec3(2, -0.3f, 0), 0, {0.3f, 0.3f, 0.3f});
  eng::Rigidbody& body = can.addComponent<eng::Rigidbody>();
  r.building.reset();
  eng::Handle<eng::GameObject> left = &bomb.gameObject();
  r.h.frames(1);

  bomb.ApplyDamage(100.0f);
  bomb.ApplyDamage(100.0f);  // a second fatal hit starts no second blast
  r.h.seconds(0.3);
  EXPECT_GT(body.velocity().x, 1.0f);
  EXPECT_TRUE(bomb.audioPlayed);
  ASSERT_TRUE(left);
  // The clip lasts 1 s and starts with the blast. The barrel is therefore still there 0.8 s after
  // the hit and gone by 1.8 s.
  r.h.seconds(0.5);
  EXPECT_TRUE(left) << "its blast sound still plays";
  r.h.seconds(1.0);
  EXPECT_FALSE(left) << "destroyed once the sound has played";
}

TEST(ExplosiveObject, a_pooled_copy_is_reset_and_handed_back_to_the_pool) {
  Range r(8, {MultiDimensionalPool{"Test Pooled Barrel", 1, 0, false, {}}});
  r.world.defineTemplate("Test Pooled Barrel", [](eng::World& w) -> eng::GameObject& {
    eng::GameObject& o = w.create("Pooled Barrel");
    o.addComponent<eng::BoxCollider>();
    // The index must be the one passed to SpawnPooledObj, as the barrel uses it to hand itself
    // back to the right pool.
    o.addComponent<ExplosiveObject>().objectPoolIndex = 1;
    return o;
  });
  r.h.frames(1);
  eng::GameObject* copy = r.pool->SpawnPooledObj(1, kBarrel, eng::kIdentity);
  ASSERT_NE(copy, nullptr);
  r.h.frames(1);
  ExplosiveObject& bomb = *copy->getComponent<ExplosiveObject>();
  bomb.ApplyDamage(500.0f);
  r.h.seconds(0.5);

  // A used copy must look new: switched off, under the pool again, with 100 hit points and
  // detonated cleared. Without that reset the next spawn, which returns this same object, could
  // not explode again. Its collider must be on again as well.
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->transform().parent(), &r.pool->transform());
  EXPECT_FLOAT_EQ(bomb.hitPoints, 100.0f);
  EXPECT_FALSE(bomb.detonated);
  EXPECT_EQ(r.pool->SpawnPooledObj(1, kBarrel, eng::kIdentity), copy) << "ready for the next throw";
  EXPECT_TRUE(copy->getComponent<eng::Collider>()->enabled());
}
