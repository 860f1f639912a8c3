/*
 * Puts a bar over a tank and steps frames to check where the bar sits, how it turns and when it
 * hides. The bar updates during a frame, so each change to the tank or camera needs one before the
 * checks.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FloatingHealthBar.h"
#include "engine/render/Screen.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

TEST(FloatingHealthBar, follows_its_target_faces_the_camera_and_reports_its_screen_point) {
  SimHarness h;
  Screen::setResolution(1000, 1000);
  GameObject& camObject = h.world().create("Main Camera");
  camObject.tag = "MainCamera";
  Camera& cam = camObject.addComponent<Camera>();
  cam.fieldOfView = 90.0f;
  GameObject& tank = h.world().create("Tank");
  tank.transform().setPosition({0, -2, 10});
  FloatingHealthBar& bar = h.world().create("Bar").addComponent<FloatingHealthBar>();
  bar.target.reset(&tank.transform());
  bar.setValue(1.4f);
  EXPECT_FLOAT_EQ(bar.value(), 1.0f);
  bar.setValue(0.25f);

  h.frames(1);
  // The bar sits 2 units above its target, so -2 becomes 0. That is on the camera's axis, hence
  // the screen centre of 500, 500 below.
  EXPECT_EQ(bar.transform().position(), Vec3(0, 0, 10));
  EXPECT_TRUE(bar.onScreen());
  EXPECT_TRUE(bar.shown());
  EXPECT_NEAR(bar.screenPoint().x, 500.0f, 0.01f);
  EXPECT_NEAR(bar.screenPoint().y, 500.0f, 0.01f);

  tank.transform().setPosition({0, -2, -10});  // now behind the camera
  cam.transform().setEulerAngles({0, 30, 0});
  h.frames(1);
  EXPECT_FALSE(bar.onScreen());
  // The bar copies the camera's rotation instead of aiming at its position, and does so even when
  // off screen.
  EXPECT_NEAR(math::angle(bar.transform().rotation(), cam.transform().rotation()), 0.0f, 0.01f);

  h.world().destroy(&tank);
  h.frames(2);  // gone at the end of the first
  EXPECT_FALSE(bar.shown());
}

}  // namespace
}  // namespace eng::test
