/*
 * Checks how the pause panel rearranges its buttons when it is switched on, with mode 2 as the
 * match and mode 1 as the contrast in which nothing may change.
 */
#include "game/level/tdm/SetTDMPausePanel.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(SetTDMPausePanel, in_a_match_home_takes_the_restart_place_and_restart_and_resume_hide) {
  for (int mode : {1, 2}) {
    level_test::resetLevelStatics();
    LevelSelectionHandlerV2::modeSelected = mode;
    eng::test::SimHarness h;
    eng::GameObject& panel = h.world().create("Pause");
    // The panel stays off until its buttons and fields are in place, because switching it on is
    // what triggers the rearranging.
    panel.setActive(false);
    SetTDMPausePanel& shape = panel.addComponent<SetTDMPausePanel>();
    const auto button = [&](const char* name, eng::Vec3 at) {
      eng::GameObject& b = h.world().create(name, &panel.transform());
      b.transform().setLocalPosition(at);
      // The sprite begins as the button's own name, which makes a swap from Home to Quit visible.
      b.addComponent<eng::Image>().sprite = name;
      return &b;
    };
    eng::GameObject* home = button("Home", {-300, -360, 0});
    eng::GameObject* restart = button("Restart", {300, -360, 0});
    eng::GameObject* resume = button("Resume", {0, 320, 0});
    shape.homeBtn = home;
    shape.restartBtn = restart;
    shape.resumeBtn = resume;
    shape.quitBtnSprite = "Quit";
    panel.setActive(true);
    const bool match = mode == 2;
    EXPECT_EQ(restart->activeSelf(), !match);
    EXPECT_EQ(resume->activeSelf(), !match);
    EXPECT_EQ(home->transform().localPosition(), match ? eng::Vec3(300, -360, 0) : eng::Vec3(-300, -360, 0));
    EXPECT_EQ(home->getComponent<eng::Image>()->sprite, match ? "Quit" : "Home");
  }
  // The selected mode is static and outlives this test, so it is reset for the next one.
  level_test::resetLevelStatics();
}

}  // namespace
