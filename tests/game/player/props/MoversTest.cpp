// The movers: a platform and an elevator that travel between their points,
// and hand back to the object pool any pooled projectile that strikes them.

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/player/props/MovingElevator.h"
#include "game/player/props/MovingPlatform.h"
#include "game/player/weapons/ArrowObject.h"
#include "tests/game/player/weapons/FiringRangeFixture.h"

using range_test::Range;

namespace {

// The pool entry and the template share this name, which is how the pool finds what to build.
constexpr const char* kArrow = "Test Arrow";

void defineArrow(eng::World& w) {
  w.defineTemplate(kArrow, [](eng::World& world) -> eng::GameObject& {
    eng::GameObject& o = world.create("Arrow");
    o.addComponent<eng::BoxCollider>().setSize({0.05f, 0.05f, 0.6f});
    o.addComponent<eng::Rigidbody>().setMass(0.05f);
    o.addComponent<eng::MeshRenderer>();
    // Matches the index given to SpawnPooledObj below, so that the mover hands the arrow back to
    // the pool it came from.
    o.addComponent<ArrowObject>().objectPoolIndex = 1;
    return o;
  });
}

TEST(Movers, a_pooled_arrow_striking_a_platform_or_an_elevator_goes_back_to_the_pool) {
  // Each mover gets a range and a pool of its own, so the second pass starts with nothing left
  // from the first.
  for (const bool elevator : {false, true}) {
    Range r(8, {MultiDimensionalPool{kArrow, 2, 0, true, {}}});
    defineArrow(r.world);
    eng::GameObject& mover = r.prop("Mover", {10, 1.5f, 4}, 0, {3, 3, 0.5f});
    mover.addComponent<eng::Rigidbody>().setKinematic(true);
    eng::GameObject& start = r.prop("Start", {10, 1.5f, 4}, 0, {0.1f, 0.1f, 0.1f});
    // The end points only mark positions. Their colliders are switched off so that the arrow
    // strikes the mover and not a marker.
    start.getComponent<eng::Collider>()->setEnabled(false);
    eng::GameObject& end = r.prop("End", {10, 1.5f, 4.5f}, 0, {0.1f, 0.1f, 0.1f});
    end.getComponent<eng::Collider>()->setEnabled(false);
    if (elevator) {
      mover.addComponent<MovingElevator>().pointB = &end.transform();
    } else {
      MovingPlatform& p = mover.addComponent<MovingPlatform>();
      p.pointA = &start.transform();
      p.pointB = &end.transform();
      // At this speed the platform moves less than a millimetre during the test and stays in the
      // arrow's path.
      p.speed = 0.001f;
    }
    r.h.frames(1);
    eng::GameObject* o = r.pool->SpawnPooledObj(1, {10, 1.5f, 0}, eng::kIdentity);
    ASSERT_NE(o, nullptr);
    o->getComponent<ArrowObject>()->InitializeProjectile();
    eng::Rigidbody& body = *o->getComponent<eng::Rigidbody>();
    // An impulse of 30 times the mass gives 30 m/s whatever the arrow weighs. The mover's near
    // face is at z 3.75, so the arrow arrives in little more than 0.1 s, well within the half
    // second that follows.
    body.addForce({0, 0, 30.0f * body.mass()}, eng::ForceMode::Impulse);
    r.h.seconds(0.5);
    EXPECT_FALSE(o->activeSelf()) << (elevator ? "elevator" : "platform");
    EXPECT_EQ(o->transform().parent(), &r.pool->transform()) << (elevator ? "elevator" : "platform");
  }
}

}  // namespace
