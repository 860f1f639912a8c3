/*
 * Places targets around a player camera, runs a frame, and reads back what the navigation system
 * worked out for each one. The system writes a readout on every element, holding the marker or
 * arrow, the radar position and the distance. Readouts change during a frame, so a test that moves
 * something or flips a switch steps once before checking. Canvas, profile and element lists are
 * looked up directly.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/HudNavigation.h"
#include "engine/render/Screen.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

struct HudFixture {
  SimHarness h;
  Camera* cam = nullptr;
  HudNavigation* kit = nullptr;

  HudFixture() {
    // With the margin of 50 set below, the centre is 500, 250 and arrows stay within 50 to 950
    // across and 50 to 450 up.
    Screen::setResolution(1000, 500);
    cam = &h.world().create("Player").addComponent<Camera>();
    kit = &h.world().create("HUD Navigation System").addComponent<HudNavigation>();
    kit->playerCamera.reset(cam);
    kit->radarRange = 20.0f;
    kit->indicatorMargin = 50.0f;
  }
  HudNavElement& target(Vec3 at) {
    HudNavElement& e = h.world().create("Enemy").addComponent<HudNavElement>();
    e.transform().setPosition(at);
    return e;
  }
};

TEST(HudNavigation, a_target_in_view_gets_a_marker_over_it) {
  HudFixture f;
  HudNavElement& e = f.target({0, 0, 10});
  f.h.frames(1);
  const HudNavReadout& r = e.readout();
  EXPECT_EQ(r.indicator, IndicatorState::OnScreen);
  EXPECT_NEAR(r.indicatorPosition.x, 500.0f, 0.01f);
  EXPECT_NEAR(r.indicatorPosition.y, 250.0f, 0.01f);
  EXPECT_NEAR(r.distance, 10.0f, 1e-4f);
  EXPECT_TRUE(r.onRadar);
  // Radar positions are fractions of the range, so 10 units ahead of a range of 20 gives 0.5.
  EXPECT_NEAR(r.radarPosition.y, 0.5f, 1e-4f);
}

// One target position with the arrow expected for it. Angles are in degrees from straight up,
// positive to the right.
struct EdgeCase {
  const char* what;
  Vec3 at;
  Vec2 position;
  float angle;
};

TEST(HudNavigation, a_target_out_of_view_gets_an_arrow_on_the_edge_toward_it) {
  // A target far to the right pushes the arrow to 1000 - 50 = 950 at mid height. One straight
  // behind has no sideways direction, so its arrow goes to the bottom edge and points down.
  const EdgeCase cases[] = {
      {"far right", {100, 0, 1}, {950, 250}, 90.0f},
      {"far left", {-100, 0, 1}, {50, 250}, -90.0f},
      {"straight behind", {0, 0, -10}, {500, 50}, 180.0f},
      {"high above", {0, 100, 1}, {500, 450}, 0.0f},
  };
  for (const EdgeCase& c : cases) {
    // A new fixture for each case keeps earlier targets out of the world.
    HudFixture f;
    HudNavElement& e = f.target(c.at);
    f.h.frames(1);
    const HudNavReadout& r = e.readout();
    EXPECT_EQ(r.indicator, IndicatorState::OffScreen) << c.what;
    EXPECT_NEAR(r.indicatorPosition.x, c.position.x, 0.5f) << c.what;
    EXPECT_NEAR(r.indicatorPosition.y, c.position.y, 0.5f) << c.what;
    // Size and sign are checked apart, so an arrow turned to the wrong side fails even when its
    // size is right.
    EXPECT_NEAR(std::abs(r.indicatorAngle), std::abs(c.angle), 0.5f) << c.what;
    EXPECT_EQ(r.indicatorAngle < 0, c.angle < 0) << c.what;
  }
}

TEST(HudNavigation, the_radar_turns_with_the_player_and_ends_at_its_range) {
  HudFixture f;
  HudNavElement& east = f.target({10, 0, 0});
  HudNavElement& far = f.target({0, 0, 30});
  // A yaw of 90 turns forward from z to x, so the target at x = 10 should now read as straight
  // ahead.
  f.cam->transform().setEulerAngles({0, 90, 0});  // facing east
  f.h.frames(1);
  EXPECT_NEAR(east.readout().radarPosition.x, 0.0f, 1e-4f);
  EXPECT_NEAR(east.readout().radarPosition.y, 0.5f, 1e-4f);  // dead ahead
  EXPECT_FALSE(far.readout().onRadar);
  f.kit->rotateWithPlayer = false;
  f.h.frames(1);
  // With rotation off, the radar keeps world axes and the same target moves to the right side,
  // again at 10 / 20.
  EXPECT_NEAR(east.readout().radarPosition.x, 0.5f, 1e-4f);
}

TEST(HudNavigation, switches_hide_the_parts_they_govern) {
  HudFixture f;
  HudNavElement& e = f.target({0, 0, 10});
  f.kit->radarEnabled = false;
  f.kit->minimapEnabled = false;
  f.h.frames(1);
  EXPECT_FALSE(e.readout().onRadar);
  EXPECT_FALSE(e.readout().onMinimap);
  EXPECT_EQ(e.readout().indicator, IndicatorState::OnScreen);

  e.showIndicator = false;  // an enemy's hidden marker
  f.h.frames(1);
  EXPECT_EQ(e.readout().indicator, IndicatorState::Hidden);

  e.showIndicator = true;
  f.kit->setEnabled(false);  // the whole system off
  f.h.frames(1);
  EXPECT_EQ(e.readout().indicator, IndicatorState::Hidden);
  EXPECT_EQ(HudNavigation::instance(), nullptr);
  // Switching the system off clears the readout, so elements do not keep values from the last
  // frame it ran.
  EXPECT_EQ(e.readout().distance, 0.0f);
}

TEST(HudNavigation, canvas_profiles_and_elements_are_what_the_level_set) {
  HudFixture f;
  GameObject& canvas = f.h.world().create("HUD Canvas");
  GameObject& layer = f.h.world().create("Level (3) layer");
  layer.setActive(false);
  f.kit->canvas.reset(&canvas);
  auto profile = std::make_shared<MinimapProfile>();
  profile->name = "Classic";
  // The first layer has an empty handle, and the lookup below still finds the second by its name.
  profile->customLayers = {{"Level (2)", {}}, {"Level (3)", Handle<GameObject>(&layer)}};
  f.kit->sceneConfigurations.push_back({"Map_v2_", profile});
  f.kit->minimapProfile = f.kit->sceneConfigurations[0].profile;

  f.kit->setCanvasShown(false);
  EXPECT_FALSE(f.kit->canvasShown());
  f.kit->setCanvasShown(true);
  EXPECT_TRUE(f.kit->canvasShown());
  // This must be an ASSERT, because the next line dereferences the result.
  ASSERT_NE(f.kit->minimapProfile->layer("Level (3)"), nullptr);
  f.kit->minimapProfile->layer("Level (3)")->object->setActive(true);
  EXPECT_TRUE(layer.activeSelf());
  EXPECT_EQ(f.kit->minimapProfile->layer("Level (9)"), nullptr);

  HudNavElement& a = f.target({0, 0, 5});
  HudNavElement& b = f.target({0, 0, 6});
  b.gameObject().setActive(false);
  // No frame is needed here: the inactive element is already left out of the list.
  EXPECT_EQ(f.kit->elements(), (std::vector<HudNavElement*>{&a}));
}

}  // namespace
}  // namespace eng::test
