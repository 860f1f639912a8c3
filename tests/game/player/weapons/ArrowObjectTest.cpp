/*
 * Shoots pooled arrows at a wall and follows them through flight, sticking, damage, pickup, return
 * to the pool and falling loose. defineArrow() registers the template that the pool in Range
 * copies into slot 1. fire() takes one copy out, gives it a pull and pushes it off, and the tests
 * then step the simulation and read the arrow and the wall through the returned Shot.
 */
#include "game/player/weapons/ArrowObject.h"

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/player/weapons/AmmoPickup.h"
#include "game/player/props/BreakableObject.h"
#include "game/player/weapons/FadeOutDecals.h"
#include "tests/game/player/weapons/FiringRangeFixture.h"

using range_test::Range;

namespace {

constexpr const char* kArrow = "Test Arrow";

void defineArrow(eng::World& w) {
  w.defineTemplate(kArrow, [](eng::World& world) -> eng::GameObject& {
    eng::GameObject& o = world.create("Arrow");
    o.addComponent<eng::BoxCollider>().setSize({0.05f, 0.05f, 0.6f});
    o.addComponent<eng::Rigidbody>().setMass(0.05f);
    o.addComponent<eng::MeshRenderer>();
    o.addComponent<AmmoPickup>().objectPoolIndex = 1;
    ArrowObject& a = o.addComponent<ArrowObject>();
    a.objectPoolIndex = 1;
    a.waitDuration = 2.0f;
    return o;
  });
}

struct Shot {
  ArrowObject* arrow = nullptr;
  BreakableObject* target = nullptr;
};

// Fires one arrow at a target 4 m ahead with the given pull (faster for a
// fuller pull, as the bow's pulled force is).
Shot fire(Range& r, float pull) {
  // The pool makes its copies in the first frame, so the template has to be defined before
  // frames(1) runs. Otherwise slot 1 would stay empty and the spawn below would return null.
  defineArrow(r.world);
  eng::GameObject& wall = r.prop("Target", {10, 1.5f, 4}, 0, {2, 2, 0.3f});
  BreakableObject& target = wall.addComponent<BreakableObject>();
  // High enough for the wall to outlast the hit, so that the damage can be read as the drop from
  // 1000.
  target.hitPoints = 1000.0f;
  r.h.frames(1);
  eng::GameObject* o = r.pool->SpawnPooledObj(1, {10, 1.5f, 0}, eng::kIdentity);
  ArrowObject& arrow = *o->getComponent<ArrowObject>();
  arrow.InitializeProjectile();
  arrow.damageAddAmt = arrow.damageAdd * pull;
  arrow.velFactor = pull;
  arrow.visibleDelay = 0.2f;
  eng::Rigidbody& body = *o->getComponent<eng::Rigidbody>();
  body.setVelocity({0, 0, 0});
  // An impulse divided by the mass is the speed gained, so the factor body.mass() gives 20 m/s for
  // no pull and 40 m/s for a full one, whatever the arrow weighs.
  body.addForce({0, 0, (20.0f + 20.0f * pull) * body.mass()}, eng::ForceMode::Impulse);
  return {&arrow, &target};
}

}  // namespace

TEST(ArrowObject, an_arrow_flies_sticks_in_its_target_and_deals_50_for_a_quick_release) {
  Range r(8, {MultiDimensionalPool{kArrow, 2, 0, true, {}}});
  Shot shot = fire(r, 0.0f);
  eng::MeshRenderer& mesh = *shot.arrow->getComponent<eng::MeshRenderer>();
  r.h.frames(2);
  EXPECT_FALSE(mesh.enabled()) << "drawn only after visibleDelay";
  EXPECT_FALSE(shot.arrow->hit);
  EXPECT_GT(shot.arrow->transform().position().z, 0.3f) << "in flight";
  EXPECT_LT(shot.arrow->transform().forward().y, 0.0f) << "its nose follows the falling flight";
  r.h.seconds(0.5);

  ASSERT_TRUE(shot.arrow->hit);
  EXPECT_TRUE(mesh.enabled());
  EXPECT_FLOAT_EQ(shot.target->hitPoints, 950.0f);
  EXPECT_TRUE(shot.arrow->getComponent<eng::Rigidbody>()->isKinematic());
  EXPECT_EQ(shot.arrow->gameObject().tag, "Usable");
  EXPECT_TRUE(shot.arrow->getComponent<AmmoPickup>()->enabled()) << "a stuck arrow can be picked up";
  ASSERT_TRUE(shot.arrow->emptyObject);
  EXPECT_EQ(shot.arrow->transform().parent(), &shot.arrow->emptyObject->transform());
  EXPECT_EQ(shot.arrow->emptyObject->transform().parent(), &shot.target->transform());
  // The wall is 0.3 m thick around z = 4, so its near face lies at 3.85.
  EXPECT_LT(shot.arrow->transform().position().z, 3.9f) << "stuck at the face it reached";

  // The hit came somewhere within the last 0.5 s, so 2.1 s more outlasts the waitDuration of 2 s.
  r.h.seconds(2.1);
  EXPECT_FALSE(shot.arrow->gameObject().activeSelf()) << "back in the pool after waitDuration";
  EXPECT_EQ(shot.arrow->transform().parent(), &r.pool->transform());
}

TEST(ArrowObject, a_full_pull_deals_70) {
  Range r(8, {MultiDimensionalPool{kArrow, 2, 0, true, {}}});
  Shot shot = fire(r, 1.0f);
  r.h.seconds(0.5);
  ASSERT_TRUE(shot.arrow->hit);
  EXPECT_FLOAT_EQ(shot.target->hitPoints, 930.0f);
}

TEST(ArrowObject, an_arrow_falls_loose_when_what_it_stuck_in_goes_away) {
  Range r(8, {MultiDimensionalPool{kArrow, 2, 0, true, {}}});
  Shot shot = fire(r, 0.0f);
  r.h.seconds(0.5);
  ASSERT_TRUE(shot.arrow->hit);
  eng::GameObject& target = shot.target->gameObject();
  // The arrow hangs below the target through emptyObject, so it has to be let go before the target
  // is destroyed, or it would be destroyed along with its parent.
  ArrowObject::LoosenStuckArrows(target);
  r.world.destroy(&target);
  r.h.frames(2);
  EXPECT_TRUE(shot.arrow->falling);
  EXPECT_EQ(shot.arrow->transform().parent(), nullptr);
  EXPECT_FALSE(shot.arrow->getComponent<eng::Rigidbody>()->isKinematic());
}
