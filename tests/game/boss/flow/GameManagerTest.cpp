// The boss scene's manager: which set-up a boss level shows, and which
// director runs its waves.

#include "game/boss/flow/GameManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/boss/flow/LevelSelection.h"
#include "game/boss/waves/WavesSystem.h"
#include "game/boss/waves/WavesSystem1.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/support/SimHarness.h"

namespace {

// Builds a boss scene with six first-round set-ups, one second-round set-up with its own wave
// script, and a live director, then lets GameManager choose among them during the first frames.
// The level has to be selected before those frames run. The tests tell which director took charge
// by its wave number: 1 for the one that started, 0 for the one that did not. The destructor
// resets the static level numbers, so one scene's choice does not reach the next.
struct BossScene {
  eng::test::SimHarness h;
  std::vector<eng::GameObject*> firstRound;
  eng::GameObject* secondRoundFirst = nullptr;
  WavesSystem1* script = nullptr;
  WavesSystem* live = nullptr;

  explicit BossScene(int level) {
    LevelSelectionHandlerV2::levelSelected = level;
    eng::World& w = h.world();
    GameManager& manager = w.create("GameManager").addComponent<GameManager>();
    for (int i = 0; i < 6; ++i) {
      eng::GameObject& setUp = w.create("Boss Level " + std::to_string(i + 1));
      setUp.setActive(false);
      firstRound.push_back(&setUp);
      manager.Levels.emplace_back(&setUp);
    }
    // Only boss index 0 has a second-round set-up of its own.
    eng::GameObject& second = w.create("Boss Level 35");
    // Hidden before the script is added, so that the script has no chance to start its waves
    // unless the manager shows this set-up.
    second.setActive(false);
    script = &second.addComponent<WavesSystem1>();
    script->LevelTwoWaves = {0, 1, 1, 1};
    secondRoundFirst = &second;
    // The empty entries stand for indices with no second-round set-up. Level 60 has index 5, finds
    // such an entry and falls back to the first-round one.
    manager.SecondRoundLevels = {&second, {}, {}, {}, {}, {}};
    live = &w.create("WavesSystem").addComponent<WavesSystem>();
    manager.liveDirector = live;
    h.frames(2);
  }
  ~BossScene() {
    LevelSelectionHandlerV2::levelSelected = 0;
    LevelSelection::levelNumb = 0;
  }
};

TEST(GameManager, level_35_shows_its_own_set_up_whose_script_runs_the_waves_in_place_of_the_live_director) {
  BossScene scene(35);
  EXPECT_EQ(LevelSelection::levelNumb, 0);
  EXPECT_TRUE(scene.secondRoundFirst->activeInHierarchy());
  EXPECT_FALSE(scene.firstRound[0]->activeSelf());
  EXPECT_EQ(scene.script->WaveNumber, 1);
  EXPECT_FALSE(scene.live->enabled());
  EXPECT_EQ(scene.live->WaveNumber, 0);
}

TEST(GameManager, the_first_round_and_level_60_play_the_first_round_set_up_and_the_live_director) {
  for (int level : {5, 60}) {
    SCOPED_TRACE(level);
    BossScene scene(level);
    const size_t index = level == 5 ? 0 : 5;
    EXPECT_TRUE(scene.firstRound[index]->activeSelf());
    EXPECT_FALSE(scene.secondRoundFirst->activeSelf());
    EXPECT_EQ(scene.script->WaveNumber, 0);
    EXPECT_TRUE(scene.live->enabled());
    EXPECT_EQ(scene.live->WaveNumber, 1);
  }
}

}  // namespace
