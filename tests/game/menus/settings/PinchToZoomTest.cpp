// Two-finger scaling of a world object picked by a finger.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/DeviceInput.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/menus/settings/PinchToZoom.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(PinchToZoom, a_finger_picks_a_selectable_object_and_two_fingers_scale_it_within_bounds) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  eng::GameObject& cam = w.create("Camera");
  cam.tag = "MainCamera";
  cam.addComponent<eng::Camera>();
  eng::GameObject& box = w.create("Box");
  box.transform().setPosition({0, 0, 5});
  box.tag = "Selectable";
  // The box is centred 5 units ahead of the camera at the origin, so a ray through the middle of
  // the screen meets it.
  box.addComponent<eng::BoxCollider>().setSize({2, 2, 2});
  PinchToZoom& pinch = w.create("Pinch").addComponent<PinchToZoom>();
  h.frames(1);

  eng::DeviceInput& device = w.system<eng::DeviceInput>();
  device.touchDown(0, {960, 540});  // the centre of the screen, on the box
  h.frames(1);
  EXPECT_EQ(pinch.selectedObject.get(), &box.transform());
  // The second finger fixes the starting distance, 100 px, that later moves are measured against.
  device.touchDown(1, {1060, 540});
  h.frames(1);
  device.touchMove(1, {1110, 540});  // the fingers 150 px apart after 100
  h.frames(1);
  // 150 / 100 = 1.5, still within the limit.
  EXPECT_NEAR(box.transform().localScale().x, 1.5f, 1e-4f);
  // Now 1460 - 960 = 500 px apart, five times the start, which the limit cuts to 2.
  device.touchMove(1, {1460, 540});
  h.frames(1);
  EXPECT_FLOAT_EQ(box.transform().localScale().y, 2.0f) << "at most twice the size";
}

}  // namespace
