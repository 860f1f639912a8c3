// Screen points into rectangles and back, and the box of a rectangle in
// another transform's space.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

struct Geometry : ::testing::Test {
  test::SimHarness h;
  World& w = h.world();
  GameObject& canvasObj = w.create("HUD");
  GameObject& panelObj = w.create("Panel", &canvasObj.transform());
  RectTransform& panel = panelObj.addComponent<RectTransform>();

  void SetUp() override {
    Screen::setResolution(960, 540);
    canvasObj.addComponent<Canvas>();
    canvasObj.addComponent<RectTransform>().setSizeDelta({1920, 1080});
    CanvasScaler& scaler = canvasObj.addComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};
    panel.setSizeDelta({400, 200});
    panel.setAnchoredPosition({-500, 300});
    panelObj.transform().setLocalScale({2, 2, 1});
  }
};

TEST_F(Geometry, screen_points_land_in_the_rectangles_own_space_and_back) {
  // The panel's centre shows at (480 - 250, 270 + 150).
  const std::optional<Vec2> centre = ui::screenCentre(panel);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 230, 1e-3f);
  EXPECT_NEAR(centre->y, 420, 1e-3f);
  // 100 pixels right are 200 canvas units, 100 in the doubled panel.
  const std::optional<Vec2> local = ui::screenToLocal(panel, {330, 420});
  ASSERT_TRUE(local);
  EXPECT_NEAR(local->x, 100, 1e-3f);
  EXPECT_NEAR(local->y, 0, 1e-3f);
  EXPECT_TRUE(ui::containsScreenPoint(panel, {430, 470}));  // on its right edge
  EXPECT_FALSE(ui::containsScreenPoint(panel, {431, 420}));

  GameObject& loose = w.create("Loose");  // under no canvas
  EXPECT_FALSE(ui::screenToLocal(loose.addComponent<RectTransform>(), {0, 0}));
}

TEST_F(Geometry, relative_bounds_hold_the_rectangle_and_those_under_it) {
  GameObject& badge = w.create("Badge", &panelObj.transform());
  RectTransform& b = badge.addComponent<RectTransform>();
  b.setSizeDelta({50, 50});
  b.setAnchoredPosition({225, 0});  // sticks out 50 to the right: x 200..250 in the panel
  const Bounds box = ui::relativeBounds(canvasObj.transform(), panel);
  // In the canvas: the panel spans -900..-100 x 100..500; the badge reaches x = 0.
  EXPECT_NEAR(box.min().x, -900, 1e-3f);
  EXPECT_NEAR(box.max().x, 0, 1e-3f);
  EXPECT_NEAR(box.min().y, 100, 1e-3f);
  EXPECT_NEAR(box.max().y, 500, 1e-3f);

  badge.setActive(false);
  EXPECT_NEAR(ui::relativeBounds(canvasObj.transform(), panel).max().x, -100, 1e-3f);
  // Relative to the panel itself: its own rectangle.
  EXPECT_NEAR(ui::relativeBounds(panelObj.transform(), panel).extents.x, 200, 1e-3f);
}

}  // namespace
}  // namespace eng
