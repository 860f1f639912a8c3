// The level lists: the lock, cleared, current and boss marks from the stored
// progress, the info panel's title, the level buttons' handler, the classic
// list's snap table and the map cards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/StickWithItUI.h"
#include "tests/support/SimHarness.h"

namespace {

using L = LevelSelectionHandlerV2;

// A list of 60 buttons with the children the layout contract names
// (2 cleared, 3 current, 4 lock, 8 boss), the highlight frame and the
// progress texts.
struct LevelList {
  // The raw pointers below refer to objects in this harness's world and own nothing, so they are
  // valid only while it lives. Each test creates the list first, then writes its prefs, then calls
  // build().
  eng::test::SimHarness h;
  L* handler = nullptr;
  std::vector<eng::Button*> buttons;
  eng::Text* progress = nullptr;
  eng::Text* stars = nullptr;
  eng::Text* title = nullptr;
  eng::GameObject* bossWeapons = nullptr;
  eng::GameObject* sniperWeapons = nullptr;
  eng::Transform* frame = nullptr;
  std::vector<eng::GameObject*> mapTags;

  // Prefs have to be written before this call: several tests read the selected level and the marks
  // straight after it, with no frame run in between. A count below 60 gives a list that ends
  // before the stored progress does.
  void build(int buttonCount = 60) {
    h.loadScene("Menu", [this, buttonCount](eng::World& w) {
      eng::GameObject& content = w.create("Content");
      content.addComponent<eng::RectTransform>();
      handler = &w.create("Level Selection").addComponent<L>();
      handler->classicModeScrollContant = content.getComponent<eng::RectTransform>();
      for (int level = 1; level <= buttonCount; ++level) {
        // The object's name is the level number, and it is what tells the shared click handler
        // which level was pressed.
        eng::GameObject& b = w.create(std::to_string(level), &content.transform());
        b.addComponent<eng::Image>();
        eng::Button& button = b.addComponent<eng::Button>();
        button.onClick.bind(*handler, "LevelsButton");
        // Nine children give the indices 0 to 8 that the marks use. All start inactive, so a mark
        // found active later was switched on by the handler.
        for (int c = 0; c <= 8; ++c) w.create("part " + std::to_string(c), &b.transform()).setActive(false);
        buttons.push_back(&button);
        handler->levelButtons.push_back(&button);
      }
      // The frame starts beside the buttons under the content; selecting a level moves it under
      // that level's button.
      frame = &w.create("Selector", &content.transform()).transform();
      frame->gameObject().addComponent<eng::Image>().color = {1, 0, 0, 1};
      handler->levelSelectorbg = frame;
      progress = &w.create("Progress").addComponent<eng::Text>();
      stars = &w.create("Stars").addComponent<eng::Text>();
      title = &w.create("Title").addComponent<eng::Text>();
      handler->completedLevelTextOnClassicModeButton = progress;
      handler->classicModeTotalStarsText = stars;
      handler->levelNumberTextInfoPanel = title;
      handler->classicLevelWeapons = &w.create("Classic Weapons");
      bossWeapons = &w.create("Boss Weapons");
      sniperWeapons = &w.create("Sniper Weapons");
      handler->bossLevelWeapons = bossWeapons;
      handler->sniperWeapons = sniperWeapons;
      // Cards and tags are filled in step, so index t names the same map in both lists. Valid
      // indices are 0 to 4.
      for (int t = 0; t < 5; ++t) {
        eng::GameObject& card = w.create("Map " + std::to_string(t));
        handler->levelButtonsTDM.push_back(&card);
        mapTags.push_back(&w.create("Tag " + std::to_string(t)));
        handler->tdmLevelSelectedTagImages.push_back(mapTags.back());
      }
      handler->tdmButtonHighlighter = &w.create("Map Frame").addComponent<StickWithItUI>();
    });
  }

  // The highlight frame sits among a button's children (at index 1): marks
  // are counted without it.
  bool marked(int level, int child) const {
    int k = 0;
    // With the frame inside, the children run part 0, frame, part 1, part 2. Asking for child 2
    // must skip the frame and land on part 2, which is at raw index 3; plain indexing would read
    // part 1.
    for (eng::Transform* t : buttons[static_cast<size_t>(level - 1)]->transform().children()) {
      if (t == frame) continue;
      if (k++ == child) return t->gameObject().activeSelf();
    }
    return false;
  }
  // Both signs are required: a button that can be pressed but still shows its lock counts as
  // locked.
  bool unlocked(int level) const { return buttons[static_cast<size_t>(level - 1)]->interactable && !marked(level, 4); }
  bool cleared(int level) const { return marked(level, 2); }
  bool current(int level) const { return marked(level, 3); }
  bool boss(int level) const { return marked(level, 8); }
  int currentCount() const {
    int n = 0;
    for (int l = 1; l <= static_cast<int>(buttons.size()); ++l) n += current(l);
    return n;
  }
};

TEST(LevelSelectionHandlerV2, marks_follow_the_stored_progress) {
  struct Case {
    const char* what;
    int mode;
    int stored;        // "MaxLevelCleared_Mode_" + mode; 0 = never written
    bool sixtiethDone;
    int unlockedUpTo;
    int clearedUpTo;
    int currentLevel;  // 0: no current mark
    int selected;
    const char* progress;
    const char* stars;
  };
  // The stored number is the current level, so 60 means 59 cleared and 59 * 3 = 177 stars. The
  // sixtieth win has a flag of its own, which adds the last level and its three stars but no
  // cleared mark. In sniper, 21 means all 20 levels are cleared: the selection stays at 20, no
  // level is current, and the classic totals still read zero.
  const Case cases[] = {
      {"fresh install", 1, 0, false, 1, 0, 1, 1, "0/60", "TOTAL STARS: 0/180"},
      {"classic 60, last level not yet won", 1, 60, false, 60, 59, 60, 60, "59/60", "TOTAL STARS: 177/180"},
      {"classic 60, last level won", 1, 60, true, 60, 59, 60, 60, "60/60", "TOTAL STARS: 180/180"},
      {"sniper, every level cleared", 3, 21, false, 20, 20, 0, 20, "0/60", "TOTAL STARS: 0/180"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelList list;
    eng::Prefs::setInt("CurrentMode", c.mode);
    // A zero row leaves the key unwritten, so the handler's own starting value is tested and not a
    // stored 0.
    if (c.stored) eng::Prefs::setInt("MaxLevelCleared_Mode_" + std::to_string(c.mode), c.stored);
    if (c.sixtiethDone) eng::Prefs::setInt("is60thLevelCleared", 1);
    list.build();
    list.h.frames(1);

    EXPECT_EQ(L::modeSelected, c.mode);
    EXPECT_EQ(L::levelSelected, c.selected);
    // The fallback of 0 tells a missing key from a stored 1: in the classic rows nothing here
    // writes the sniper key, so reading 1 shows that the handler has initialised it.
    EXPECT_EQ(eng::Prefs::getInt("MaxLevelCleared_Mode_3", 0), c.mode == 3 ? 21 : 1);
    for (int level = 1; level <= 60; ++level) {
      EXPECT_EQ(list.unlocked(level), level <= c.unlockedUpTo) << level;
      EXPECT_EQ(list.cleared(level), level <= c.clearedUpTo) << level;
      // Boss marks fall on every fifth unlocked classic level. With 60 unlocked that is 5, 10 and
      // so on to 60; a fresh install, with level 1 alone unlocked, has none.
      EXPECT_EQ(list.boss(level), c.mode == 1 && level % 5 == 0 && level <= c.unlockedUpTo) << level;
    }
    if (c.currentLevel) {
      EXPECT_TRUE(list.current(c.currentLevel));
    }
    // The count catches a second current mark elsewhere in the list, which the check of the
    // expected level alone would miss.
    EXPECT_EQ(list.currentCount(), c.currentLevel ? 1 : 0);
    EXPECT_EQ(list.progress->text, c.progress);
    EXPECT_EQ(list.stars->text, c.stars);
    EXPECT_EQ(list.frame->parent(), &list.buttons[static_cast<size_t>(c.selected - 1)]->transform());
  }
}

// Here the key exists and holds 0, unlike on a fresh install. The selection must still be 1,
// because level numbers become button indices by subtracting one and 0 would point before the
// list. Selecting the mode again must keep that result.
TEST(LevelSelectionHandlerV2, a_stored_progress_of_zero_selects_level_one) {
  LevelList list;
  eng::Prefs::setInt("MaxLevelCleared_Mode_1", 0);
  eng::Prefs::setInt("CurrentMode", 1);
  list.build();
  list.handler->SelectMode(1);
  EXPECT_EQ(L::levelSelected, 1);
  EXPECT_EQ(list.frame->parent(), &list.buttons[0]->transform());
}

TEST(LevelSelectionHandlerV2, a_list_shorter_than_the_progress_loses_only_the_missing_marks) {
  LevelList list;
  eng::Prefs::setInt("MaxLevelCleared_Mode_1", 40);
  list.build(12);
  // The selection keeps the stored level even though there are only 12 buttons. Those 12 lie below
  // 40 and so are all cleared, while the current mark has no button to go to and is reported in
  // the log.
  EXPECT_EQ(L::levelSelected, 40);
  EXPECT_TRUE(list.unlocked(12));
  EXPECT_TRUE(list.cleared(12));
  EXPECT_EQ(list.currentCount(), 0);
  EXPECT_TRUE(eng::Log::contains("highlightCurrentLevel: no level button 40"));
}

TEST(LevelSelectionHandlerV2, level_ten_is_the_boss_level_in_classic_and_a_plain_level_in_sniper) {
  LevelList list;
  eng::Prefs::setInt("MaxLevelCleared_Mode_1", 12);
  eng::Prefs::setInt("MaxLevelCleared_Mode_3", 12);
  list.build();
  // Index 9 is level 10. The stored 12 in both modes keeps it unlocked before and after the mode
  // switch, so both clicks reach the handler.
  list.buttons[9]->click();
  EXPECT_EQ(L::levelSelected, 10);
  EXPECT_EQ(list.title->text, "Boss Level");
  EXPECT_TRUE(list.bossWeapons->activeSelf());
  EXPECT_FALSE(list.sniperWeapons->activeSelf());

  list.handler->SelectMode(3);
  list.buttons[9]->click();
  EXPECT_EQ(list.title->text, "Level No. 10");
  // The boss weapons were switched on by the classic click, so this checks that the sniper click
  // turns them off again and does not merely add its own set.
  EXPECT_FALSE(list.bossWeapons->activeSelf());
  EXPECT_TRUE(list.sniperWeapons->activeSelf());
}

TEST(LevelSelectionHandlerV2, a_level_button_whose_name_is_not_a_number_changes_nothing) {
  LevelList list;
  eng::Prefs::setInt("MaxLevelCleared_Mode_1", 5);
  list.build();
  eng::GameObject& odd = list.h.world().create("Level Five");
  odd.addComponent<eng::Image>();
  eng::Button& b = odd.addComponent<eng::Button>();
  b.onClick.bind(*list.handler, "LevelsButton");
  // The name cannot be read as a number, so the handler logs the exception and leaves both the
  // selection and the frame on level 5.
  b.click();
  EXPECT_EQ(L::levelSelected, 5);
  EXPECT_TRUE(eng::Log::contains("exception caught safely: "));
  EXPECT_EQ(list.frame->parent(), &list.buttons[4]->transform());
}

TEST(LevelSelectionHandlerV2, classic_snap_columns) {
  // Levels of one column share an offset: 1 and 5 both give 0, and 6 opens the next column at
  // -1030. The steps between columns are uneven, so the offsets are listed and not computed.
  const std::pair<int, float> cases[] = {{1, 0},      {5, 0},      {6, -1030},  {15, -2050},  {20, -3080},
                                         {25, -4110}, {28, -4900}, {31, -5675}, {40, -6775},  {45, -7805},
                                         {50, -8905}, {55, -9905}, {56, -11160}, {60, -11160}};
  for (const auto& [level, expected] : cases) {
    // Starting at 1 keeps an untouched value from passing as the 0 expected for levels 1 to 5.
    float x = 1;
    ASSERT_TRUE(L::classicSnapX(level, x)) << level;
    EXPECT_EQ(x, expected) << level;
  }
  // Past level 60 the lookup returns false and leaves the caller's value alone, so 7 must survive.
  float x = 7;
  EXPECT_FALSE(L::classicSnapX(61, x));
  EXPECT_EQ(x, 7);
}

TEST(LevelSelectionHandlerV2, the_classic_list_scrolls_to_the_selected_column) {
  LevelList list;
  eng::Prefs::setInt("MaxLevelCleared_Mode_1", 28);
  list.build();
  // The scroll takes time, so the position is read after 0.6 s, once it has reached the offset for
  // level 28.
  list.h.seconds(0.6);
  EXPECT_FLOAT_EQ(list.handler->classicModeScrollContant->transform().localPosition().x, -4900.0f);
}

TEST(LevelSelectionHandlerV2, the_stored_map_card_is_tagged_and_followed) {
  LevelList list;
  list.build();
  // The fallback -1 would show a missing key, so reading 2 proves that the default was written and
  // not just used.
  EXPECT_EQ(eng::Prefs::getInt("CurrentLevelTDM", -1), 2) << "the default card is stored back";
  EXPECT_TRUE(list.mapTags[2]->activeSelf());
  list.handler->selectTDMLevel(4);
  EXPECT_EQ(eng::Prefs::getInt("CurrentLevelTDM", -1), 4);
  EXPECT_TRUE(list.mapTags[4]->activeSelf());
  EXPECT_FALSE(list.mapTags[2]->activeSelf());
  // The highlighter is given the card's transform as its target, so the frame follows the newly
  // chosen card.
  EXPECT_EQ(list.handler->tdmButtonHighlighter->target.get(), &list.handler->levelButtonsTDM[4]->transform());
  list.handler->selectTDMLevel(9);  // no such card: only the tags go out
  EXPECT_FALSE(list.mapTags[4]->activeSelf());
}

TEST(LevelSelectionHandlerV2, scroll_bar_groups) {
  const std::pair<int, float> cases[] = {{1, 0.002278659f}, {4, 0.002278659f}, {5, 0.1559477f}, {12, 0.3109277f},
                                         {16, 0.4653826f},  {20, 0.6190655f},  {24, 0.7716856f}, {28, 0.9269277f},
                                         {29, 1.0f},        {30, 1.0f}};
  for (const auto& [index, expected] : cases) {
    // The values run from about 0.002 to 1, so -1 cannot be mistaken for a result.
    float v = -1;
    ASSERT_TRUE(L::scrollBarValue(index, v)) << index;
    EXPECT_FLOAT_EQ(v, expected) << index;
  }
  float v = -1;
  // Indices count from 1 to 30, so 0 and 31 are the nearest values outside on each side.
  EXPECT_FALSE(L::scrollBarValue(0, v));
  EXPECT_FALSE(L::scrollBarValue(31, v));
}

}  // namespace
