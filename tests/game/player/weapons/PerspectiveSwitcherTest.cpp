/*
 * Drives a weapon camera between its orthographic gun view and a perspective view, and compares
 * the projection matrix with one built independently. Calls to perspectiveOn start a blend of 0.5
 * s, so the tests wait 0.6 s for a finished view and 0.25 s for a half-blended one.
 */
#include "game/player/weapons/PerspectiveSwitcher.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/player/weapons/MatrixBlender.h"
#include "tests/support/SimHarness.h"

using eng::Mat4;

namespace {

// The harness's world owns the camera and the switcher; the pointers here are borrowed and valid
// only while h lives.
struct WeaponCameraRig {
  eng::test::SimHarness h;
  eng::Camera* cam = nullptr;
  PerspectiveSwitcher* switcher = nullptr;

  WeaponCameraRig() {
    eng::World::BuildScope scope(h.world());
    eng::GameObject& o = h.world().create("Weapon Camera");
    cam = &o.addComponent<eng::Camera>();
    o.addComponent<MatrixBlender>();
    switcher = &o.addComponent<PerspectiveSwitcher>();
  }
};

// Both sides are cast before dividing, since integer division would turn 1920 / 1080 into 1.
float aspect() { return static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height()); }

}  // namespace

TEST(PerspectiveSwitcher, starts_on_the_orthographic_gun_view) {
  WeaponCameraRig rig;
  rig.h.frames(1);
  EXPECT_TRUE(rig.switcher->orthoOn);
  // The size is half the view's height, and the half width is that size times the aspect.
  EXPECT_EQ(rig.cam->projectionMatrix(), eng::Camera::ortho(-0.28f * aspect(), 0.28f * aspect(), -0.28f, 0.28f, 0.3f, 1000));
}

TEST(PerspectiveSwitcher, a_scope_blends_to_an_orthographic_view_of_its_size_and_back_to_perspective) {
  WeaponCameraRig rig;
  rig.h.frames(1);
  rig.switcher->perspectiveOn(true, 0.0f);
  rig.h.seconds(0.6);
  EXPECT_EQ(rig.cam->projectionMatrix(), eng::Camera::perspective(60, aspect(), 0.3f, 1000));
  EXPECT_FALSE(rig.switcher->orthoOn);

  rig.switcher->perspectiveOn(false, 0.1f);
  rig.h.seconds(0.6);
  EXPECT_TRUE(rig.switcher->orthoOn);
  EXPECT_EQ(rig.cam->projectionMatrix(), eng::Camera::ortho(-0.1f * aspect(), 0.1f * aspect(), -0.1f, 0.1f, 0.3f, 1000));
}

TEST(PerspectiveSwitcher, switching_again_restarts_the_blend_from_the_half_blended_view) {
  WeaponCameraRig rig;
  rig.h.frames(1);
  rig.switcher->perspectiveOn(true, 0.0f);
  rig.h.seconds(0.6);
  const Mat4 perspective = rig.cam->projectionMatrix();
  // This 0.5 is the orthographic size; the 0.5 dividing the frame time below is the blend's
  // duration.
  rig.switcher->perspectiveOn(false, 0.5f);
  rig.h.seconds(0.25);
  const Mat4 halfway = rig.cam->projectionMatrix();
  rig.switcher->perspectiveOn(false, 0.5f);
  rig.h.frames(1);
  const Mat4 target = rig.switcher->ortho;
  // One frame into the new blend the view is still next to the half-blended
  // one, not back at the perspective start.
  const Mat4 expected = MatrixBlender::MatrixLerp(halfway, target, 1.0f / 60.0f / 0.5f);
  const Mat4 fromPerspective = MatrixBlender::MatrixLerp(perspective, target, 1.0f / 60.0f / 0.5f);
  EXPECT_NEAR(rig.cam->projectionMatrix()[0][0], expected[0][0], 1e-3f);
  // On a 16:9 screen element [0][0] is about 0.97 in perspective, 1.13 at the target and 1.05
  // halfway. One frame moves a blend by 1/30, so the two possible starts stay about 0.07 apart,
  // enough to clear the 0.05 bound.
  EXPECT_GT(std::abs(rig.cam->projectionMatrix()[0][0] - fromPerspective[0][0]), 0.05f);
}
