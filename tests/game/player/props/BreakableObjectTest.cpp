/*
 * Breaks a bottle by calling ApplyDamage directly and checks what is left of it. In the ordinary
 * case it hides, bursts into particles and is destroyed when they are gone; in the sniper mode it
 * reports to the objective and is switched off instead. Both tests use the bottle built by
 * bottle(), with 30 hit points.
 */
#include "game/player/props/BreakableObject.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/game/player/weapons/FiringRangeFixture.h"

using range_test::Range;

namespace {

BreakableObject& bottle(Range& r, eng::GameObject** post = nullptr) {
  eng::GameObject& o = r.prop("Bottle", {0, 1, 5});
  o.addComponent<eng::MeshRenderer>();
  eng::AudioSource& crash = o.addComponent<eng::AudioSource>();
  crash.playOnAwake = false;
  crash.setClip(eng::AudioClip("glass break", 0.5f));
  // The order of the two children matters: breaking hides child 0, so the label must come before
  // the shards, whose particles still have to be seen.
  r.world.create("Label", &o.transform());
  eng::GameObject& shards = r.world.create("Shards", &o.transform());
  // The emission rate of 8 doubles as the size of the burst, and the lifetime of 0.5 s sets how
  // long the broken bottle stays.
  eng::ParticleSystem& ps = range_test::quietSystem(shards);
  ps.rateOverTime = 8.0f;
  ps.startLifetime = 0.5f;
  BreakableObject& b = o.addComponent<BreakableObject>();
  b.hitPoints = 30.0f;
  if (post) {
    *post = &r.world.create("Hidden Enemy");
    (*post)->setActive(false);
    b.postDamageEnemyOrParticle = *post;
  }
  return b;
}

}  // namespace

TEST(BreakableObject, it_breaks_after_its_hit_points_and_a_broken_one_does_nothing_more) {
  Range r;
  r.building.emplace(r.world);
  eng::GameObject* post = nullptr;
  BreakableObject& b = bottle(r, &post);
  r.building.reset();
  eng::Handle<eng::GameObject> obj = &b.gameObject();
  r.h.frames(1);

  b.ApplyDamage(10.0f);
  b.ApplyDamage(10.0f);
  EXPECT_TRUE(post->activeSelf()) << "switched on at the first hit";
  EXPECT_FALSE(b.broken);
  // The third hit brings 30 down to exactly 0, which already counts as broken.
  b.ApplyDamage(10.0f);
  EXPECT_TRUE(b.broken);
  EXPECT_FALSE(obj->getComponent<eng::MeshRenderer>()->enabled());
  EXPECT_FALSE(obj->getComponent<eng::BoxCollider>()->enabled());
  EXPECT_FALSE(obj->transform().child(0)->gameObject().activeSelf()) << "its first child hides";
  EXPECT_EQ(b.breakParticles->particleCount(), 8) << "one burst of the emission rate";
  b.ApplyDamage(10.0f);
  EXPECT_EQ(b.breakParticles->particleCount(), 8);
  EXPECT_EQ(r.world.system<eng::AudioSystem>().timesPlayed("glass break"), 1);

  // The particles live for 0.5 s, so the object is still there at 0.3 s and gone by 0.8 s.
  r.h.seconds(0.3);
  EXPECT_TRUE(obj) << "waits for its particles";
  r.h.seconds(0.5);
  EXPECT_FALSE(obj);
}

TEST(BreakableObject, in_the_sniper_mode_it_counts_for_the_objective_and_switches_off) {
  LevelSelectionHandlerV2::modeSelected = 3;
  Range r;
  r.building.emplace(r.world);
  BreakableObject& b = bottle(r);
  ObjectiveController& objective = r.world.create("Objective").addComponent<ObjectiveController>();
  ObjectiveController::instance = &objective;
  int kills = 0;
  // The objective is reached by the name of its method, so a counter registered under that name
  // shows that the bottle reported once.
  objective.method("updateEnemiesKilled", [&kills] { ++kills; });
  r.building.reset();
  r.h.frames(1);

  // 100 is more than the 30 hit points, so one hit is enough. The object is switched off but still
  // exists, so the reference b can be read afterwards.
  b.ApplyDamage(100.0f);
  EXPECT_EQ(kills, 1);
  EXPECT_TRUE(r.h.logged("cameraKilled"));
  EXPECT_FALSE(b.gameObject().activeSelf());
}
