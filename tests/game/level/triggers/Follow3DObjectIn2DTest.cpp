/*
 * Places a 2D marker over a 3D target as a camera sees it, then moves the target behind that
 * camera and checks that the marker's image goes off.
 */
#include "game/level/triggers/Follow3DObjectIn2D.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/level/hub/HubFixture.h"

namespace {

TEST(Follow3DObjectIn2D, a_marker_follows_its_target_and_hides_while_the_target_is_behind_the_camera) {
  hub_test::HubFixture f;
  eng::World& w = f.h.world();
  eng::GameObject& eye = w.create("Main Camera");
  eng::Camera& cam = eye.addComponent<eng::Camera>();
  // The camera is handed over through the hub; the follower itself gets only target, image and
  // offset.
  f.hub->playerData.mainCamera = &cam;
  eng::GameObject& target = w.create("Radar");
  target.transform().setPosition({0, 0, 10});
  eng::GameObject& marker = w.create("Marker");
  marker.addComponent<eng::RectTransform>();
  eng::Image& image = marker.addComponent<eng::Image>();
  Follow3DObjectIn2D& follow = marker.addComponent<Follow3DObjectIn2D>();
  follow.target = &target.transform();
  follow.image = &image;
  follow.offset = {0, 40, 0};
  f.h.frames(2);
  EXPECT_TRUE(image.enabled());
  const eng::Vec3 ahead = cam.worldToScreenPoint(target.transform().position());
  // The offset counts on the screen, after projection: 40 above the projected point, not 40 world
  // units above the target.
  EXPECT_NEAR(marker.transform().position().y, ahead.y + 40.0f, 1e-3f);
  target.transform().setPosition({0, 0, -10});
  f.h.frames(1);
  EXPECT_FALSE(image.enabled());
}

}  // namespace
