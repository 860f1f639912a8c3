// The background scene load: its bar shows the load's progress over 0.9 as a
// percentage, and the scene switches when the load is done.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/core/LoadLevelAsync.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(LoadLevelAsync, fills_its_bar_to_100_as_the_load_reaches_0_9_then_switches_scenes) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  w.asyncLoadFrames = 6;
  eng::Slider* bar = nullptr;
  float lastShown = -1;
  w.buildList().add("Loader", [&](eng::World& world) {
    eng::Slider& slider = world.create("Bar").addComponent<eng::Slider>();
    slider.setMaxValue(100.0f);
    bar = &slider;
    slider.onValueChanged.addListener([&](float v) { lastShown = v; });
    LoadLevelAsync& loader = world.create("Loader").addComponent<LoadLevelAsync>();
    loader.levelNo = 1;
    loader.loadingSlider = &slider;
  });
  w.buildList().add("Level", [](eng::World&) {});
  w.loadScene(0);
  h.frames(1);
  ASSERT_NE(bar, nullptr);

  h.frames(3);
  EXPECT_GT(lastShown, 0.0f);
  EXPECT_LT(lastShown, 100.0f);
  h.frames(10);
  EXPECT_EQ(w.activeScene().buildIndex, 1);
  EXPECT_FLOAT_EQ(lastShown, 100.0f);
}

}  // namespace
