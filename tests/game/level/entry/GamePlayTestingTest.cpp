// The gameplay test switch: in test mode it applies its mode and level once
// per run, so the level flow moves on from the test level; off, it only
// publishes itself.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/level/entry/GamePlayTesting.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

GamePlayTesting& makeSwitch(eng::World& w, bool testMode, eng::GameObject* extras = nullptr) {
  eng::World::BuildScope scope(w);
  GamePlayTesting& s = w.create("Test Switch").addComponent<GamePlayTesting>();
  s.testMode = testMode;
  s.mode = 3;
  s.testLevelNumber = 5;
  s.TestModeObjects = extras;
  return s;
}

TEST(GamePlayTesting, test_mode_plays_sniper_level_5_once_and_the_next_scene_keeps_what_the_flow_set) {
  eng::test::SimHarness h;
  level_test::resetLevelStatics();
  eng::GameObject& extras = h.world().create("Test Objects");
  extras.setActive(false);
  GamePlayTesting& first = makeSwitch(h.world(), true, &extras);
  EXPECT_EQ(GamePlayTesting::Instance.get(), &first);
  EXPECT_EQ(LevelSelectionHandlerV2::modeSelected, 3);
  EXPECT_EQ(LevelSelectionHandlerV2::levelSelected, 5);
  EXPECT_FLOAT_EQ(UIHandlerV2::sensitivityMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(UIHandlerV2::sensitivityScopeMultiplier, 1.0f);
  EXPECT_TRUE(extras.activeSelf());

  // "Next" moves on to level 6; the next scene's switch leaves it.
  LevelSelectionHandlerV2::levelSelected = 6;
  makeSwitch(h.world(), true);
  EXPECT_EQ(LevelSelectionHandlerV2::levelSelected, 6);
  level_test::resetLevelStatics();
}

TEST(GamePlayTesting, off_it_only_publishes_itself) {
  eng::test::SimHarness h;
  level_test::resetLevelStatics();
  GamePlayTesting& s = makeSwitch(h.world(), false);
  EXPECT_EQ(GamePlayTesting::Instance.get(), &s);
  EXPECT_EQ(LevelSelectionHandlerV2::modeSelected, 1);
  EXPECT_EQ(LevelSelectionHandlerV2::levelSelected, 0);
  EXPECT_FALSE(GamePlayTesting::testModeInfoAssigned);
  level_test::resetLevelStatics();
}

}  // namespace
