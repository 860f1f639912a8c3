// The classic route of --autoplay: the direct-play button's statics and
// owned guns, the loading scene and then "Map_v2_"; the stored unlock is
// raised to the level when lower and never lowered.

#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Autoplay.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

// Modes are cleared before the content is registered, as clearing them afterwards would drop the
// classic mode the tests look up. The destructor clears statics and modes again, since both
// outlive the world.
struct Route {
  eng::test::SimHarness h;
  Route() {
    level_test::resetLevelStatics();
    autoplay::clearModes();
    content::registerAll(h.world());
  }
  ~Route() {
    level_test::resetLevelStatics();
    autoplay::clearModes();
  }
  void run(int level) {
    const autoplay::Mode* classic = autoplay::findMode("classic");
    // A failed assertion here leaves only this helper; the calling test goes on to its own checks.
    ASSERT_NE(classic, nullptr);
    ASSERT_TRUE(classic->route);
    classic->route(h.world(), level);
  }
};

TEST(ClassicRoute, reaches_the_level_through_the_loading_scene_as_the_direct_play_button_does) {
  Route r;
  r.run(7);
  // No frame has run yet, so the route itself must have set the statics and bought the guns before
  // the first scene change.
  EXPECT_EQ(LevelSelectionHandlerV2::modeSelected, 1);
  EXPECT_EQ(LevelSelectionHandlerV2::levelSelected, 7);
  EXPECT_EQ(GunSelectionManager::weaponSelected, 1);
  EXPECT_EQ(eng::Prefs::getString("Pistol"), "Purchased");
  EXPECT_EQ(eng::Prefs::getString("FN Scar"), "Purchased");
  r.h.frames(1);
  // One frame later the loading scene is active, and 1.2 s after that the level has replaced it.
  EXPECT_EQ(r.h.world().activeScene().buildIndex, 4);
  r.h.seconds(1.2);
  EXPECT_EQ(r.h.world().activeScene().name, "Map_v2_");
}

TEST(ClassicRoute, raises_the_stored_unlock_to_the_level_and_never_lowers_it) {
  struct Case {
    int stored;  // -1: nothing stored
    int level;
    int after;
  };
  // Each case starts from its own fixture. With 3 stored, level 12 raises the value to 12; with 30
  // stored, the same level leaves 30.
  for (const Case& c : {Case{-1, 1, 1}, Case{3, 12, 12}, Case{30, 12, 30}, Case{12, 12, 12}}) {
    Route r;
    if (c.stored >= 0) eng::Prefs::setInt("MaxLevelCleared_Mode_1", c.stored);
    r.run(c.level);
    EXPECT_EQ(eng::Prefs::getInt("MaxLevelCleared_Mode_1"), c.after) << c.stored << " then level " << c.level;
  }
}

TEST(ClassicRoute, covers_the_campaign_and_reports_no_result_without_a_pilot) {
  Route r;
  const autoplay::Mode* classic = autoplay::findMode("classic");
  ASSERT_NE(classic, nullptr);
  EXPECT_EQ(classic->firstLevel, 1);
  EXPECT_EQ(classic->lastLevel, 60);
  ASSERT_TRUE(classic->result);
  // No scene has been loaded, so there is no level to report on and the answer is None, not a
  // loss.
  EXPECT_EQ(classic->result(r.h.world()), autoplay::Result::None);
}

}  // namespace

namespace {

// The two blocks keep the runs apart: the first fixture is destroyed before the second is built.
// Both load the same scene, and only the stored count of 3 turns the win into a loss.
TEST(ClassicRoute, the_result_is_the_levels_once_its_result_panel_has_paid) {
  {
    Route r;
    const autoplay::Mode* classic = autoplay::findMode("classic");
    ASSERT_NE(classic, nullptr);
    r.h.world().loadScene("Classic Waves Test");
    r.h.seconds(20.0);
    // At 20 s the result is still open; it has to be Won by 30 s.
    EXPECT_EQ(classic->result(r.h.world()), autoplay::Result::None) << "the win sequence is still running";
    r.h.seconds(10.0);
    EXPECT_EQ(classic->result(r.h.world()), autoplay::Result::Won);
  }
  {
    Route r;
    const autoplay::Mode* classic = autoplay::findMode("classic");
    ASSERT_NE(classic, nullptr);
    // Past the onboarding the test soldiers bring the player down.
    eng::Prefs::setInt("LevelCountForNextButton", 3);
    r.h.world().loadScene("Classic Waves Test");
    r.h.seconds(20.0);
    EXPECT_EQ(classic->result(r.h.world()), autoplay::Result::Lost);
  }
}

}  // namespace
