/*
 * Checks how a hit or a shot is shown: impact particles and sounds, bullet marks, and tracers or
 * their underwater bubbles. Each test builds a Range for a device tier, sets up what it needs,
 * runs a frame and then calls the effects component directly, so no gun has to fire. Results are
 * read back from impactObj, refToSelectedBulletMark, the particle systems and the audio system.
 * The mark tests also depend on useMarks to tie the template, the pool slot and the mark lists
 * together.
 */
#include "game/player/weapons/WeaponEffects.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/weapons/FadeOutDecals.h"
#include "tests/game/player/weapons/FiringRangeFixture.h"

using range_test::Range;

namespace {

// The template and the pool slot must share this name, since the slot refers to its prefab by name
// alone.
constexpr const char* kMark = "Test Bullet Mark";

// A bullet mark: the pooled holder with the mark below it.
void defineMark(eng::World& w) {
  w.defineTemplate(kMark, [](eng::World& world) -> eng::GameObject& {
    eng::GameObject& holder = world.create("Mark Holder");
    eng::GameObject& mark = world.create("Mark", &holder.transform());
    // parentObj points back at the holder, which is the object the template returns and so the one
    // the pool handles.
    mark.addComponent<FadeOutDecals>().parentObj = &holder;
    return holder;
  });
}

std::vector<MultiDimensionalPool> markSlot() { return {MultiDimensionalPool{kMark, 4, 0, false, {}}}; }

// Index 1 is where the slot passed to Range ends up in the pool's objRegistry. That slot names the
// template before it is defined, so the tests call this ahead of their first frame.
void useMarks(Range& r) {
  defineMark(r.world);
  r.effects->stoneMarksID = {1};
  r.effects->dirtMarksID = {1};
}

}  // namespace

TEST(WeaponEffects, a_tier_6_device_draws_no_impact_in_the_classic_mode_but_does_in_the_sniper_mode) {
  Range r(6);
  eng::GameObject& wall = r.prop("Wall", {0, 1, 5});
  wall.tag = "Stone";
  r.effects->stoneImpactSounds = {eng::AudioClip("stone hit", 0.2f)};
  r.h.frames(1);
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(r.effects->ImpactEffects(wall.getComponent<eng::Collider>(), {0, 1, 4.5f}, false, false, {0, 0, -1}));
  EXPECT_EQ(r.particles(r.stoneImpact), 0);
  EXPECT_EQ(r.world.system<eng::AudioSystem>().timesPlayed("stone hit"), 0);

  // Only the mode changes here; range, wall and tier stay the same, so the different outcome below
  // comes from the mode alone.
  LevelSelectionHandlerV2::modeSelected = 3;
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(r.effects->ImpactEffects(wall.getComponent<eng::Collider>(), {0, 1, 4.5f}, false, false, {0, 0, -1}));
  EXPECT_EQ(r.particles(r.stoneImpact), 12);
  // At one in four, twelve impacts give about three sounds. The checks ask only for more than none
  // and fewer than twelve, while the particles must appear all twelve times.
  const int sounds = r.world.system<eng::AudioSystem>().timesPlayed("stone hit");
  EXPECT_GT(sounds, 0) << "one impact in four is heard";
  EXPECT_LT(sounds, 12);
}

TEST(WeaponEffects, the_surface_tag_picks_the_impact_and_turns_its_particles_along_the_normal) {
  Range r(7);
  eng::GameObject& stone = r.prop("Stone Wall", {0, 1, 5});
  stone.tag = "Stone";
  eng::GameObject& body = r.prop("Body", {2, 1, 5});
  body.tag = "Flesh";
  eng::GameObject& other = r.prop("Sign", {4, 1, 5});
  other.tag = "Neon";
  r.h.frames(1);

  r.effects->ImpactEffects(stone.getComponent<eng::Collider>(), {0, 1, 4.5f}, false, false, {0, 0, -1});
  EXPECT_EQ(r.effects->impactObj.get(), r.stoneImpact);
  EXPECT_FLOAT_EQ(r.stoneImpact->transform().position().z, 4.5f);
  // The newest particle is the one this impact emitted. With the normal at (0, 0, -1) its velocity
  // must have no sideways x and must not point into the wall along +z.
  const eng::Particle& p = r.stoneImpact->getComponent<eng::ParticleSystem>()->particles().back();
  EXPECT_NEAR(p.velocity.x, 0.0f, 1e-5f);
  EXPECT_LE(p.velocity.z, 0.0f) << "flies out of the surface";

  r.effects->ImpactEffects(body.getComponent<eng::Collider>(), {2, 1, 4.5f}, false, false, {0, 0, -1});
  EXPECT_EQ(r.effects->impactObj.get(), r.fleshImpact);
  r.effects->ImpactEffects(other.getComponent<eng::Collider>(), {4, 1, 4.5f}, false, false, {0, 0, -1});
  EXPECT_EQ(r.effects->impactObj.get(), r.metalImpact) << "any other tag";
}

TEST(WeaponEffects, bullet_marks_come_only_from_tier_9_and_never_on_flesh_or_layer_13) {
  // Tier 8 is the last tier below the limit. The wall is tagged as stone and marks are set up, so
  // the tier is what withholds the mark; the next test covers flesh and layer 13 at tier 9.
  Range weak(8, markSlot());
  useMarks(weak);
  eng::GameObject& wall = weak.prop("Wall", {0, 1, 5});
  wall.tag = "Stone";
  weak.h.frames(1);
  eng::RaycastHit hit = Range::hitOn(wall, {0, 1, 4.5f});
  weak.effects->BulletMarks(hit, false);
  EXPECT_EQ(weak.effects->refToSelectedBulletMark.get(), nullptr);
}

TEST(WeaponEffects, a_bullet_mark_sticks_to_the_surface_and_goes_back_to_the_pool_20_s_later) {
  Range r(9, markSlot());
  useMarks(r);
  eng::GameObject& wall = r.prop("Wall", {0, 1, 5});
  wall.tag = "Stone";
  eng::GameObject& body = r.prop("Body", {3, 1, 5});
  body.tag = "Flesh";
  eng::GameObject& npc = r.prop("Character Zone", {6, 1, 5}, 13);
  r.h.frames(1);

  // The two refused surfaces come before the wall, while refToSelectedBulletMark is still null.
  // After a successful mark a null check could no longer tell that they were refused.
  r.effects->BulletMarks(Range::hitOn(body, {3, 1, 4.5f}), false);
  r.effects->BulletMarks(Range::hitOn(npc, {6, 1, 4.5f}), false);
  EXPECT_EQ(r.effects->refToSelectedBulletMark.get(), nullptr);

  eng::RaycastHit hit = Range::hitOn(wall, {0, 1, 4.5f});
  r.effects->BulletMarks(hit, false);
  eng::GameObject* mark = r.effects->refToSelectedBulletMark.get();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->transform().parent(), &wall.transform());
  // The hit is at z = 4.5 and the mark is lifted towards the shooter: 4.5 - 0.025 = 4.475.
  EXPECT_NEAR(mark->transform().position().z, 4.475f, 1e-4f) << "0.025 off the surface";
  // 19.5 s is just short of the 20 s lifetime; one more second makes 20.5 s, by when the mark must
  // be inactive and back under the pool.
  r.h.seconds(19.5);
  EXPECT_TRUE(mark->activeSelf());
  r.h.seconds(1.0);
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_EQ(mark->transform().parent(), &r.pool->transform());
}

TEST(WeaponEffects, marks_stuck_to_an_object_that_goes_away_are_given_back_first) {
  Range r(9, markSlot());
  useMarks(r);
  eng::GameObject& crate = r.prop("Crate", {0, 1, 5});
  r.h.frames(1);
  r.effects->BulletMarks(Range::hitOn(crate, {0, 1, 4.5f}), false);
  // A handle, not a raw pointer, so the test can tell whether the mark still exists after the
  // crate is destroyed.
  eng::Handle<eng::GameObject> mark = r.effects->refToSelectedBulletMark;
  ASSERT_TRUE(mark);
  // Must run before the destroy: the mark hangs below the crate's transform and would go away with
  // it, costing the pool a copy.
  FadeOutDecals::ReturnStuckDecals(crate);
  r.world.destroy(&crate);
  r.h.frames(1);
  ASSERT_TRUE(mark) << "the pooled mark outlives the crate";
  EXPECT_FALSE(mark->activeSelf());
}

TEST(WeaponEffects, a_tracer_particle_flies_along_the_shot_and_under_water_bubbles_come_instead) {
  Range r(8);
  r.building.emplace(r.world);
  eng::GameObject& tracers = r.world.create("Player Tracers");
  eng::ParticleSystem& ps = range_test::quietSystem(tracers);
  // World space keeps the emitted velocity in world axes, so the check below can compare its z
  // with the start speed of 300 directly.
  ps.simulationSpace = eng::ParticleSpace::World;
  ps.startSpeed = 300.0f;
  eng::GameObject& bubbles = r.world.create("Bubbles");
  range_test::quietSystem(bubbles);
  r.effects->playerTracerParticles = &ps;
  r.effects->bubbleParticles = bubbles.getComponent<eng::ParticleSystem>();
  r.building.reset();
  r.h.frames(1);

  // The tracer system is moved 2.0 along the direction from the origin, to z = 2. The next
  // argument, 1.0, is the distance used for the bubbles, which end up at z = 1.
  r.effects->BulletTracers({0, 0, 1}, {0, 1.5f, 0}, 2.0f, 1.0f, true);
  ASSERT_EQ(ps.particleCount(), 1);
  EXPECT_NEAR(ps.particles().back().velocity.z, 300.0f, 1e-3f);
  EXPECT_NEAR(tracers.transform().position().z, 2.0f, 1e-5f);

  r.walker->holdingBreath = true;
  r.effects->BulletTracers({0, 0, 1}, {0, 1.5f, 0}, 2.0f, 1.0f, true);
  // Still the one tracer from before: while holdingBreath is set the call emits a bubble and
  // leaves the tracer system alone.
  EXPECT_EQ(ps.particleCount(), 1);
  EXPECT_EQ(bubbles.getComponent<eng::ParticleSystem>()->particleCount(), 1);
  EXPECT_NEAR(bubbles.transform().position().z, 1.0f, 1e-5f);
}

TEST(WeaponEffects, with_no_mark_left_to_give_a_hit_leaves_no_mark_and_goes_on) {
  Range r(9, markSlot());
  useMarks(r);
  eng::GameObject& wall = r.prop("Wall", {0, 1, 5});
  wall.tag = "Stone";
  r.h.frames(1);
  // Destroys each pooled copy but keeps the slot, and the frame after it lets the destruction take
  // effect. BulletMarks then finds a valid slot with nothing usable in it.
  for (const auto& copy : r.pool->objRegistry[1].pooledObjs) r.world.destroy(copy.get());
  r.h.frames(1);
  r.effects->BulletMarks(Range::hitOn(wall, {0, 1, 4.5f}), false);
  EXPECT_EQ(r.effects->refToSelectedBulletMark.get(), nullptr);
  EXPECT_TRUE(r.effects->ImpactEffects(wall.getComponent<eng::Collider>(), {0, 1, 4.5f}, false, false, {0, 0, -1}))
      << "the impact still shows";
}
