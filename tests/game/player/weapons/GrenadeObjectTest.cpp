/*
 * Throws pooled grenades beside a breakable target and checks that the fuse runs for the time set
 * at release, that the blast does damage and that the grenade returns to its pool. The grenade and
 * its ExplosiveObject share one object: the test sets the fuse on the first and watches the second
 * for the detonation.
 */
#include "game/player/weapons/GrenadeObject.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/props/BreakableObject.h"
#include "game/player/props/ExplosiveObject.h"
#include "tests/game/player/weapons/FiringRangeFixture.h"

using range_test::Range;

namespace {

constexpr const char* kGrenade = "Test Grenade";

void defineGrenade(eng::World& w) {
  w.defineTemplate(kGrenade, [](eng::World& world) -> eng::GameObject& {
    eng::GameObject& o = world.create("Grenade");
    o.addComponent<eng::SphereCollider>().setRadius(0.05f);
    o.addComponent<eng::Rigidbody>().setMass(0.4f);
    ExplosiveObject& e = o.addComponent<ExplosiveObject>();
    e.objectPoolIndex = 1;
    o.addComponent<GrenadeObject>();
    return o;
  });
}

}  // namespace

TEST(GrenadeObject, an_unpulled_throw_goes_off_2_2_s_after_release_and_a_full_pull_after_0_2_s) {
  for (const float pull : {0.0f, 1.0f}) {
    Range r(8, {MultiDimensionalPool{kGrenade, 2, 0, true, {}}});
    defineGrenade(r.world);
    r.prop("Target", {20, 0.3f, 3}, 0, {0.5f, 0.5f, 0.5f}).addComponent<BreakableObject>().hitPoints = 1000.0f;
    r.h.frames(1);
    BreakableObject* target = r.world.findObjectOfType<BreakableObject>();

    eng::GameObject* g = r.pool->SpawnPooledObj(1, {20, 0.3f, 0}, eng::kIdentity);
    ASSERT_NE(g, nullptr);
    GrenadeObject& grenade = *g->getComponent<GrenadeObject>();
    const float fuseTime = 2.0f;
    // No pull gives 2.0 x 1 + 0.2 = 2.2 s and a full pull 2.0 x 0 + 0.2 = 0.2 s. It is set before
    // the next frame runs, so the fuse never counts from another value.
    grenade.fuseTimeAmt = fuseTime * (1.0f - pull) + 0.2f;
    const float thrown = eng::Time::time();
    ExplosiveObject& explosive = *g->getComponent<ExplosiveObject>();

    while (!explosive.detonated && eng::Time::time() < thrown + 5.0f) r.h.frames(1);
    // The loop sees the detonation only at the end of a frame, so the time may be off by up to a
    // frame and a half.
    EXPECT_NEAR(eng::Time::time() - thrown, grenade.fuseTimeAmt, 1.5f / 60.0f) << "pull " << pull;
    r.h.seconds(0.3);
    EXPECT_LT(target->hitPoints, 1000.0f) << "the blast reached the target";
    r.h.seconds(0.5);
    EXPECT_FALSE(g->activeSelf()) << "back in the pool";
  }
}
