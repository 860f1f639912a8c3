/*
 * Checks how the object pool fills its slots, hands copies out in turn, takes them back and
 * behaves when it has nothing to give, and how one-shot sounds draw on it. The tests work on slot
 * 1, which holds crates, because Range puts the sound objects in slot 0. Each test builds the
 * range, defines the template if it needs one, and runs a frame to fill the pool before it spawns
 * or recycles.
 */
#include "game/player/weapons/BrelObjectPool.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "game/player/weapons/PlayAudioAtPos.h"
#include "tests/game/player/weapons/FiringRangeFixture.h"

using range_test::Range;

namespace {

constexpr const char* kCrate = "Test Pooled Crate";

void defineCrate(eng::World& w) {
  w.defineTemplate(kCrate, [](eng::World& world) -> eng::GameObject& {
    eng::GameObject& o = world.create("Pooled Crate");
    o.addComponent<eng::BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
    return o;
  });
}

// The Range is returned as a temporary, so it is built directly in the caller's variable and never
// copied or moved. The pointers it keeps to its own world's objects therefore stay valid.
Range crateRange(int copies, bool ignorePlayer = false) {
  return Range(8, {MultiDimensionalPool{kCrate, copies, 0, ignorePlayer, {}}});
}

}  // namespace

TEST(BrelObjectPool, copies_are_made_switched_off_under_the_pool_and_come_out_ignoring_the_player) {
  Range r = crateRange(10, true);
  // The constructor only names the template; the pool looks it up in the first frame. Defining it
  // between the two is therefore early enough, and after frames(1) it would be too late.
  defineCrate(r.world);
  r.h.frames(1);
  const MultiDimensionalPool& slot = r.pool->objRegistry[1];
  ASSERT_EQ(slot.pooledObjs.size(), 10u);
  for (const auto& copy : slot.pooledObjs) {
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), &r.pool->transform());
  }
  EXPECT_EQ(BrelObjectPool::instance.get(), r.pool);
  eng::GameObject* out = r.pool->SpawnPooledObj(1, {1, 1, 1}, eng::kIdentity);
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(eng::Physics::getIgnoreCollision(*out->getComponent<eng::Collider>(), *r.capsule))
      << "a copy handed out never collides with the player";
}

TEST(BrelObjectPool, the_eleventh_spawn_of_ten_copies_reuses_the_first_moved_to_the_new_place) {
  Range r = crateRange(10);
  defineCrate(r.world);
  r.h.frames(1);
  std::vector<eng::GameObject*> handed;
  // The x position equals the number of the spawn, so a copy's place tells which call moved it
  // last.
  for (int i = 0; i < 11; ++i)
    handed.push_back(r.pool->SpawnPooledObj(1, {static_cast<float>(i), 0, 0}, eng::kIdentity));
  for (int i = 0; i < 10; ++i) {
    ASSERT_NE(handed[static_cast<size_t>(i)], nullptr);
    EXPECT_EQ(handed[static_cast<size_t>(i)], r.pool->objRegistry[1].pooledObjs[static_cast<size_t>(i)].get());
  }
  EXPECT_EQ(handed[10], handed[0]) << "the oldest copy is reused, in use or not";
  EXPECT_TRUE(handed[10]->activeSelf());
  EXPECT_FLOAT_EQ(handed[10]->transform().position().x, 10.0f);
  // The index wraps to 0 after the tenth spawn, and the eleventh takes copy 0 and leaves it at 1.
  EXPECT_EQ(r.pool->objRegistry[1].nextActive, 1);
}

TEST(BrelObjectPool, a_recycled_copy_goes_back_under_the_pool_switched_off_and_strangers_are_left_alone) {
  Range r = crateRange(2);
  defineCrate(r.world);
  r.h.frames(1);
  eng::GameObject* copy = r.pool->SpawnPooledObj(1, {3, 0, 0}, eng::kIdentity);
  eng::GameObject& holder = r.world.create("Holder");
  // Moves the copy away from the pool, as happens when something sticks to a target, so that the
  // recycle has a parent to restore.
  copy->transform().setParent(&holder.transform());
  eng::GameObject& stranger = r.world.create("Stranger");

  EXPECT_EQ(r.pool->RecyclePooledObj(1, copy), copy);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->transform().parent(), &r.pool->transform());
  EXPECT_EQ(r.pool->RecyclePooledObj(1, &stranger), nullptr);
  EXPECT_TRUE(stranger.activeSelf());
  // The copy belongs to slot 1. Recycling looks only among the copies of the slot it is given, so
  // a wrong index is refused even for a pooled object.
  EXPECT_EQ(r.pool->RecyclePooledObj(0, copy), nullptr) << "not a copy of slot 0";
}

TEST(BrelObjectPool, with_no_copy_to_give_the_pool_hands_out_nothing_and_callers_go_on) {
  Range r = crateRange(1);
  defineCrate(r.world);
  r.h.frames(1);
  EXPECT_EQ(r.pool->SpawnPooledObj(7, {0, 0, 0}, eng::kIdentity), nullptr);
  EXPECT_TRUE(r.h.logged("BrelObjectPool: no slot 7"));

  // A copy destroyed with something it was stuck to is not replaced.
  r.world.destroy(r.pool->objRegistry[1].pooledObjs[0].get());
  // With the sound objects gone too, PlayClipAt finds no copy in slot 0. It has to return null
  // without playing, which the count of 0 for "clink" confirms.
  for (const auto& sound : r.pool->objRegistry[0].pooledObjs) r.world.destroy(sound.get());
  r.h.frames(1);
  EXPECT_EQ(r.pool->SpawnPooledObj(1, {0, 0, 0}, eng::kIdentity), nullptr);
  EXPECT_EQ(PlayAudioAtPos::PlayClipAt(eng::AudioClip("clink", 0.2f), {0, 0, 0}, 1, 1, 1, 1, 500), nullptr);
  EXPECT_EQ(r.world.system<eng::AudioSystem>().timesPlayed("clink"), 0);
}

TEST(PlayAudioAtPos, a_one_shot_plays_at_the_place_and_its_object_switches_off_after_the_clip) {
  Range r;
  r.h.frames(1);
  eng::AudioSource* source =
      PlayAudioAtPos::PlayClipAt(eng::AudioClip("ricochet", 0.5f), {4, 1, 2}, 0.75f, 1.0f, 1.0f, 3.0f, 500.0f);
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume, 0.75f);
  EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
  EXPECT_FLOAT_EQ(source->minDistance, 3.0f);
  EXPECT_FLOAT_EQ(source->transform().position().x, 4.0f);
  // The clip lasts 0.5 s: at 0.4 s the object must still be on, and at 0.6 s it must be off.
  r.h.seconds(0.4);
  EXPECT_TRUE(source->gameObject().activeSelf());
  r.h.seconds(0.2);
  EXPECT_FALSE(source->gameObject().activeSelf());
}

TEST(BrelObjectPool, a_slot_with_an_unknown_template_stays_empty_with_a_warning) {
  Range r(8, {MultiDimensionalPool{"No Such Template", 3, 0, false, {}}});
  r.h.frames(1);
  EXPECT_TRUE(r.pool->objRegistry[1].pooledObjs.empty());
  EXPECT_TRUE(r.h.logged("BrelObjectPool: unknown template 'No Such Template'"));
  EXPECT_EQ(r.pool->SpawnPooledObj(1, {0, 0, 0}, eng::kIdentity), nullptr);
}
