/*
 * Checks the camera's conversions between world, viewport and screen against geometry worked out
 * by hand, then how the main camera is chosen. The conversion tests set the screen resolution
 * first, because the aspect ratio and pixel sizes depend on it. Viewport points run from 0 to 1
 * across the camera's rect and screen points are in pixels, both with y upward and the depth along
 * the view axis in z. An unrotated camera looks along positive z.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

// The world owns the object, so the returned reference is good only until that object is
// destroyed. The default tag makes the camera a candidate for Camera::main().
Camera& makeCamera(World& w, std::string name = "Cam", std::string tag = "MainCamera") {
  GameObject& o = w.create(std::move(name));
  o.tag = std::move(tag);
  return o.addComponent<Camera>();
}

void expectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Camera, world_to_screen_maps_the_view_axis_to_the_centre_and_the_fov_edge_to_the_border) {
  SimHarness h;
  Screen::setResolution(1920, 1080);
  Camera& cam = makeCamera(h.world());
  cam.fieldOfView = 60.0f;
  expectNear(cam.worldToScreenPoint({0, 0, 10}), {960, 540, 10});
  // Half of the 60 degree field is 30, so at depth 10 the top edge lies 10 * tan(30) = 5.77 up.
  // The field is vertical, so the left edge is that times 16/9, or 10.26 out.
  const float halfHeight = 10.0f * std::tan(30.0f * math::kDeg2Rad);
  expectNear(cam.worldToViewportPoint({0, halfHeight, 10}), {0.5f, 1.0f, 10});
  expectNear(cam.worldToViewportPoint({-halfHeight * 1920.0f / 1080.0f, 0, 10}), {0.0f, 0.5f, 10});
  // Behind the camera the depth is negative.
  EXPECT_LT(cam.worldToViewportPoint({0, 0, -5}).z, 0.0f);
}

TEST(Camera, screen_ray_round_trips_through_world_to_screen) {
  SimHarness h;
  Screen::setResolution(1280, 720);
  for (bool ortho : {false, true}) {
    Camera& cam = makeCamera(h.world());
    cam.orthographic = ortho;
    cam.orthographicSize = 3.0f;
    cam.fieldOfView = 50.0f;
    cam.transform().setPosition({4, 2, -7});
    cam.transform().setEulerAngles({15, 40, 0});
    for (Vec3 screen : {Vec3{640, 360, 0}, Vec3{10, 700, 0}, Vec3{1200, 30, 0}}) {
      const Ray ray = cam.screenPointToRay(screen);
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
      // Two distances are tried because each point along the ray must land on the same pixel, not
      // just one of them.
      for (float along : {1.0f, 25.0f}) {
        const Vec3 back = cam.worldToScreenPoint(ray.point(along));
        EXPECT_NEAR(back.x, screen.x, 0.05f) << "ortho " << ortho;
        EXPECT_NEAR(back.y, screen.y, 0.05f) << "ortho " << ortho;
      }
      // The ray starts on the near plane.
      EXPECT_NEAR(glm::dot(ray.origin - cam.transform().position(), cam.transform().forward()), cam.nearClipPlane,
                  1e-3f);
    }
    // A viewport point at depth z comes back with that depth.
    const Vec3 world = cam.viewportToWorldPoint({0.25f, 0.8f, 12.0f});
    expectNear(cam.worldToViewportPoint(world), {0.25f, 0.8f, 12.0f});
  }
}

TEST(Camera, rect_and_screen_size_set_pixel_size_and_screen_offset) {
  SimHarness h;
  Screen::setResolution(2000, 1000);
  Camera& cam = makeCamera(h.world());
  // The right half of the screen: 0.5 * 2000 gives 1000 pixels of width, and the centre is 1000 +
  // 500 = 1500 across.
  cam.rect = {0.5f, 0.0f, 0.5f, 1.0f};
  EXPECT_EQ(cam.pixelWidth(), 1000);
  EXPECT_EQ(cam.pixelHeight(), 1000);
  EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
  expectNear(cam.worldToScreenPoint({0, 0, 5}), {1500, 500, 5});
}

TEST(Camera, a_custom_projection_replaces_the_fields_until_reset) {
  SimHarness h;
  Screen::setResolution(1000, 1000);
  Camera& cam = makeCamera(h.world());
  // The view is 4 units wide around the axis, so x = 1 lands at (1 + 2) / 4 = 0.75.
  cam.setProjectionMatrix(Camera::ortho(-2, 2, -2, 2, 0.3f, 100));
  // Orthographic: the same offset lands at the same place at any depth.
  EXPECT_NEAR(cam.worldToViewportPoint({1, 0, 3}).x, 0.75f, 1e-4f);
  EXPECT_NEAR(cam.worldToViewportPoint({1, 0, 30}).x, 0.75f, 1e-4f);
  cam.resetProjectionMatrix();
  // Back in perspective, the same sideways offset shrinks toward the centre with depth, so the
  // nearer point lies further right.
  EXPECT_GT(cam.worldToViewportPoint({1, 0, 3}).x, cam.worldToViewportPoint({1, 0, 30}).x);
}

TEST(Camera, main_is_the_first_enabled_camera_tagged_main_camera) {
  SimHarness h;
  EXPECT_EQ(Camera::main(), nullptr);
  makeCamera(h.world(), "Other", "Untagged");
  Camera& first = makeCamera(h.world(), "First");
  Camera& second = makeCamera(h.world(), "Second");
  EXPECT_EQ(Camera::main(), &first);

  first.setEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  first.setEnabled(true);  // enabled again, now after the second
  EXPECT_EQ(Camera::main(), &second);

  // Changing the tag takes effect at the next call, with no need to enable the camera again.
  second.gameObject().tag = "Untagged";
  EXPECT_EQ(Camera::main(), &first);
  h.world().destroy(&first.gameObject());
  // Destruction is carried out at the end of a frame, so one has to run before the camera is gone.
  h.frames(1);
  EXPECT_EQ(Camera::main(), nullptr);
  // Other and Second remain, both untagged, since this list does not filter by tag.
  EXPECT_EQ(Camera::allCameras().size(), 2u);
}

}  // namespace
}  // namespace eng::test
