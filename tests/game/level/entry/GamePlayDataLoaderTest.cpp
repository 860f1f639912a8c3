// The loading scene's dispatch: the scene of each mode and level, the random
// team-deathmatch map that never repeats the last one, the mends for a mode
// or a stored map choice the menus never write, the held team-deathmatch
// template destroyed outside team deathmatch, and the boss load's touch
// controls switched off in later copies of the gameplay template.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchButton.h"
#include "engine/prefs/Prefs.h"
#include "game/core/DontDest.h"
#include "game/core/PrefKeys.h"
#include "game/level/entry/GamePlayDataLoader.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

using Choice = GamePlayDataLoader::Choice;

// The loader and the level flow keep their choices in statics that outlive a world. Resetting on
// both sides keeps a test free of what ran before it and leaves nothing for the next.
struct Statics {
  Statics() { level_test::resetLevelStatics(); }
  ~Statics() { level_test::resetLevelStatics(); }
};

TEST(LoaderSceneTable, classic_levels_load_the_classic_scene_and_every_fifth_the_boss_scene) {
  Statics s;
  // The arguments are mode, level, stored map choice and random draw; the last two have no part in
  // the result outside mode 2.
  for (int level : {5, 10, 55, 60}) EXPECT_EQ(GamePlayDataLoader::chooseScene(1, level, 0, 0).name, "Map_v2_ Boss Level");
  for (int level : {1, 4, 59}) EXPECT_EQ(GamePlayDataLoader::chooseScene(1, level, 0, 0).name, "Map_v2_");
  // Level 5 would be a boss level in mode 1, but mode 3 has one scene for its levels, multiples of
  // five included.
  EXPECT_EQ(GamePlayDataLoader::chooseScene(3, 5, 0, 0).name, "Story and Sniper mode");
  EXPECT_EQ(GamePlayDataLoader::chooseScene(3, 17, 0, 0).name, "Story and Sniper mode");
}

TEST(LoaderSceneTable, a_fixed_map_choice_loads_its_map_and_becomes_the_last_one) {
  Statics s;
  for (int choice = 0; choice < 4; ++choice) {
    const Choice c = GamePlayDataLoader::chooseScene(2, 1, choice, 0);
    // The four maps sit side by side in the build list, so choices 0 to 3 give indices 6 to 9.
    EXPECT_EQ(c.buildIndex, 6 + choice);
    EXPECT_EQ(GamePlayDataLoader::LastTDMScene, 6 + choice);
  }
  // A fixed choice counts as the last map too: choice 2 stores 8, so the draw of 8 on the next
  // line is a repeat and moves on to 9.
  GamePlayDataLoader::chooseScene(2, 1, 2, 0);
  EXPECT_EQ(GamePlayDataLoader::chooseScene(2, 1, 4, 8).buildIndex, 9) << "a random map avoids the fixed map 8";
}

TEST(LoaderSceneTable, a_random_map_never_repeats_the_last_one) {
  Statics s;
  struct Case {
    int last;
    int draw;
    int loaded;
  };
  // A draw equal to the last map moves to the next index, and 9 wraps round to 6. The last two
  // rows draw a different map, which is loaded as drawn.
  for (const Case& c : {Case{9, 9, 6}, Case{7, 7, 8}, Case{6, 6, 7}, Case{6, 9, 9}, Case{8, 6, 6}}) {
    GamePlayDataLoader::LastTDMScene = c.last;
    EXPECT_EQ(GamePlayDataLoader::chooseScene(2, 1, 4, c.draw).buildIndex, c.loaded) << c.last << " " << c.draw;
    EXPECT_EQ(GamePlayDataLoader::LastTDMScene, c.loaded);
    EXPECT_TRUE(eng::Log::contains("Random Mode selected:  " + std::to_string(c.loaded)));
  }
}

TEST(LoaderSceneTable, what_the_menus_never_store_reads_safely) {
  eng::test::SimHarness h;
  Statics s;
  // A stored map choice outside 0 to 4 is read as map choice 2.
  EXPECT_EQ(GamePlayDataLoader::chooseScene(2, 1, 7, 0).buildIndex, 8);
  // A negative choice takes the same path as one that is too large: choice 2, which is build index
  // 6 + 2 = 8.
  EXPECT_EQ(GamePlayDataLoader::chooseScene(2, 1, -1, 0).buildIndex, 8);
  EXPECT_TRUE(h.logged("stored team-deathmatch map 7 is out of range"));
  // A mode other than 1, 2 or 3 goes back to the menu.
  EXPECT_EQ(GamePlayDataLoader::chooseScene(0, 1, 0, 0).name, "Main Menu");
  EXPECT_EQ(GamePlayDataLoader::chooseScene(4, 1, 0, 0).name, "Main Menu");
  EXPECT_TRUE(h.logged("the loading scene has no scene for game mode 4"));
}

// A small copy of the program's scene list with empty scenes, so that only the loading scene does
// any work. The loader then runs in its real order: start, wait, load.
struct LoadingRun {
  eng::test::SimHarness h;
  Statics statics;
  eng::Handle<eng::GameObject> tdmTemplate;

  LoadingRun() {
    eng::World& w = h.world();
    // The order of registration sets the build indices. These four take 0 to 3, the loading scene
    // 4 and "Map_v2_" 5, which puts the team-deathmatch maps at 6 to 9, where the loader expects
    // them. Adding a name before them would shift every map.
    for (const char* name : {"Consent", "Splash", "Main Menu", "Guns And Inapps"}) w.buildList().add(name, [](eng::World&) {});
    w.buildList().add("GamePlayData Loading Scene", [this](eng::World& world) {
      eng::GameObject& holder = world.create("DontDest");
      DontDest& d = holder.addComponent<DontDest>();
      eng::GameObject& tdm = world.create("TDMManager", &holder.transform());
      tdm.setActive(false);
      d.tdmManagerGameObject = &tdm;
      d.gamePlayDataTemplate = "Test Gameplay";
      // A handle, unlike a pointer, can be asked later whether the object still exists, which is
      // how the tests see the template go.
      tdmTemplate = &tdm;
      world.create("GamePlayDataLoader").addComponent<GamePlayDataLoader>();
    });
    for (const char* name : {"Map_v2_", "TDM 1", "TDM 2", "TDM 3", "TDM 4", "Story and Sniper mode", "Ads Scene",
                             "Map_v2_ Boss Level"})
      w.buildList().add(name, [](eng::World&) {});
    w.defineTemplate("Test Gameplay", [](eng::World& world) -> eng::GameObject& {
      eng::GameObject& root = world.create("Test Gameplay");
      // The template's root is off, so a copy made from it starts off as well.
      root.setActive(false);
      world.create("Fire", &root.transform()).addComponent<eng::TouchButton>();
      return root;
    });
  }
  // Mode and level are set before the scene loads because the loader reads them as it starts. The
  // two frames let it start and begin its wait.
  void load(int mode, int level) {
    LevelSelectionHandlerV2::modeSelected = mode;
    LevelSelectionHandlerV2::levelSelected = level;
    h.world().loadScene("GamePlayData Loading Scene");
    h.frames(2);
  }
};

TEST(LoaderSequence, waits_one_second_then_loads_the_mode_scene_and_drops_the_held_match_template) {
  for (int mode : {1, 3}) {
    LoadingRun r;
    r.load(mode, 2);
    // Checked before the second is up: the template goes when the loader starts, not when the next
    // scene loads.
    EXPECT_FALSE(r.tdmTemplate) << "outside team deathmatch the held match template goes";
    r.h.seconds(0.9);
    EXPECT_EQ(r.h.world().activeScene().name, "GamePlayData Loading Scene");
    r.h.seconds(0.2);
    EXPECT_EQ(r.h.world().activeScene().name, mode == 1 ? "Map_v2_" : "Story and Sniper mode");
  }
}

TEST(LoaderSequence, team_deathmatch_keeps_the_match_template_and_loads_the_stored_map) {
  LoadingRun r;
  // Stored choice 3 leads to build index 6 + 3 = 9, the last of the four maps.
  eng::Prefs::setInt(PrefKeys::CurrentLevelTDM, 3);
  r.load(2, 1);
  r.h.seconds(1.1);
  EXPECT_TRUE(r.tdmTemplate);
  EXPECT_EQ(r.h.world().activeScene().buildIndex, 9);
}

TEST(LoaderSequence, the_mode_read_after_the_wait_counts_and_an_unknown_mode_goes_to_the_menu) {
  LoadingRun r;
  r.load(1, 4);
  // Changed during the wait: the loader started in mode 1 but picks the scene by the value it
  // finds a second later.
  LevelSelectionHandlerV2::modeSelected = 7;
  r.h.seconds(1.1);
  EXPECT_EQ(r.h.world().activeScene().name, "Main Menu");
}

TEST(LoaderSequence, a_boss_load_switches_the_touch_controls_off_in_later_gameplay_copies) {
  LoadingRun r;
  r.load(1, 10);
  r.h.seconds(1.1);
  EXPECT_EQ(r.h.world().activeScene().name, "Map_v2_ Boss Level");
  // The holder outlives the change of scene, so the switch set during loading is still there for
  // copies made in the boss scene.
  const DontDest* holder = DontDest::_Instance.get();
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->gamePlayTouchControlsOff);
  eng::GameObject* copy = holder->instantiateGamePlayData();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->activeSelf()) << "the copy waits to be switched on";
  // The copy is off, so the search has to include inactive objects to find its button.
  EXPECT_FALSE(copy->getComponentInChildren<eng::TouchButton>(true)->enabled());
}

}  // namespace
