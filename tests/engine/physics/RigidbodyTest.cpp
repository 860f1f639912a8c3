// Rigid bodies: gravity, forces, explosions, constraints, kinematic moves,
// compound bodies and interpolation.

#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

constexpr float kStep = 0.02f;  // the fixed step

GameObject& crate(World& w, const char* name, Vec3 pos, float mass = 1.0f) {
  GameObject& o = w.create(name);
  o.transform().setPosition(pos);
  o.addComponent<BoxCollider>();
  o.addComponent<Rigidbody>().setMass(mass);
  return o;
}

void floor(World& w) {
  GameObject& f = w.create("Floor");
  f.transform().setPosition({0, -0.5f, 0});
  f.addComponent<BoxCollider>().setSize({100, 1, 100});
}

TEST(Rigidbody, falls_under_gravity_unless_told_not_to) {
  test::SimHarness h;
  auto& falling = *crate(h.world(), "Falling", {0, 20, 0}).getComponent<Rigidbody>();
  auto& floating = *crate(h.world(), "Floating", {5, 20, 0}).getComponent<Rigidbody>();
  floating.setUseGravity(false);
  h.seconds(1.0);
  EXPECT_NEAR(falling.velocity().y, -9.81f, 0.05f);
  EXPECT_NEAR(falling.transform().position().y, 20.0f - 0.5f * 9.81f, 0.15f);
  EXPECT_EQ(floating.transform().position(), Vec3(5, 20, 0));
  floating.setUseGravity(true);
  h.seconds(0.5);
  EXPECT_LT(floating.transform().position().y, 19.0f);
}

TEST(Rigidbody, force_modes_change_velocity_by_their_own_rules) {
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one step of a push of 10 on a 2 kg body
  };
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * kStep},
      {ForceMode::Acceleration, 10.0f * kStep},
      {ForceMode::Impulse, 10.0f / 2.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    test::SimHarness h;
    auto& body = *crate(h.world(), "Crate", {0, 10, 0}, 2.0f).getComponent<Rigidbody>();
    body.setUseGravity(false);
    h.frames(1);  // the first fixed step comes with the second frame
    body.addForce({10, 0, 0}, c.mode);
    h.seconds(kStep);
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
    // A force lasts one step; an impulse was once.
    h.seconds(kStep * 3);
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
  }
}

TEST(Rigidbody, torques_spin_the_body_about_world_or_own_axes_up_to_its_limit) {
  test::SimHarness h;
  GameObject& o = crate(h.world(), "Gun", {0, 10, 0}, 2.0f);
  auto& body = *o.getComponent<Rigidbody>();
  body.setUseGravity(false);
  body.angularDrag = 0.0f;
  h.frames(2);
  body.addTorque({0, 2, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(body.angularVelocity().y, 2.0f, 1e-4f);
  // Turned a quarter about z, the body's own up is the world's -x.
  body.setAngularVelocity(kZero);
  body.setRotation(math::euler(0, 0, 90));
  body.addRelativeTorque({0, 3, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(body.angularVelocity().x, -3.0f, 1e-3f);
  EXPECT_NEAR(body.angularVelocity().y, 0.0f, 1e-3f);
  // Spun too fast, it is held at maxAngularVelocity after the step.
  body.addTorque({0, 0, 50}, ForceMode::VelocityChange);
  h.seconds(kStep * 2);
  EXPECT_NEAR(math::magnitude(body.angularVelocity()), body.maxAngularVelocity, 1e-3f);
}

TEST(Rigidbody, explosion_pushes_bodies_away_by_how_close_they_are) {
  test::SimHarness h;
  World& w = h.world();
  // Crates around a blast at the origin, on the ground plane, no gravity.
  auto& near = *crate(w, "Near", {2, 0, 0}).getComponent<Rigidbody>();
  auto& mid = *crate(w, "Mid", {0, 0, -5}).getComponent<Rigidbody>();
  auto& far = *crate(w, "Far", {-12, 0, 0}).getComponent<Rigidbody>();
  for (Rigidbody* b : {&near, &mid, &far}) {
    b->setUseGravity(false);
    b->addExplosionForce(100.0f, Vec3(0), 10.0f, 0.0f, ForceMode::Impulse);
  }
  // Out of the radius: untouched. Inside: away from the blast, at
  // 100 × (1 − distance / 10) newton seconds on 1 kg.
  EXPECT_EQ(far.velocity(), Vec3(0));
  EXPECT_NEAR(near.velocity().x, 80.0f, 1e-3f);
  EXPECT_NEAR(mid.velocity().z, -50.0f, 1e-3f);
  EXPECT_NEAR(mid.velocity().x, 0.0f, 1e-4f);
  EXPECT_GT(math::magnitude(near.velocity()), math::magnitude(mid.velocity()));

  // The upward modifier lowers the blast's centre: bodies also fly up.
  auto& lifted = *crate(w, "Lifted", {3, 0, 0}).getComponent<Rigidbody>();
  lifted.setUseGravity(false);
  lifted.addExplosionForce(100.0f, Vec3(0), 10.0f, 3.0f, ForceMode::Impulse);
  EXPECT_NEAR(lifted.velocity().x, lifted.velocity().y, 1e-3f);
  EXPECT_NEAR(math::magnitude(lifted.velocity()), 70.0f, 1e-3f);
}

TEST(Rigidbody, frozen_axes_do_not_move) {
  test::SimHarness h;
  auto& body = *crate(h.world(), "Car", {0, 5, 0}).getComponent<Rigidbody>();
  // The race cars' start-line hold: everything frozen but the height.
  body.setConstraints(RigidbodyConstraints(122));
  EXPECT_TRUE(hasConstraint(body.constraints(), RigidbodyConstraints::FreezePositionX));
  EXPECT_FALSE(hasConstraint(body.constraints(), RigidbodyConstraints::FreezePositionY));
  body.setVelocity({3, 0, 3});
  body.addForce({50, 0, 50});
  body.addTorque({5, 5, 5});
  h.seconds(0.5);
  const Vec3 p = body.transform().position();
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(p.z, 0.0f);
  EXPECT_LT(p.y, 4.0f);
  EXPECT_EQ(body.angularVelocity(), Vec3(0));
  body.setConstraints(RigidbodyConstraints::None);
  body.addForce({50, 0, 0});
  h.seconds(0.1);
  EXPECT_GT(body.transform().position().x, 0.0f);
}

TEST(Rigidbody, a_kinematic_body_moved_by_move_position_pushes_what_is_in_its_way) {
  test::SimHarness h;
  World& w = h.world();
  floor(w);
  GameObject& ram = w.create("Ram");
  ram.transform().setPosition({0, 1, 0});
  ram.addComponent<BoxCollider>().setSize({1, 2, 4});
  auto& body = ram.addComponent<Rigidbody>();
  body.setKinematic(true);
  GameObject& target = crate(w, "Target", {1.5f, 0.5f, 0});
  h.seconds(0.2);
  for (int i = 1; i <= 30; ++i) {
    body.movePosition({0.05f * static_cast<float>(i), 1, 0});
    h.seconds(kStep);
  }
  EXPECT_NEAR(ram.transform().position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(body.position().x, 1.5f, 1e-4f);
  EXPECT_GT(target.transform().position().x, 2.0f) << "pushed along";
  // Kinematic bodies ignore gravity and forces.
  body.addForce({0, 1000, 0});
  h.seconds(0.2);
  EXPECT_NEAR(ram.transform().position().y, 1.0f, 1e-4f);
}

TEST(Rigidbody, moving_the_transform_teleports_the_body_and_keeps_its_speed) {
  test::SimHarness h;
  GameObject& o = crate(h.world(), "Crate", {0, 10, 0});
  auto& body = *o.getComponent<Rigidbody>();
  body.setUseGravity(false);
  body.setVelocity({1, 0, 0});
  h.seconds(0.5);
  o.transform().setPosition({100, 0, 0});
  EXPECT_EQ(body.position(), Vec3(100, 0, 0)) << "the body follows at once";
  h.seconds(0.5);
  EXPECT_NEAR(o.transform().position().x, 100.5f, 0.03f);
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
}

TEST(Rigidbody, colliders_on_children_make_one_body_with_its_mass) {
  test::SimHarness h;
  World& w = h.world();
  floor(w);
  // A dumbbell: two balls on children, a metre either side of the body.
  GameObject& bell = w.create("Dumbbell");
  bell.transform().setPosition({0, 3, 0});
  auto& body = bell.addComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f}) {
    GameObject& end = w.create("End", &bell.transform());
    end.transform().setLocalPosition({x, 0, 0});
    end.addComponent<SphereCollider>().setRadius(0.3f);
    EXPECT_EQ(end.getComponent<Collider>()->attachedRigidbody(), &body);
  }
  h.seconds(2.0);
  // It lands on both balls, level, with the children carried along.
  EXPECT_NEAR(bell.transform().position().y, 0.3f, 0.02f);
  for (Transform* end : bell.transform().children()) EXPECT_NEAR(end->position().y, 0.3f, 0.02f);
  // A body removed lets its colliders fall back to the static world.
  w.destroy(&body);
  h.frames(1);
  Collider* left = bell.transform().child(0)->gameObject().getComponent<Collider>();
  EXPECT_EQ(left->attachedRigidbody(), nullptr);
  EXPECT_TRUE(left->isStatic());
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({-1, 5, 0}, kDown, hit));
  EXPECT_EQ(hit.collider, left);
}

TEST(Rigidbody, interpolation_shows_the_pose_between_the_last_two_steps) {
  test::SimHarness h;
  auto& body = *crate(h.world(), "Arrow", {0, 10, 0}).getComponent<Rigidbody>();
  body.setUseGravity(false);
  body.interpolation = RigidbodyInterpolation::Interpolate;
  body.setVelocity({10, 0, 0});
  // Frames of 1/60 s against steps of 1/50 s: between steps the transform
  // moves on smoothly, while the body stays where the step left it.
  h.frames(3);
  float lastX = body.transform().position().x;
  bool between = false;
  for (int i = 0; i < 12; ++i) {
    h.frames(1);
    const float x = body.transform().position().x;
    EXPECT_GT(x, lastX) << "frame " << i;
    lastX = x;
    between = between || x < body.position().x - 1e-4f;
  }
  EXPECT_TRUE(between);
}

TEST(Rigidbody, a_sleeping_body_wakes_when_its_support_moves_away) {
  // A world with a few bodies and one with more than are woken one by one:
  // the moved shelf wakes the crate on it, and no crate far away.
  for (const int others : {0, 60}) {
    SCOPED_TRACE(others);
    test::SimHarness h;
    World& w = h.world();
    floor(w);
    GameObject& shelf = w.create("Shelf");
    shelf.transform().setPosition({0, 2, 0});
    shelf.addComponent<BoxCollider>().setSize({2, 0.2f, 2});
    auto& body = *crate(w, "Crate", {0, 2.7f, 0}).getComponent<Rigidbody>();
    std::vector<Rigidbody*> far;
    for (int i = 0; i < others; ++i)
      far.push_back(crate(w, "Far", {20.0f + 2.0f * static_cast<float>(i % 10), 0.5f, 2.0f * static_cast<float>(i / 10)})
                        .getComponent<Rigidbody>());
    h.seconds(4.0);
    ASSERT_TRUE(body.isSleeping());
    for (const Rigidbody* f : far) ASSERT_TRUE(f->isSleeping());
    const float resting = body.transform().position().y;
    EXPECT_NEAR(resting, 2.6f, 0.02f);
    shelf.transform().setPosition({5, 2, 0});
    h.seconds(0.1);
    EXPECT_FALSE(body.isSleeping());
    for (const Rigidbody* f : far) EXPECT_TRUE(f->isSleeping());
    h.seconds(0.4);
    EXPECT_LT(body.transform().position().y, resting - 0.5f);
  }
  test::SimHarness h;
  World& w = h.world();
  auto& body = *crate(w, "Crate", {0, 2.7f, 0}).getComponent<Rigidbody>();
  // Put to sleep by hand, it stays put until woken.
  body.sleep();
  const Vec3 held = body.transform().position();
  h.seconds(0.5);
  EXPECT_EQ(body.transform().position(), held);
  body.wakeUp();
  h.seconds(0.2);
  EXPECT_LT(body.transform().position().y, held.y);
}

TEST(Rigidbody, continuous_collision_detection_stops_a_fast_body_at_a_thin_wall) {
  struct Case {
    CollisionDetectionMode mode;
    bool stopped;
  };
  for (const Case c : {Case{CollisionDetectionMode::Discrete, false}, Case{CollisionDetectionMode::Continuous, true}}) {
    test::SimHarness h;
    World& w = h.world();
    GameObject& wall = w.create("Wall");
    wall.transform().setPosition({0, 0, 10});
    wall.addComponent<BoxCollider>().setSize({4, 4, 0.1f});
    GameObject& bullet = w.create("Bullet");
    bullet.addComponent<SphereCollider>().setRadius(0.05f);
    auto& body = bullet.addComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setCollisionDetectionMode(c.mode);
    body.setVelocity({0, 0, 300});  // 6 m a step
    h.seconds(0.2);
    EXPECT_EQ(bullet.transform().position().z < 10.0f, c.stopped) << static_cast<int>(c.mode);
  }
}

TEST(Rigidbody, bad_values_are_logged_and_ignored) {
  test::SimHarness h;
  auto& body = *crate(h.world(), "Crate", {0, 10, 0}, 3.0f).getComponent<Rigidbody>();
  body.setMass(-1.0f);
  EXPECT_EQ(body.mass(), 3.0f);
  EXPECT_TRUE(h.logged("Rigidbody on 'Crate': mass -1 is not valid; keeping 3"));
  body.addForce({NAN, 0, 0});
  EXPECT_TRUE(h.logged("force (nan, 0, 0) is not valid"));
  h.seconds(0.1);
  EXPECT_TRUE(std::isfinite(body.transform().position().x));
}

}  // namespace
}  // namespace eng
