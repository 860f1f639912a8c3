/*
 * Checks the settings reached through static accessors: quality levels, scene-wide render
 * settings, and screen and frame rate values. Each test writes a value and reads it back through
 * the accessor, covering what happens to out-of-range input and which event replaces a setting.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

TEST(QualitySettings, a_level_brings_its_settings_and_bad_levels_are_clamped) {
  SimHarness h;
  QualitySettings& q = QualitySettings::current();
  EXPECT_EQ(q.names(), (std::vector<std::string>{"Low", "Medium", "High"}));
  // A level is an index into names(), and choosing one overwrites the individual settings with
  // that level's values.
  q.setQualityLevel(0);
  EXPECT_EQ(q.qualityLevel(), 0);
  EXPECT_EQ(q.levelName(), "Low");
  EXPECT_FLOAT_EQ(q.shadowDistance, 15.0f);
  // The game writes 1 for "no anti-aliasing" and reads it back as written.
  q.antiAliasing = 1;
  EXPECT_EQ(QualitySettings::current().antiAliasing, 1);
  // Clamped to 2, the last level, and then applied in full: the antiAliasing value of 1 written by
  // hand is replaced by that level's 2.
  q.setQualityLevel(7);
  EXPECT_EQ(q.qualityLevel(), 2);
  EXPECT_EQ(q.antiAliasing, 2);
  EXPECT_TRUE(h.logged("Quality level 7 is outside 0..2"));
}

TEST(RenderSettings, fog_and_sky_last_until_the_next_scene_loads) {
  SimHarness h;
  // The builder runs after the load has reset the settings, so what it writes survives until the
  // following load.
  h.loadScene("Level", [](World&) {
    RenderSettings& rs = RenderSettings::current();
    rs.fog = true;
    rs.fogEndDistance = 71.0f;
    rs.skybox = Material::make("NightSky", "Skybox/Cubemap");
  });
  EXPECT_TRUE(RenderSettings::current().fog);
  EXPECT_EQ(RenderSettings::current().skyboxName(), "NightSky");
  h.loadScene("Menu", [](World&) {});
  EXPECT_FALSE(RenderSettings::current().fog);
  EXPECT_EQ(RenderSettings::current().skyboxName(), "");
}

TEST(Screen, keeps_size_sleep_timeout_and_frame_rate_as_set) {
  SimHarness h;
  EXPECT_EQ(Screen::sleepTimeout(), Screen::kSystemSetting);
  Screen::setSleepTimeout(Screen::kNeverSleep);
  EXPECT_EQ(Screen::sleepTimeout(), Screen::kNeverSleep);
  // A width of 0 is raised to 1, while the valid height is kept.
  Screen::setResolution(0, 720);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_EQ(FrameRate::target(), -1);
  FrameRate::setTarget(30);
  EXPECT_EQ(FrameRate::target(), 30);
}

}  // namespace
}  // namespace eng::test
