/*
 * Turns the view by hand and checks how far the weapon lags behind, read from the sideways offset
 * that the sway writes to the sights. SwayRig adds a GunSway to the weapon rig, lets it settle and
 * switches the look script off, so that turn() alone moves the view.
 */
#include "game/player/weapons/GunSway.h"

#include <gtest/gtest.h>

#include "tests/game/player/weapons/WeaponRigFixture.h"

using qm::test::WeaponRigFixture;

namespace {

struct SwayRig : WeaponRigFixture {
  GunSway* sway = nullptr;
  SwayRig() {
    sway = &weapons->gameObject().addComponent<GunSway>();
    sway->cameraTransform = &camera->transform();
    h.seconds(0.5);  // past the settling time after the rig is placed
    look->setEnabled(false);  // the test turns the view itself
  }
  /// Turns the view right by `degrees` a frame for `frames` frames.
  void turn(float degrees, int frames) {
    for (int i = 0; i < frames; ++i) {
      eng::Transform& view = look->transform();
      view.setEulerAngles(view.eulerAngles() + eng::Vec3(0, degrees, 0));
      h.frames(1);
    }
  }
};

}  // namespace

TEST(GunSway, turning_swings_the_weapon_against_the_turn_within_its_limit) {
  SwayRig rig;
  rig.turn(0.2f, 3);
  EXPECT_LT(rig.sights->side, 0.0f) << "a right turn leaves the weapon to the left";
  EXPECT_GT(rig.sights->side, -rig.sway->swingAmt);
  // At 10 degrees a frame the swing would pass its limit, so the offset has to stop exactly there.
  rig.turn(10.0f, 3);
  EXPECT_FLOAT_EQ(rig.sights->side, -0.035f) << "limited to the unzoomed swing";
  rig.turn(0.0f, 3);
  EXPECT_NEAR(rig.sights->side, 0.0f, 1e-4f);
}

TEST(GunSway, zoom_halves_the_sway_and_the_weapon_keeps_the_views_heading) {
  SwayRig rig;
  rig.player->zoomed = true;
  rig.turn(10.0f, 3);
  EXPECT_FLOAT_EQ(rig.sway->swayVal, 0.5f);
  // The zoomed limit of 0.025 is halved by swayVal, which leaves 0.0125 to the left.
  EXPECT_FLOAT_EQ(rig.sights->side, -0.025f * 0.5f);
  // deltaAngle turns both headings into signed angles from 0, so that 359.9 degrees and -0.1 count
  // as the same heading.
  const float cameraYaw = eng::math::deltaAngle(0, rig.camera->transform().eulerAngles().y);
  const float weaponYaw = eng::math::deltaAngle(0, rig.weapons->transform().eulerAngles().y);
  EXPECT_NEAR(weaponYaw, cameraYaw, 1e-3f);
}
