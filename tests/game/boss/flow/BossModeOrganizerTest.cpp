// The boss organiser: its states, the once-only win and loss, the pause
// button after a resume, and the soldiers it places.

#include "game/boss/flow/BossModeOrganizer.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/boss/flow/GameManager.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/game/boss/BossFixture.h"
#include "tests/game/level/hub/LevelStatics.h"

namespace {

using boss_test::BossLevel;

// Drives the organiser by direct calls in a ready-made boss level and reads the outcome from its
// static flags, the log, the saved preferences and the soldiers in the world. The selected level
// and the time scale are static and outlast a level, so tests that change them put them back for
// whatever runs next. Timed steps are checked just before and just after they are due. The last
// test needs no organiser: it runs GameManager alone with six empty set-ups.
TEST(BossModeOrganizer, the_first_of_win_and_loss_ends_the_level_and_the_other_changes_nothing) {
  for (const bool winFirst : {true, false}) {
    BossLevel level(0);
    level.h.frames(1);
    EXPECT_FALSE(BossModeOrganizer::bossModeStopped);
    if (winFirst) {
      level.organizer->complete();
      level.organizer->failed();
    } else {
      level.organizer->failed();
      level.organizer->complete();
    }
    EXPECT_TRUE(BossModeOrganizer::bossModeStopped);
    // These counts need each new level to begin with an empty log; otherwise the win logged in the
    // first round would still be counted in the second.
    EXPECT_EQ(boss_test::logCount("boss level complete"), winFirst ? 1 : 0);
    EXPECT_EQ(boss_test::logCount("boss level failed"), winFirst ? 0 : 1);
  }
}

TEST(BossModeOrganizer, winning_level_60_marks_it_cleared_and_no_other_level_does) {
  // Level 55 goes first, so that a mark saved by level 60 could not be mistaken for one made by
  // 55.
  for (const int levelNumber : {55, 60}) {
    BossLevel level(5);
    LevelSelectionHandlerV2::levelSelected = levelNumber;
    level.h.frames(1);
    level.organizer->complete();
    EXPECT_EQ(eng::Prefs::getInt("is60thLevelCleared", 0), levelNumber == 60 ? 1 : 0) << levelNumber;
    LevelSelectionHandlerV2::levelSelected = 0;
  }
}

TEST(BossModeOrganizer, after_a_resume_the_pause_button_takes_taps_again_a_second_later) {
  level_test::resetLevelStatics();
  BossLevel level(0);
  eng::World& w = level.h.world();
  w.create("Hub").addComponent<AccessibleObjectsHandler>();
  eng::Button& pause = w.create("Boss Pause").addComponent<eng::Button>();
  level.organizer->pauseButton = &pause;
  level.h.frames(1);
  level.organizer->pause();
  EXPECT_TRUE(BossModeOrganizer::bossModePaused);
  eng::Time::setTimeScale(1.0f);  // as the hub's pause toggle does when it closes its panel
  level.organizer->resume();
  EXPECT_FALSE(BossModeOrganizer::bossModePaused);
  EXPECT_FALSE(pause.interactable);
  // 0.9 s and then 1.1 s after the resume lie on either side of the one-second wait.
  level.h.seconds(0.9);
  EXPECT_FALSE(pause.interactable);
  level.h.seconds(0.2);
  EXPECT_TRUE(pause.interactable);
  level_test::resetLevelStatics();
}

TEST(BossModeOrganizer, soldiers_stand_at_the_points_z_or_one_less_never_more) {
  BossLevel level(0);
  level.h.frames(1);
  eng::Transform& point = level.h.world().create("Door").transform();
  point.setPosition({4, 0, 30});
  // The depth varies from call to call. If both depths are equally likely, forty soldiers make it
  // next to impossible for one of them to be missing from the set.
  for (int i = 0; i < 40; ++i) level.organizer->GenerateSoldier(&point);
  std::set<float> zs;
  for (const eng::Transform* t : level.h.world().findObjectsOfType<eng::Transform>())
    if (t->gameObject().name == "Kind 2" && t->position().x == 4.0f) zs.insert(t->position().z);
  EXPECT_EQ(zs, (std::set<float>{29.0f, 30.0f}));
}

TEST(BossModeOrganizer, a_truck_unloads_six_soldiers_half_a_second_apart_the_third_with_a_rocket_also_while_paused) {
  BossLevel level(0);
  level.h.frames(1);
  eng::Transform& point = level.h.world().create("Door").transform();
  // With the time scale at 0, a wait counted in scaled time would never end, so soldiers can
  // appear only if the unloading runs on unscaled time.
  eng::Time::setTimeScale(0.0f);
  level.organizer->truck(&point);
  // The soldiers are due at 0.5, 1.0, 1.5, 2.0, 2.5 and 3.0 s. The checks fall at 0.45 s with none
  // out, at 1.55 s with three, and at 3.05 s with all six.
  level.h.seconds(0.45);
  EXPECT_EQ(level.countKind(ScriptableObj::FootSoldier), 0);
  level.h.seconds(1.1);  // 1.55 s: the first three
  EXPECT_EQ(level.countKind(ScriptableObj::FootSoldier), 2);
  EXPECT_EQ(level.countKind(ScriptableObj::RocketSoldier), 1);
  level.h.seconds(1.5);
  EXPECT_EQ(level.countKind(ScriptableObj::FootSoldier), 5);
  EXPECT_EQ(level.countKind(ScriptableObj::RocketSoldier), 1);
  eng::Time::setTimeScale(1.0f);
}

TEST(GameManager, turns_the_selected_level_into_the_boss_index) {
  struct Case {
    int level;
    bool testMode;
    int testLevel;
    int index;
  };
  // The expected indices follow (level / 5 - 1) modulo 6: 35 gives 6 and wraps to 0, 45 gives 8
  // and wraps to 2, 60 gives 11 and wraps to 5. In test mode the test level less one is used, so 3
  // gives 2 and level 12 is ignored.
  for (const Case c : {Case{5, false, 1, 0}, Case{35, false, 1, 0}, Case{30, false, 1, 5}, Case{60, false, 1, 5},
                       Case{45, false, 1, 2}, Case{12, true, 3, 2}}) {
    eng::test::SimHarness h;
    LevelSelectionHandlerV2::levelSelected = c.level;
    GameManager& manager = h.world().create("GameManager").addComponent<GameManager>();
    manager.testMode = c.testMode;
    manager.testModeLevel = c.testLevel;
    std::vector<eng::GameObject*> setUps;
    for (int i = 0; i < 6; ++i) {
      eng::GameObject& s = h.world().create("Set-up");
      // All set-ups start hidden, so the one found active at the end was shown by the manager.
      s.setActive(false);
      setUps.push_back(&s);
      manager.Levels.emplace_back(&s);
    }
    h.frames(1);
    EXPECT_EQ(LevelSelection::levelNumb, c.index) << c.level;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(setUps[static_cast<size_t>(i)]->activeSelf(), i == c.index) << c.level;
  }
  LevelSelectionHandlerV2::levelSelected = 0;
  LevelSelection::levelNumb = 0;
}

}  // namespace
