// The two-card mode chooser: one card open at a time, the container's slide
// to the open card, and the classic snap that stops at level 30.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/ModeSelection.h"
#include "tests/support/SimHarness.h"

namespace {

// Wires a mode chooser to a container, a classic list and an info text, and the tests drive it
// through its public methods and read positions after the slides have run. The open mode and the
// selected level come from static fields of the level list handler, so the tests set those before
// asking the chooser to open or scroll. Stored progress has to be passed to the constructor, which
// writes it before the scene loads.
struct Cards {
  eng::test::SimHarness h;
  ModeSelection* m = nullptr;
  eng::RectTransform* container = nullptr;
  eng::RectTransform* list = nullptr;
  eng::Text* info = nullptr;
  explicit Cards(int storedClassic = -1) {
    // A negative argument leaves the key unwritten, which is how a fresh install is set up.
    if (storedClassic >= 0) eng::Prefs::setInt("MaxLevelCleared_Mode_1", storedClassic);
    h.loadScene("Menu", [&](eng::World& w) {
      m = &w.create("Modes").addComponent<ModeSelection>();
      container = &w.create("Container").addComponent<eng::RectTransform>();
      list = &w.create("Classic List").addComponent<eng::RectTransform>();
      info = &w.create("Info").addComponent<eng::Text>();
      m->mainContainerRT = container;
      m->classicModeScrollContant = list;
      m->classicModeInfoText = info;
    });
  }
};

TEST(ModeSelection, one_card_is_open_at_a_time_and_the_container_slides_to_it) {
  Cards c;
  LevelSelectionHandlerV2::modeSelected = 2;
  c.m->openSelectedMode();
  c.h.seconds(0.6);
  EXPECT_TRUE(c.m->mode2Open);
  EXPECT_FALSE(c.m->mode1Open);
  EXPECT_FLOAT_EQ(c.container->anchoredPosition().x, -517.0f);
  c.m->modeOneOnOff();
  c.h.seconds(0.6);
  EXPECT_TRUE(c.m->mode1Open);
  EXPECT_FALSE(c.m->mode2Open);
  EXPECT_FLOAT_EQ(c.container->anchoredPosition().x, 0.0f);
  // A second call on the open card closes it and opens no other, so both flags end false.
  c.m->modeOneOnOff();
  EXPECT_FALSE(c.m->mode1Open);
  EXPECT_FALSE(c.m->mode2Open);
}

TEST(ModeSelection, the_classic_card_scrolls_to_pages_up_to_level_30_only) {
  Cards c;
  LevelSelectionHandlerV2::levelSelected = 28;
  c.m->snapClassicModeToCurrentLevel();
  c.h.seconds(0.6);
  EXPECT_FLOAT_EQ(c.list->transform().localPosition().x, -4900.0f);
  // Level 31 has an offset of its own in the level list's table, -5675, but this card must stay
  // where level 28 left it.
  LevelSelectionHandlerV2::levelSelected = 31;
  c.m->snapClassicModeToCurrentLevel();
  c.h.seconds(0.6);
  EXPECT_FLOAT_EQ(c.list->transform().localPosition().x, -4900.0f) << "31 does not move it";
}

TEST(ModeSelection, the_classic_card_shows_its_progress_never_below_zero) {
  {
    // The stored 9 is the current level, so eight are cleared. The inner block ends this world
    // before the fresh one is built.
    Cards c(9);
    c.h.frames(1);
    EXPECT_EQ(c.info->text, "8/60");
  }
  Cards fresh;
  fresh.h.frames(1);
  // One less than a missing value would be negative, so the count has to stop at 0.
  EXPECT_EQ(fresh.info->text, "0/60") << "a fresh install has no classic key yet";
}

}  // namespace
