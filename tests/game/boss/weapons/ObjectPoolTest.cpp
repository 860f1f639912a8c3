// The weapon system's pool and target finder.

#include "game/boss/weapons/ObjectPool.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/boss/weapons/FinderPool1.h"
#include "game/boss/weapons/WeaponSystem.h"
#include "tests/support/SimHarness.h"

namespace {

using namespace OstrevaneWeaponSystemTank;

// Everything is added during construction and no frame has run when it ends, so each test begins
// with a pool that has not started yet. The members depend on their order: the system object comes
// from the harness, and the pool and finder are added to that object.
struct PoolScene {
  eng::test::SimHarness h;
  eng::GameObject& system = h.world().create("Weapon System");
  ObjectPoolManager1& pool = system.addComponent<ObjectPoolManager1>();
  FinderPool1& finder = system.addComponent<FinderPool1>();

  PoolScene() {
    h.world().defineTemplate("Shell", [](eng::World& w) -> eng::GameObject& {
      eng::GameObject& o = w.create("Shell");
      // A scale other than one makes the scale check after reuse mean something: 2 has to come
      // back, not 1.
      o.transform().setLocalScale({2, 2, 2});
      o.addComponent<eng::SphereCollider>();
      o.addComponent<eng::Rigidbody>();
      o.addComponent<eng::TrailRenderer>().time = 0.5f;
      o.addComponent<ObjectPool1>();
      return o;
    });
    system.addComponent<WeaponSystemManager1>();
  }
};

TEST(ObjectPool, a_spawn_before_the_pool_starts_returns_nothing) {
  PoolScene s;
  EXPECT_EQ(s.pool.Instantiate("Shell", {0, 0, 0}, eng::kIdentity), nullptr);
  EXPECT_EQ(WeaponSystem::spawn("Shell", {0, 0, 0}, eng::kIdentity, 1.0f), nullptr);
  // One frame is enough to start the pool; the same request that gave null above now gives an
  // object.
  s.h.frames(1);
  EXPECT_NE(s.pool.Instantiate("Shell", {0, 0, 0}, eng::kIdentity), nullptr);
}

TEST(ObjectPool, objects_in_use_make_new_ones_and_returned_ones_are_reused_in_creation_order) {
  PoolScene s;
  s.h.frames(1);
  eng::GameObject* a = s.pool.Instantiate("Shell", {1, 0, 0}, eng::kIdentity);
  eng::GameObject* b = s.pool.Instantiate("Shell", {2, 0, 0}, eng::kIdentity);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(s.pool.usedObject->size(), 2u);
  // They go back in the order b, a but are handed out again as a, b. Creation order decides, not
  // the order of return.
  b->getComponent<ObjectPool1>()->OnDestroyed();
  a->getComponent<ObjectPool1>()->OnDestroyed();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(s.pool.Instantiate("Shell", {3, 0, 0}, eng::kIdentity), a);
  EXPECT_EQ(s.pool.Instantiate("Shell", {4, 0, 0}, eng::kIdentity), b);
  EXPECT_EQ(s.pool.usedObject->size(), 2u) << "the pool grows only while all are in use";
}

TEST(ObjectPool, a_reused_object_comes_back_at_the_pose_with_its_scale_still_and_a_fresh_trail) {
  PoolScene s;
  s.h.frames(1);
  eng::GameObject* a = s.pool.Instantiate("Shell", {1, 0, 0}, eng::kIdentity);
  ASSERT_TRUE(a);
  // Scale and velocity are spoiled before the return, so the checks below can tell a real reset
  // from values that were never touched.
  a->transform().setLocalScale({5, 5, 5});
  a->getComponent<eng::Rigidbody>()->setVelocity({3, 0, 0});
  a->getComponent<ObjectPool1>()->OnDestroyed();
  // A yaw of 90 degrees turns forward from +z to +x, hence the expected forward.x of 1.
  const eng::Quat turned = eng::math::euler(0, 90, 0);
  EXPECT_EQ(s.pool.Instantiate("Shell", {7, 1, 2}, turned), a);
  EXPECT_EQ(a->transform().position(), eng::Vec3(7, 1, 2));
  EXPECT_NEAR(a->transform().forward().x, 1.0f, 1e-5f);
  EXPECT_EQ(a->transform().localScale(), eng::Vec3(2, 2, 2));
  EXPECT_EQ(a->getComponent<eng::Rigidbody>()->velocity(), eng::Vec3(0));
  eng::TrailRenderer* trail = a->getComponent<eng::TrailRenderer>();
  EXPECT_LT(trail->time, 0.0f) << "the old trail is cleared";
  // The negative trail time is only passing: within two frames the template's 0.5 is back.
  s.h.frames(2);
  EXPECT_EQ(trail->time, 0.5f);
}

TEST(ObjectPool, a_lifetime_returns_the_object_and_zero_keeps_it) {
  PoolScene s;
  s.h.frames(1);
  eng::GameObject* timed = s.pool.Instantiate("Shell", {0, 0, 0}, eng::kIdentity, 1.0f);
  eng::GameObject* kept = s.pool.Instantiate("Shell", {0, 0, 0}, eng::kIdentity, 0.0f);
  s.h.seconds(1.1);
  EXPECT_FALSE(timed->activeSelf());
  EXPECT_FALSE(timed->getComponent<ObjectPool1>()->Active);
  // By now the kept object is 6.1 s old, far past the lifetime that ended its neighbour.
  s.h.seconds(5.0);
  EXPECT_TRUE(kept->activeSelf());
  EXPECT_TRUE(kept->getComponent<ObjectPool1>()->Active);
}

TEST(ObjectPool, the_weapon_system_publishes_the_pool_and_forgets_it_when_it_goes) {
  PoolScene s;
  s.h.frames(1);
  EXPECT_EQ(WeaponSystem::Pool.get(), &s.pool);
  EXPECT_EQ(WeaponSystem::Finder.get(), &s.finder);
  // One spawn and one tag request put an entry in both lists, so finding them empty afterwards
  // shows that they were cleared.
  s.pool.Instantiate("Shell", {0, 0, 0}, eng::kIdentity);
  s.finder.FindTargetTag("Enemy");
  // The hook is called directly and the system object stays alive, so its pool and finder can
  // still be read afterwards.
  s.system.getComponent<WeaponSystemManager1>()->onDestroy();
  EXPECT_TRUE(s.pool.usedObject->empty());
  EXPECT_TRUE(s.finder.TargetList.empty());
}

TEST(FinderPool, the_first_request_of_a_tag_returns_nothing_and_later_ones_the_refreshed_list) {
  PoolScene s;
  s.h.frames(1);
  s.h.world().create("Soldier A").tag = "Enemy";
  EXPECT_EQ(s.finder.FindTargetTag("Enemy"), nullptr);
  s.h.frames(1);
  // This request earns the refresh that picks up Soldier B. The check after that frame reads the
  // held pointer and makes no new request, so Soldier C, added later, stays out of the list.
  TargetCollector* enemies = s.finder.FindTargetTag("Enemy");
  ASSERT_NE(enemies, nullptr);
  EXPECT_EQ(enemies->Targets.size(), 1u);
  s.h.world().create("Soldier B").tag = "Enemy";
  s.h.frames(1);
  EXPECT_EQ(enemies->Targets.size(), 2u) << "a requested collector is refreshed each frame";
  s.h.world().create("Soldier C").tag = "Enemy";
  s.h.frames(2);
  EXPECT_EQ(s.finder.FindTargetTag("Enemy")->Targets.size(), 2u) << "an unrequested one keeps its list";
  // Repeated requests for one tag share one collector, so the count stays at 1.
  EXPECT_EQ(s.finder.TargetTypeCount, 1);
}

}  // namespace
