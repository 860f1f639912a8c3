/*
 * Checks that the touch kit's look axes reach the main camera. The player and weapon rigs are
 * built together and run for a second, then both axes are held for half a second and the camera's
 * direction is compared with the one before.
 */
#include "content/templates/PlayerRig.h"

#include <gtest/gtest.h>

#include "content/templates/WeaponRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/render/Camera.h"
#include "game/player/body/SmoothMouseLook.h"
#include "tests/support/SimHarness.h"

namespace {

// Yaw (toward +x) and pitch (up) of the main camera, in degrees.
eng::Vec2 view() {
  // A forward of (0, 0, 1) gives yaw 0 and pitch 0, and (1, 0, 0) gives yaw 90. Dividing by the
  // horizontal length keeps pitch independent of yaw.
  const eng::Vec3 f = eng::Camera::main()->transform().forward();
  return {std::atan2(f.x, f.z) * eng::math::kRad2Deg,
          std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)) * eng::math::kRad2Deg};
}

}  // namespace

TEST(PlayerRig, the_look_sticks_turn_and_pitch_the_view_once_the_rig_comes_on) {
  eng::test::SimHarness h;
  eng::GameObject* root = nullptr;
  {
    // Both builders run in one scope that closes before any time passes, so the rig comes on
    // complete.
    eng::World::BuildScope scope(h.world());
    root = &content::buildPlayerRig(h.world());
    content::addWeaponRig(h.world(), *root);
  }
  h.seconds(1.0);
  ASSERT_NE(eng::Camera::main(), nullptr);
  const eng::Vec2 before = view();
  eng::TouchControls& touch = h.world().system<eng::TouchControls>();
  touch.setAxis("Joystick Look X", 0.6f);
  touch.setAxis("Joystick Look Y", 0.6f);
  h.seconds(0.5);
  const eng::Vec2 after = view();
  // Yaw wraps at 180, so a turn from 179 to -175 has to count as 6 degrees, not -354.
  EXPECT_GT(eng::math::deltaAngle(before.x, after.x), 5.0f) << "the view turns right";
  EXPECT_GT(after.y - before.y, 5.0f) << "and pitches up";
}
