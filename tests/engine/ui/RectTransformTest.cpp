/*
 * Checks how anchors, pivot and size place a rectangle inside its parent, using a bar stretched
 * along the top of a 1920 x 1080 root. The anchored position and the transform's local position
 * are two views of one place, so the tests write one and read the other, then resize the parent.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

struct RectLayout : ::testing::Test {
  test::SimHarness h;
  GameObject& screen = h.world().create("Canvas");
  RectTransform& root = screen.addComponent<RectTransform>();
  GameObject& barObj = h.world().create("TopBar", &screen.transform());
  RectTransform& bar = barObj.addComponent<RectTransform>();
  void SetUp() override {
    root.setSizeDelta({1920, 1080});  // pivot in the middle: spans -960..960, -540..540
    // A bar anchored to the top edge, stretched across, 100 high, hanging down.
    bar.setAnchorMin({0, 1});
    // With the x anchors at 0 and 1, the width is the parent's plus the size delta: 1920 + 0. The
    // y anchors coincide, so the height is the delta alone.
    bar.setAnchorMax({1, 1});
    bar.setPivot({0.5f, 1});
    bar.setSizeDelta({0, 100});
    bar.setAnchoredPosition({0, 0});
  }
};

TEST_F(RectLayout, anchors_place_the_rect_and_world_corners_follow_scale) {
  const UiRect r = bar.rect();
  EXPECT_FLOAT_EQ(r.width, 1920);
  EXPECT_FLOAT_EQ(r.height, 100);
  expectNear(barObj.transform().localPosition(), {0, 540, 0});
  const auto corners = bar.worldCorners();
  // Corner 0 is the lower left and corner 2 the upper right. The bar hangs 100 down from y = 540,
  // which gives 440.
  expectNear(corners[0], {-960, 440, 0});
  expectNear(corners[2], {960, 540, 0});

  // Scaling works about the pivot at (0, 540): half of 960 is 480, and the bottom edge is now 50
  // below 540.
  barObj.transform().setLocalScale({0.5f, 0.5f, 1});
  expectNear(bar.worldCorners()[0], {-480, 490, 0});
}

TEST_F(RectLayout, anchored_and_local_moves_are_one_position) {
  bar.setAnchoredPosition({0, 300});  // slid up off the screen
  expectNear(barObj.transform().localPosition(), {0, 840, 0});
  barObj.transform().setLocalPosition({25, 540, 0});
  EXPECT_FLOAT_EQ(bar.anchoredPosition().x, 25);
  EXPECT_FLOAT_EQ(bar.anchoredPosition().y, 0);
}

TEST_F(RectLayout, resizing_the_parent_keeps_children_on_their_anchors) {
  bar.setAnchoredPosition({0, -20});
  root.setSizeDelta({1280, 720});
  EXPECT_FLOAT_EQ(bar.anchoredPosition().y, -20);
  // The new top edge is 720 / 2 = 360, and the offset of -20 is kept, which gives 340.
  expectNear(barObj.transform().localPosition(), {0, 340, 0});
  EXPECT_FLOAT_EQ(bar.rect().width, 1280);
}

}  // namespace
}  // namespace eng
