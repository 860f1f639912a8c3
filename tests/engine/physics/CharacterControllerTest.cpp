// The character controller: sliding along walls, slopes, steps, resizing,
// and being seen by triggers and queries.

#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

GameObject& block(World& w, const char* name, Vec3 pos, Vec3 size, Vec3 eulerDeg = Vec3(0)) {
  GameObject& o = w.create(name);
  o.transform().setPosition(pos);
  o.transform().setEulerAngles(eulerDeg);
  o.addComponent<BoxCollider>().setSize(size);
  return o;
}

// A wide floor with its top at y = 0 and a player carrying a controller. Each member's initialiser
// uses the ones above it, so their order matters.
struct Level : ::testing::Test {
  test::SimHarness h;
  World& w = h.world();
  GameObject& floor = block(w, "Floor", {0, -0.5f, 0}, {60, 1, 60});
  GameObject& player = w.create("Player");
  CharacterController& cc = player.addComponent<CharacterController>();

  Level() {
    // The player starts above the floor, which is why many tests first walk at zero speed to let
    // it settle.
    player.transform().setPosition({0, 1.2f, 0});
    cc.setCenter({0, 1, 0});  // feet at the object's position
  }
  /// Walks at `speed` (m/s) for `seconds` of frames, as a game would.
  void walk(Vec3 speed, double seconds) {
    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so a product such as
    // 35.999 gives 36 and not 35.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      // Each move comes before its frame, one per frame. A zero speed still lets the player fall,
      // so walking with Vec3(0) is how a test waits for it to land.
      cc.simpleMove(speed);
      h.frames(1);
    }
  }
  Vec3 feet() const { return player.transform().position(); }
};

TEST_F(Level, settles_on_the_floor_a_skin_above_it_and_is_grounded) {
  walk(Vec3(0), 0.5);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_TRUE(any(cc.collisionFlags(), CollisionFlags::Below));
  EXPECT_NEAR(feet().y, cc.skinWidth, 0.01f);
  // 3 m/s for one second should cover 3 m, and the ground contact and skin gap must hold while
  // moving as they do at rest.
  walk({3, 0, 0}, 1.0);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(feet().x, 3.0f, 0.1f);
  EXPECT_NEAR(cc.velocity().x, 3.0f, 0.05f);
  EXPECT_NEAR(feet().y, cc.skinWidth, 0.01f);
}

TEST_F(Level, slides_along_a_wall_it_walks_into_at_an_angle) {
  block(w, "Wall", {0, 1.5f, 3}, {20, 3, 1});  // its face at z = 2.5
  walk(Vec3(0), 0.2);
  // Unhindered, this would cover 4 m along x and 8 m along z. The wall takes the z part, and x
  // must keep over 3 m of its own.
  walk({2, 0, 4}, 2.0);  // heading mostly into the wall
  EXPECT_TRUE(any(cc.collisionFlags(), CollisionFlags::Sides));
  EXPECT_TRUE(cc.isGrounded());
  // Stopped a radius and a skin from the face, and slid on along it.
  EXPECT_NEAR(feet().z, 2.5f - cc.radius() - cc.skinWidth, 0.02f);
  EXPECT_GT(feet().x, 3.0f);
  // Straight into it: no way on.
  const float x = feet().x;
  walk({0, 0, 4}, 0.5);
  EXPECT_NEAR(feet().x, x, 0.01f);
  EXPECT_LT(feet().z, 2.5f - cc.radius());
}

TEST(CharacterController, walks_up_a_slope_under_its_limit_but_not_one_over_it) {
  struct Case {
    float degrees;
    bool climbs;
  };
  const Case cases[] = {{30.0f, true}, {60.0f, false}};
  for (const Case& c : cases) {
    test::SimHarness local;
    World& lw = local.world();
    block(lw, "Floor", {0, -0.5f, 0}, {60, 1, 60});
    // A ramp rising toward +z from z = 2.
    const float rad = c.degrees * math::kDeg2Rad;
    const float length = 8.0f;
    // Places the box so that the lower edge of its top face meets the floor. Half the length along
    // the slope gives the sine and cosine terms, and 0.25 is half the thickness. At 30 degrees the
    // centre is at y = 2 - 0.217 = 1.783 and z = 2 + 3.464 = 5.464. The negative angle is what
    // lifts the +z end.
    block(lw, "Ramp", {0, std::sin(rad) * length * 0.5f - std::cos(rad) * 0.25f, 2.0f + std::cos(rad) * length * 0.5f},
          {6, 0.5f, length}, {-c.degrees, 0, 0});
    GameObject& p = lw.create("Player");
    p.transform().setPosition({0, 0.2f, 0});
    auto& ctl = p.addComponent<CharacterController>();
    ctl.setCenter({0, 1, 0});
    ctl.slopeLimit = 45.0f;
    ctl.stepOffset = 0.3f;
    bool groundedOnRamp = true;
    // 210 frames are 3.5 s, or 7 m at 2 m/s on the flat: enough to pass z = 6 on a ramp that can
    // be climbed.
    for (int i = 0; i < 210; ++i) {
      ctl.simpleMove({0, 0, 2});
      local.frames(1);
      // Grounding is judged only past z = 3, well onto the ramp, so the first drop and the change
      // from floor to slope do not count.
      if (p.transform().position().z > 3.0f) groundedOnRamp = groundedOnRamp && ctl.isGrounded();
    }
    const Vec3 end = p.transform().position();
    if (c.climbs) {
      EXPECT_GT(end.z, 6.0f) << c.degrees;
      EXPECT_GT(end.y, 2.0f) << c.degrees;
      EXPECT_TRUE(groundedOnRamp) << c.degrees;
      // Standing still on it, it does not slide back down.
      const Vec3 here = p.transform().position();
      for (int i = 0; i < 60; ++i) {
        ctl.simpleMove(Vec3(0));
        local.frames(1);
      }
      EXPECT_TRUE(ctl.isGrounded());
      EXPECT_NEAR(math::distance(p.transform().position(), here), 0.0f, 0.02f);
    } else {
      // The limit is just above the 0.3 m step offset, so a small lift at the foot is tolerated
      // but a climb is not.
      EXPECT_LT(end.y, 0.35f) << c.degrees;
      EXPECT_LT(end.z, 2.5f) << c.degrees;
    }
  }
}

TEST(CharacterController, steps_up_a_ledge_within_its_step_offset_only) {
  struct Case {
    float height;
    bool climbs;
  };
  // The step offset below is 0.4 m, between these two heights.
  const Case cases[] = {{0.3f, true}, {0.7f, false}};
  for (const Case& c : cases) {
    test::SimHarness local;
    World& lw = local.world();
    block(lw, "Floor", {0, -0.5f, 0}, {60, 1, 60});
    block(lw, "Crate", {0, c.height * 0.5f, 4}, {4, c.height, 2});
    GameObject& p = lw.create("Player");
    p.transform().setPosition({0, 0.1f, 0});
    auto& ctl = p.addComponent<CharacterController>();
    ctl.setCenter({0, 1, 0});
    ctl.stepOffset = 0.4f;
    // Two seconds at 2 m/s cover 4 m. The crate reaches from z = 3 to z = 5, so a player who steps
    // up ends on top of it and has not yet walked off the far side.
    for (int i = 0; i < 120; ++i) {
      ctl.simpleMove({0, 0, 2});
      local.frames(1);
    }
    const Vec3 end = p.transform().position();
    if (c.climbs) {
      EXPECT_NEAR(end.y, c.height + ctl.skinWidth, 0.02f);
      EXPECT_GT(end.z, 3.5f);
      EXPECT_TRUE(ctl.isGrounded());
    } else {
      // Stopped at the crate's face (at most a skin short of it).
      EXPECT_LT(end.y, 0.1f);
      EXPECT_LE(end.z, 3.0f - ctl.radius() + 1e-3f);
      EXPECT_GT(end.z, 3.0f - ctl.radius() - ctl.skinWidth - 0.01f);
    }
  }
}

TEST_F(Level, crouching_shrinks_the_capsule_and_a_low_ceiling_stops_it_rising) {
  block(w, "Beam", {0, 1.65f, 3}, {4, 0.3f, 2});  // 1.5 m of room under it
  walk(Vec3(0), 0.2);
  // The beam begins at z = 2 and 1.8 m of walking would bring the capsule's front under it, so
  // stopping is the beam's doing.
  walk({0, 0, 3}, 0.6);
  EXPECT_LT(feet().z, 2.0f - cc.radius()) << "a standing player stops at the beam";
  // Height and centre must change together: half of 1.2 is 0.6, which keeps the capsule's bottom
  // at the object's position. Changing the height alone would lift the feet off the floor.
  cc.setHeight(1.2f);
  cc.setCenter({0, 0.6f, 0});
  walk({0, 0, 3}, 0.6);
  EXPECT_GT(feet().z, 2.8f) << "a crouching one goes under it";
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(cc.bounds().size().y, 1.2f, 1e-3f);
  // Jumping under the beam hits it: Above.
  const CollisionFlags f = cc.move({0, 1.0f, 0});
  // Only about 0.3 m is free above a 1.2 m capsule, so the 1 m move is cut short and the returned
  // flags say why.
  EXPECT_TRUE(any(f, CollisionFlags::Above));
  EXPECT_LT(feet().y + 1.2f, 1.5f);
}

TEST_F(Level, triggers_and_rays_see_the_controller) {
  GameObject& zone = block(w, "Ladder", {0, 1, 2}, {2, 2, 1});
  zone.getComponent<BoxCollider>()->setTrigger(true);
  // Counts trigger events on the zone's side, where the controller arrives as the other collider.
  struct Count : Behaviour {
    int enters = 0, exits = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
    void onTriggerExit(Collider&) override { ++exits; }
  };
  auto& count = zone.addComponent<Count>();
  player.setLayer(11);
  // Walks 6 m, right through the zone between z = 1.5 and z = 2.5, so one enter and one exit are
  // due.
  walk({0, 0, 3}, 2.0);
  EXPECT_EQ(count.enters, 1);
  EXPECT_EQ(count.exits, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(feet() + Vec3(0, 1, -3), kForward, hit, 10.0f, kAllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, &cc);
  // The same ray without the player's layer finds nothing, which shows that the controller obeys
  // layer masks like other colliders.
  EXPECT_FALSE(Physics::raycast(feet() + Vec3(0, 1, -3), kForward, 10.0f, kAllLayers.without(11),
                                QueryTriggerInteraction::Ignore));
}

TEST_F(Level, pushes_out_of_a_box_that_moved_into_it) {
  player.setLayer(11);
  walk(Vec3(0), 0.2);
  block(w, "Crate", {0.6f, 1, 0}, {1, 2, 1});  // overlaps the capsule by 0.4 m
  // The crate appears around a player at rest, and it is the next move, however small, that has to
  // push the capsule out.
  cc.move(Vec3(0, -0.01f, 0));
  // The crate's near face is at x = 0.1, so a capsule of radius 0.5 must end up at about x = -0.4
  // or beyond.
  EXPECT_LT(feet().x, 0.6f - 0.5f - cc.radius() + 0.01f);
  const Vec3 c = feet() + cc.center();
  // The test capsule is 1 cm thinner than the controller, so touching the crate does not count as
  // overlap. The player's own layer is left out because the controller would otherwise find
  // itself.
  EXPECT_FALSE(Physics::checkCapsule(c - Vec3(0, 0.5f, 0), c + Vec3(0, 0.5f, 0), cc.radius() - 0.01f,
                                     kAllLayers.without(11)));
}

TEST_F(Level, bad_sizes_and_moves_are_logged) {
  cc.setRadius(-0.2f);
  // A refused radius leaves the old value in place.
  EXPECT_EQ(cc.radius(), 0.5f);
  EXPECT_TRUE(h.logged("CharacterController on 'Player': radius -0.2 is not valid"));
  const Vec3 before = feet();
  cc.move({NAN, 0, 0});
  // One NaN component rejects the whole move; let through, it would spoil the position for good.
  EXPECT_EQ(feet(), before);
  EXPECT_TRUE(h.logged("move (nan, 0, 0) is not valid"));
  player.setActive(false);
  EXPECT_EQ(cc.move({1, 0, 0}), CollisionFlags::None);
  EXPECT_TRUE(h.logged("CharacterController.move called on inactive controller 'Player'"));
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Moves the controller from the fixed step, as a physics-paced walker does.
class FixedWalker : public Behaviour {
 public:
  // Not owned, and used without a null check, so it must be set before the first fixed step runs.
  CharacterController* cc = nullptr;
  Vec3 speed{0};
  void fixedUpdate() override { cc->move(speed * world().time().fixedDeltaTime); }
};

TEST_F(Level, velocity_of_a_move_made_in_the_fixed_step_uses_the_fixed_step_length) {
  walk(Vec3(0), 0.2);  // settle on the floor
  w.time().fixedDeltaTime = 0.005f;  // several fixed steps a frame
  auto& walker = player.addComponent<FixedWalker>();
  walker.cc = &cc;
  walker.speed = {2, 0, 0};
  // Each step moves 2 * 0.005 = 0.01 m. Divided by the step's length that is 2 m/s; divided by a
  // 60 Hz frame it would be only 0.6.
  h.frames(10);
  EXPECT_NEAR(cc.velocity().x, 2.0f, 0.05f);
}

}  // namespace
}  // namespace eng
