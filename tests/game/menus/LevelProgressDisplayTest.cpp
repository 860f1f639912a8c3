// The 30-level progress list: overlays with the coins of each cleared level,
// then the padded titles and the rewards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/menus/LevelProgressDisplay.h"
#include "tests/support/SimHarness.h"

namespace {

// Stores a progress of 3 and the coins of level 2 before a menu scene with 30 panels loads, runs
// five simulated seconds, then reads texts and overlays back by child index. The stored number is
// the level being played, so overlays are expected on panels 1 and 2 and not on 3. Setup and reads
// share one child order: five text parts first, then the overlay as child 5, whose own part 2
// holds the coins.
TEST(LevelProgressDisplay, shows_cleared_levels_then_titles_and_rewards) {
  eng::test::SimHarness h;
  eng::Prefs::setInt("MaxLevelCleared_Mode_1", 3);
  eng::Prefs::setInt("coinsEarnedForLevel2", 640);
  std::vector<eng::GameObject*> panels;
  h.loadScene("Menu", [&](eng::World& w) {
    auto& d = w.create("Progress").addComponent<LevelProgressDisplay>();
    for (int level = 1; level <= 30; ++level) {
      eng::GameObject& p = w.create("Panel");
      for (int c = 0; c < 5; ++c) w.create("Part", &p.transform()).addComponent<eng::Text>();
      eng::GameObject& done = w.create("Done", &p.transform());
      for (int c = 0; c < 3; ++c) w.create("Part", &done.transform()).addComponent<eng::Text>();
      done.setActive(false);
      panels.push_back(&p);
      d.notCompletedLevelPanels.push_back(&p);
      // Ten coins per level gives each panel its own reward: level 30 stores 300, the text read
      // back at the end.
      d.levelRewards.push_back(level * 10);
    }
  });
  auto text = [](eng::GameObject* o, int i) { return o->transform().child(i)->gameObject().getComponent<eng::Text>()->text; };
  auto overlay = [](eng::GameObject* p) { return &p->transform().child(5)->gameObject(); };
  h.seconds(5.0);
  EXPECT_TRUE(overlay(panels[0])->activeSelf());
  EXPECT_TRUE(overlay(panels[1])->activeSelf());
  EXPECT_FALSE(overlay(panels[2])->activeSelf()) << "level 3 is the current level, not cleared";
  EXPECT_EQ(text(overlay(panels[1]), 2), "640");
  EXPECT_EQ(text(panels[0], 0), "Level 01");
  EXPECT_EQ(text(panels[9], 0), "Level 10");
  EXPECT_EQ(text(overlay(panels[29]), 0), "Level 30");
  EXPECT_EQ(text(panels[29], 2), "300");
}

}  // namespace
