/*
 * Checks which sniper level is really played for a selected one and what the player is shown as it
 * opens. Selections 1 to 14 map to themselves, while 15 to 20 draw a level at random. The briefing
 * then goes by the played level, so selected and played numbers have to be kept apart.
 */
#include "game/level/sniper/SniperModeOrganizer.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/game/level/hub/HubFixture.h"

TEST(SniperModeOrganizer, levels_1_to_14_play_as_themselves) {
  for (int level = 1; level <= 14; ++level) EXPECT_EQ(SniperModeOrganizer::playedLevelFor(level), level);
}

TEST(SniperModeOrganizer, a_replay_never_plays_8_or_14_and_favours_1_to_7_as_8_to_7) {
  // A fixed seed repeats the same draws in each run, so the tolerance below cannot fail by chance.
  eng::Random::seed(20);
  constexpr int kDraws = 91000;
  std::array<int, 15> count{};
  for (int i = 0; i < kDraws; ++i) {
    // Cycles through the selections 15 to 20, pooling their draws into one count.
    const int played = SniperModeOrganizer::playedLevelFor(15 + i % 6);
    // Asserted and not just expected, because the value is used as an array index two lines on.
    ASSERT_GE(played, 1);
    ASSERT_LE(played, 13);
    ++count[static_cast<size_t>(played)];
  }
  EXPECT_EQ(count[8], 0);
  EXPECT_EQ(count[14], 0);
  // 8/91 for levels 1 to 7 (a direct draw plus a redraw after an 8), 7/91
  // for levels 9 to 13: 8000 and 7000 of 91000, give or take 3 %.
  for (int level = 1; level <= 13; ++level) {
    if (level == 8) continue;
    // One draw over 13 levels gives each 1/13 = 7/91. An 8 is drawn again over 1 to 7, which adds
    // 1/13 x 1/7 = 1/91 to each of those. The counts add up: 7 x 8000 + 5 x 7000 = 91000.
    const double expected = level <= 7 ? 8000.0 : 7000.0;
    EXPECT_NEAR(count[static_cast<size_t>(level)], expected, expected * 0.03) << "level " << level;
  }
}

TEST(SniperModeOrganizer, the_swipe_hint_shows_only_on_level_2_while_its_flag_is_unset) {
  struct Case {
    int level;
    bool done;
    bool shown;
  };
  for (const Case c : {Case{2, false, true}, Case{2, true, false}, Case{3, false, false}, Case{15, false, false}}) {
    hub_test::HubFixture f;
    LevelSelectionHandlerV2::modeSelected = 3;
    LevelSelectionHandlerV2::levelSelected = c.level;
    SniperModeManager::swipeTutorialDone = c.done;
    eng::GameObject& pointer = f.h.world().create("Swipe Pointer");
    pointer.setActive(false);
    f.hub->SwipePointer = &pointer;
    SniperModeOrganizer& organizer = f.h.world().create("Organizer").addComponent<SniperModeOrganizer>();
    organizer.accessibleObjectsHandler = f.hub;
    organizer.setPlayerForSniperMode();
    EXPECT_EQ(pointer.activeSelf(), c.shown) << "level " << c.level << (c.done ? ", hint done" : "");
    // The flag is static and would carry over into later tests.
    SniperModeManager::swipeTutorialDone = false;
  }
}

TEST(SniperModeOrganizer, the_opening_briefing_is_the_played_levels_and_a_short_list_shows_none) {
  hub_test::HubFixture f;
  eng::World& w = f.h.world();
  SniperModeManager& manager = w.create("Manager").addComponent<SniperModeManager>();
  // Played level n reads entry n - 1: 3 gives THREE although 17 is selected, and 9 lies beyond the
  // three entries.
  manager.initialBreifingText = {"ONE", "TWO", "THREE"};
  SniperModeOrganizer& organizer = w.create("Organizer").addComponent<SniperModeOrganizer>();
  eng::GameObject& panel = w.create("Typewriter");
  panel.setActive(false);
  eng::Text& text = w.create("Text", &panel.transform()).addComponent<eng::Text>();
  organizer.typeWriterObject = &panel;
  // Its own start finds no level roots here and stops.
  f.h.frames(1);

  LevelSelectionHandlerV2::levelSelected = 17;
  LevelSelectionHandlerV2::sniperModeLevelSelected = 3;
  organizer.startRoutine(organizer.typeWriterInitialCoroutine());
  f.h.seconds(2.1);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(text.text, "THREE");

  // Clears what the first run left, so the panel can be on afterwards just if the second run shows
  // it.
  panel.setActive(false);
  text.text.clear();
  LevelSelectionHandlerV2::sniperModeLevelSelected = 9;
  organizer.startRoutine(organizer.typeWriterInitialCoroutine());
  f.h.seconds(2.1);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(f.h.logged("sniper scene: no opening briefing for level 9"));
}
