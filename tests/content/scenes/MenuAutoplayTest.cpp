// The autopilot's trips through the menus: every button a trip taps is on
// the screen the trip reaches it on, and a trip raises the level's unlock
// without ever lowering it.

#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Autoplay.h"
#include "game/menus/UIHandlerV2.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

struct Trips {
  eng::test::SimHarness h;
  Trips() {
    level_test::resetLevelStatics();
    autoplay::clearModes();
    content::registerAll(h.world());
  }
  ~Trips() {
    level_test::resetLevelStatics();
    autoplay::clearModes();
    UIHandlerV2::_currentScreen = "MAIN_MENU";
  }
  bool onScene(int scene, const std::string& button) {
    if (h.world().activeScene().buildIndex != scene) {
      h.world().loadScene(scene);
      h.frames(2);
    }
    return eng::ui::findClickable(h.world(), button) != nullptr;
  }
};

TEST(MenuTrips, every_tap_of_every_mode_is_a_button_of_the_menus) {
  struct Case {
    const char* mode;
    int level;
  };
  for (const Case c : {Case{"classic", 60}, Case{"sniper", 20}, Case{"tdm", 4}}) {
    Trips t;
    const autoplay::MenuTrip* trip = autoplay::findMenuTrip(c.mode);
    ASSERT_NE(trip, nullptr) << c.mode;
    const std::vector<autoplay::MenuTap> taps = trip->taps(c.level);
    ASSERT_EQ(taps.size(), 6u);
    // The main screen, the gun screen, then the menu's mode screen and list.
    const int scenes[] = {2, 3, 2, 2, 2, 2};
    for (size_t i = 0; i < taps.size(); ++i) {
      EXPECT_TRUE(t.onScene(scenes[i], taps[i].button)) << c.mode << ": " << taps[i].button;
      if (!taps[i].otherwise.empty()) {
        EXPECT_TRUE(t.onScene(scenes[i], taps[i].otherwise)) << taps[i].otherwise;
      }
    }
  }
}

TEST(MenuTrips, a_trip_raises_the_unlock_to_its_level_and_never_lowers_it) {
  Trips t;
  const autoplay::MenuTrip* classic = autoplay::findMenuTrip("classic");
  ASSERT_NE(classic, nullptr);
  classic->prepare(7);
  EXPECT_EQ(eng::Prefs::getInt("MaxLevelCleared_Mode_1"), 7);
  classic->prepare(3);
  EXPECT_EQ(eng::Prefs::getInt("MaxLevelCleared_Mode_1"), 7);
  autoplay::findMenuTrip("sniper")->prepare(4);
  EXPECT_EQ(eng::Prefs::getInt("MaxLevelCleared_Mode_3"), 4);
}

}  // namespace
