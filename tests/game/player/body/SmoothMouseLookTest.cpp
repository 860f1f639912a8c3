/*
 * Feeds look input to the mouse look frame by frame and checks both the rotation it accumulates
 * and the view that eases after it. The input is multiplied by a sensitivity of 4 and added on
 * each frame, so a test that wants a single turn has to zero it again. The rotation counts from a
 * base heading that is taken anew when the component is switched on.
 */
#include "game/player/body/SmoothMouseLook.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/player/body/InputControl.h"
#include "tests/support/SimHarness.h"

namespace {

// A look object fed by an input component the test writes (switched off so
// it keeps the test's values).
struct LookRig {
  eng::test::SimHarness h;
  SmoothMouseLook* look = nullptr;
  InputControl* input = nullptr;

  LookRig() {
    eng::World::BuildScope scope(h.world());
    eng::GameObject& body = h.world().create("Body");
    input = &body.addComponent<InputControl>();
    input->setEnabled(false);
    look = &h.world().create("Camera Look").addComponent<SmoothMouseLook>();
    look->InputComponent = input;
  }
  eng::Vec3 forward() const { return look->transform().forward(); }
};

}  // namespace

// The remainder keeps the sign of the angle: -725 leaves -5, not 355. The limits apply after that,
// so 100 becomes 85.
TEST(SmoothMouseLook, clamp_angle_takes_the_angle_modulo_360_then_clamps) {
  struct Case {
    float angle, min, max, clamped;
  };
  for (const Case& c : {Case{370, -360, 360, 10}, Case{-370, -360, 360, -10}, Case{-725, -360, 360, -5},
                        Case{100, -85, 85, 85}, Case{-90, -85, 85, -85}, Case{30, -85, 85, 30}})
    EXPECT_FLOAT_EQ(SmoothMouseLook::ClampAngle(c.angle, c.min, c.max), c.clamped) << c.angle;
}

TEST(SmoothMouseLook, look_input_turns_the_view_and_the_view_eases_after_it) {
  LookRig rig;
  rig.input->lookX = 1.0f;
  rig.h.frames(1);
  EXPECT_FLOAT_EQ(rig.look->rotationX, 4.0f) << "input times the sensitivity";
  EXPECT_NEAR(rig.look->horizontalDelta, 4.0f, 1e-4f);
  const float firstYaw = eng::math::deltaAngle(0, rig.look->transform().eulerAngles().y);
  EXPECT_GT(firstYaw, 0.5f);
  EXPECT_LT(firstYaw, 4.0f) << "the view eases toward the look";
  // Left at 1, the input would add another 4 degrees on each frame.
  rig.input->lookX = 0.0f;
  rig.h.frames(30);
  EXPECT_NEAR(eng::math::deltaAngle(0, rig.look->transform().eulerAngles().y), 4.0f, 0.01f);
  EXPECT_FLOAT_EQ(rig.look->horizontalDelta, 0.0f);
}

// The limit applies to the pitch and recoil together. Looking up it stops at 85 - 5 = 80, and
// looking down at -85 - 5 = -90.
TEST(SmoothMouseLook, upward_input_looks_up_and_the_pitch_stops_at_85_less_the_recoil) {
  LookRig rig;
  rig.look->recoilY = 5.0f;
  rig.input->lookY = 1.0f;
  // Forty frames ask for up to 160 degrees, so the pitch is certain to reach its limit.
  rig.h.frames(40);
  EXPECT_FLOAT_EQ(rig.look->rotationY, 80.0f);
  EXPECT_FLOAT_EQ(rig.look->inputY, 85.0f);
  EXPECT_GT(rig.forward().y, 0.99f);
  rig.input->lookY = -1.0f;
  rig.h.frames(60);
  EXPECT_FLOAT_EQ(rig.look->rotationY, -90.0f);
  EXPECT_LT(rig.forward().y, -0.99f);
}

TEST(SmoothMouseLook, right_after_a_forced_move_the_view_snaps_to_the_look) {
  LookRig rig;
  rig.h.frames(1);
  // A time in the future keeps the next frame inside the span after a forced move. The view then
  // reaches the full 2 x 4 = 8 degrees in one frame instead of easing.
  rig.look->playerMovedTime = eng::Time::time() + 1.0f;
  rig.input->lookX = 2.0f;
  rig.h.frames(1);
  EXPECT_NEAR(eng::math::deltaAngle(0, rig.look->transform().eulerAngles().y), 8.0f, 1e-3f);
}

TEST(SmoothMouseLook, dead_zone_aiming_keeps_the_look_still) {
  LookRig rig;
  rig.look->dzAiming = true;
  rig.input->lookX = 3.0f;
  // Without dead-zone aiming, these frames would add 5 x 3 x 4 = 60 degrees.
  rig.h.frames(5);
  EXPECT_FLOAT_EQ(rig.look->rotationX, 0.0f);
}

TEST(SmoothMouseLook, switching_on_again_starts_from_the_rigs_heading) {
  LookRig rig;
  rig.input->lookX = 5.0f;
  // Builds up 10 x 5 x 4 = 200 degrees, which must not return when the look is switched on again.
  rig.h.frames(10);
  rig.input->lookX = 0.0f;
  rig.look->setEnabled(false);
  rig.look->transform().setEulerAngles({0, 30, 0});
  rig.look->setEnabled(true);
  // Checked before any frame runs, so the reset belongs to the switching on and not to the next
  // update.
  EXPECT_FLOAT_EQ(rig.look->rotationX, 0.0f);
  rig.h.frames(10);
  EXPECT_NEAR(eng::math::deltaAngle(0, rig.look->transform().eulerAngles().y), 30.0f, 0.01f);
}
