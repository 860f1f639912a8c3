/*
 * Checks how a trail gathers points behind a moving object, drops them with age, and can take its
 * object with it once empty. Fly supplies steady motion, and the harness supplies the frames in
 * which points are laid and expire.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

// Moves its object along +x at a steady speed.
class Fly : public Behaviour {
 public:
  float speed = 6.0f;
  // The step is a sixtieth of the speed, so it is right only at 60 updates per second.
  void update() override { transform().translate({speed / 60.0f, 0, 0}, Space::World); }
};

TEST(TrailRenderer, lays_points_as_it_moves_and_forgets_them_after_its_time) {
  SimHarness h;
  GameObject& bullet = h.world().create("Bullet");
  Fly& fly = bullet.addComponent<Fly>();
  TrailRenderer& trail = bullet.addComponent<TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.5f;
  h.seconds(1.0);
  // 6 m/s, a point every half metre, each kept half a second: about six.
  EXPECT_NEAR(trail.positionCount(), 6, 1);
  // The object is at x = 6 and points last half a second, or 3 m, so the oldest one lies near x =
  // 3.
  EXPECT_GT(trail.getPosition(0).x, 2.5f);

  fly.speed = 0.0f;
  trail.emitting = false;
  h.seconds(0.6);
  EXPECT_EQ(trail.positionCount(), 0);
  trail.emitting = true;
  // The first point is laid without waiting for minVertexDistance, as the object now stands still.
  h.frames(1);
  EXPECT_EQ(trail.positionCount(), 1);
  trail.clear();
  EXPECT_EQ(trail.positionCount(), 0);
}

TEST(TrailRenderer, autodestruct_removes_the_object_once_the_trail_has_faded) {
  SimHarness h;
  GameObject& tracer = h.world().create("Tracer");
  // The handle turns false when the object is destroyed, whereas the plain reference must not be
  // used after that.
  Handle<GameObject> handle(&tracer);
  TrailRenderer& trail = tracer.addComponent<TrailRenderer>();
  trail.time = 0.2f;
  trail.autodestruct = true;
  h.frames(2);
  trail.emitting = false;
  h.seconds(0.5);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace eng::test
