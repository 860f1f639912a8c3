// The level organiser: the record of the selected level, the template copy
// off until the player takes control after the intro (skippable at time
// scale 15) and the HUD on 0.5 s later, the drawn start point that never
// repeats the previous level's, instant play, and the mend for a level
// without a usable record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPathPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/DontDest.h"
#include "game/core/EnableIT.h"
#include "game/level/entry/GamePlayTesting.h"
#include "game/level/entry/LevelStartActionCam.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

using Record = LevelsOrganizer::LevelsData;

TEST(StartPointDraw, a_drawn_start_point_never_repeats_the_previous_level_s) {
  level_test::resetLevelStatics();
  // The draw is passed in as the second argument, which lets the test force the repeats that real
  // random numbers would bring only now and then.
  Record record;
  record.playerPositions.resize(3);
  record.selectRandomSpawnPoint = true;
  // Two successive levels drawing the same index: the second takes the next.
  EXPECT_EQ(LevelsOrganizer::chooseStartPoint(record, 1), 1);
  EXPECT_EQ(LevelsOrganizer::chooseStartPoint(record, 1), 2);
  // The index is written back into the record, so code that reads the record later finds the point
  // really used and not the one first drawn.
  EXPECT_EQ(record.playerPositionIndex, 2);
  // The last index drawn again wraps to 0.
  EXPECT_EQ(LevelsOrganizer::chooseStartPoint(record, 2), 0);
  EXPECT_EQ(LevelsOrganizer::lastPlayerPosition, 0);
  // A record that does not draw takes its own index and leaves the last draw.
  Record fixed;
  // Drawing is off by default, so the draw of 0 passed below is ignored and the record's own index
  // 2 is used.
  fixed.playerPositions.resize(3);
  fixed.playerPositionIndex = 2;
  EXPECT_EQ(LevelsOrganizer::chooseStartPoint(fixed, 0), 2);
  EXPECT_EQ(LevelsOrganizer::lastPlayerPosition, 0);
  level_test::resetLevelStatics();
}

TEST(StartPointDraw, without_an_organiser_the_campaign_has_sixty_levels) {
  level_test::resetLevelStatics();
  // The count normally comes from an organiser in the scene; with none there it falls back to 60.
  EXPECT_EQ(LevelsOrganizer::getTotalNumberOfLevels(), 60);
}

constexpr const char* kTemplate = "Test Gameplay";

// Sets up a level as the program does: a holder that knows the gameplay template, and an organiser
// with its records, start points and intro. A test sets the selected level and instantPlay first,
// then calls build, then steps frames. The organiser and the other pointers are null before build.
struct Level {
  eng::test::SimHarness h;
  LevelsOrganizer* organizer = nullptr;
  std::vector<eng::Transform*> starts;
  eng::GameObject* intro = nullptr;
  eng::GameObject* skip = nullptr;
  bool instantPlay = false;

  Level() {
    level_test::resetLevelStatics();
    // A cut-down gameplay copy with just what the organiser handles: a rig to place, a hub to fill
    // in, and a HUD to show.
    h.world().defineTemplate(kTemplate, [](eng::World& w) -> eng::GameObject& {
      eng::GameObject& root = w.create(kTemplate);
      // The root is off, so nothing in the copy is active until the organiser hands over control.
      // inControl() relies on this.
      root.setActive(false);
      eng::GameObject& rig = w.create("Rig", &root.transform());
      eng::Camera& cam = w.create("Main Camera", &rig.transform()).addComponent<eng::Camera>();
      AccessibleObjectsHandler& hub = w.create("Hub", &root.transform()).addComponent<AccessibleObjectsHandler>();
      hub.playerData.player = &rig;
      hub.playerData.mainCamera = &cam;
      eng::GameObject& hud = w.create("HUD", &root.transform());
      hub.uIPanels.gameplayUIPanel = &hud.addComponent<eng::CanvasGroup>();
      eng::GameObject& controls = w.create("HUD Controls", &hud.transform());
      eng::GameObject& holder = w.create("HUD Switch", &hud.transform());
      holder.setActive(false);
      holder.addComponent<EnableIT>().target = &controls;
      return root;
    });
  }
  ~Level() { level_test::resetLevelStatics(); }

  void build(int levels, bool random, int index = 0) {
    // The menu has to be in the build list because a level without a usable record goes back to
    // it.
    h.world().buildList().add("Main Menu", [](eng::World&) {});
    h.loadScene("Level", [this, levels, random, index](eng::World& w) {
      w.create("DontDest").addComponent<DontDest>().gamePlayDataTemplate = kTemplate;
      starts.clear();
      for (int i = 0; i < 3; ++i) {
        eng::Transform& t = w.create("Start " + std::to_string(i)).transform();
        // The points stand at x = 0, 10 and 20, so the rig's x alone tells which one was used.
        t.setPosition({10.0f * static_cast<float>(i), 0, 0});
        starts.push_back(&t);
      }
      eng::Transform& spawns = w.create("Spawns").transform();
      // A record names the parent only; the organiser is expected to collect these two children as
      // the enemy spawn points.
      for (int i = 0; i < 2; ++i) w.create("Spawn " + std::to_string(i), &spawns);
      intro = &w.create("Level (2)");
      intro->setActive(false);
      LevelStartActionCam& cam = intro->addComponent<LevelStartActionCam>();
      // One path for each start point, in the same order, since the organiser picks the path by
      // the start point's index. They are all off, so a path found on was switched on by the
      // organiser.
      for (int i = 0; i < 3; ++i) {
        eng::GameObject& path = w.create("Path " + std::to_string(i), &intro->transform());
        path.setActive(false);
        cam.camPathComponents.emplace_back(&path.addComponent<eng::CameraPathPlayer>());
      }
      skip = &w.create("Skip");
      skip->setActive(false);
      organizer = &w.create("Organizer").addComponent<LevelsOrganizer>();
      organizer->skipButton = skip;
      organizer->instantGamePlay = instantPlay;
      for (int n = 0; n < levels; ++n) {
        Record r;
        // Reward and enemies differ from record to record, so a wrong record shows: level 1 has
        // 100 and 3, level 2 has 200 and 4.
        r.levelReward = 100 * (n + 1);
        r.totalEnemies = n + 3;
        for (eng::Transform* s : starts) r.playerPositions.emplace_back(s);
        r.selectRandomSpawnPoint = random;
        r.playerPositionIndex = index;
        r.aISpawnPoints = {&spawns};
        r.startCutSceneCam = intro;
        organizer->levelsData.push_back(r);
      }
    });
  }

  // Null until the organiser has made its copy and taken the hub from it, so tests wait on this to
  // know that the record has been applied.
  AccessibleObjectsHandler* hub() const { return organizer->accessibleObjectsHandler.get(); }
  bool inControl() const { return organizer->temp && organizer->temp->activeSelf(); }
  /// Game seconds until `done` holds, stepping frames; -1 if it never does.
  template <class F>
  double until(F done, double limit = 30) {
    // The limit is a span from now, but the value returned is the reading of the game clock
    // itself, so tests subtract two readings to get a duration. The condition is tried before the
    // first step, so one that already holds costs no frame.
    const double from = eng::Time::timeAsDouble();
    while (eng::Time::timeAsDouble() - from < limit) {
      if (done()) return eng::Time::timeAsDouble();
      h.frames(1);
    }
    return -1;
  }
};

TEST(LevelStart, the_player_takes_control_after_the_intro_and_the_hud_comes_on_half_a_second_later) {
  Level l;
  // Levels count from 1 and records from 0, so level 2 uses the second record, with start index 1.
  LevelSelectionHandlerV2::levelSelected = 2;
  l.build(3, false, 1);
  const double applied = l.until([&] { return l.hub() != nullptr; });
  ASSERT_GT(applied, 0);
  // The hub can be read while the copy is still off, which is why everything up to the intro is
  // checked before control is given.
  EXPECT_FALSE(l.inControl()) << "the copy stays off through the intro";
  EXPECT_EQ(AccessibleObjectsHandler::currentLevelReward, 200);
  EXPECT_EQ(l.organizer->enemySpawnPoints.size(), 2u);
  EXPECT_EQ(l.organizer->playerPosition.get(), l.starts[1]);
  EXPECT_TRUE(l.intro->activeSelf());
  EXPECT_TRUE(l.intro->getComponent<LevelStartActionCam>()->camPathComponents[1]->gameObject().activeSelf())
      << "the path of the chosen start point";
  EXPECT_FALSE(l.intro->getComponent<LevelStartActionCam>()->camPathComponents[0]->gameObject().activeSelf());

  const double control = l.until([&] { return l.inControl(); });
  // A wait of 0.3 s comes before the 4 s of the intro. The tolerance of 0.05 is three frames.
  EXPECT_NEAR(control - applied, 0.3 + 4.0, 0.05);
  // The enemy count of the second record, 1 + 3 = 4, has reached the hub by the time the player
  // takes control.
  EXPECT_EQ(l.hub()->totalSoldiers, 4);
  EXPECT_EQ(l.hub()->playerData.player->transform().position().x, 10.0f) << "the rig stands on its start point";
  EXPECT_FALSE(l.hub()->isgamestarted);
  const double hud = l.until([&] { return l.hub()->isgamestarted; });
  EXPECT_NEAR(hud - control, 0.5, 0.05);
  EXPECT_TRUE(GunSelectionManager::rewardedVideoLoadAttemptDone);
}

TEST(LevelStart, skipping_the_intro_runs_it_at_time_scale_15_until_the_player_takes_control) {
  Level l;
  LevelSelectionHandlerV2::levelSelected = 1;
  l.build(1, false);
  // The button appears only once the intro can be skipped, so the test waits for it as a player
  // would.
  l.until([&] { return l.skip->activeSelf(); });
  const double skippedAt = eng::Time::timeAsDouble();
  l.organizer->skipCutScene();
  EXPECT_FALSE(l.skip->activeSelf());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 15.0f);
  const double control = l.until([&] { return l.inControl(); });
  // The 4 s wait in game time passes at 15 times the speed of real time.
  EXPECT_NEAR(control - skippedAt, 4.0, 0.3);
  // Here the clock is real time: at 15 times the speed the 4 s take about 0.27 s. Without the skip
  // the same wait would take 4 s and pass this limit.
  EXPECT_LT(l.h.world().time().unscaledTime, 2.0 + 1.0);
  // The organiser puts the time scale back when it gives control; otherwise play would go on at 15
  // times the speed.
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST(LevelStart, instant_play_takes_control_half_a_second_after_the_record_without_intro_or_skip_button) {
  Level l;
  // Has to be set before build, which copies it into the organiser.
  l.instantPlay = true;
  LevelSelectionHandlerV2::levelSelected = 1;
  l.build(1, false);
  const double start = eng::Time::timeAsDouble();
  const double control = l.until([&] { return l.inControl(); });
  EXPECT_NEAR(control - start, 0.2 + 0.3, 0.07);
  EXPECT_FALSE(l.intro->activeSelf());
  EXPECT_FALSE(l.skip->activeSelf());
}

TEST(LevelStart, two_levels_in_a_row_never_draw_the_same_start_point) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    int previous = -1;
    for (int level = 1; level <= 2; ++level) {
      Level l;
      // Each Level resets the statics when it is made, so the previous level's start point is put
      // back by hand, as if both levels were played in one run.
      if (previous >= 0) LevelsOrganizer::lastPlayerPosition = previous;
      // Gives every seed and level pair its own number, 8 and 9 for the first seed and 15 and 16
      // for the second, so the draws vary while a failure can still be repeated.
      eng::Random::seed(seed * 7 + static_cast<uint64_t>(level));
      LevelSelectionHandlerV2::levelSelected = level;
      l.build(2, true);
      l.until([&] { return l.hub() != nullptr; });
      // Stays -1 if the organiser's position is none of the three start points, which the check
      // after the loop catches.
      int drawn = -1;
      for (int i = 0; i < 3; ++i)
        if (l.organizer->playerPosition.get() == l.starts[static_cast<size_t>(i)]) drawn = i;
      ASSERT_GE(drawn, 0);
      if (previous >= 0) {
        EXPECT_NE(drawn, previous) << "seed " << seed;
      }
      previous = drawn;
    }
  }
}

TEST(LevelStart, a_level_beyond_the_records_or_a_record_without_start_points_goes_home) {
  {
    Level l;
    // One past the end: 60 records cover levels 1 to 60.
    LevelSelectionHandlerV2::levelSelected = 61;
    l.build(60, false);
    l.h.seconds(0.5);
    EXPECT_TRUE(l.h.logged("the scene has no record of classic level 61"));
    EXPECT_EQ(l.h.world().activeScene().name, "Main Menu");
    EXPECT_EQ(UIHandlerV2::_currentScreen, "MAIN_MENU");
  }
  {
    Level l;
    LevelSelectionHandlerV2::levelSelected = 1;
    l.build(1, false);
    // Taken out after the scene is built but before the organiser has gone through its record, so
    // the record exists and only its start points are missing.
    l.organizer->levelsData[0].playerPositions.clear();
    l.h.seconds(0.5);
    EXPECT_TRUE(l.h.logged("the level's record has no start point"));
    EXPECT_EQ(l.h.world().activeScene().name, "Main Menu");
    EXPECT_FALSE(DontDest::_Instance) << "the holder goes, as on Home";
  }
}

TEST(LevelStart, the_test_switch_in_the_copy_decides_instant_play) {
  Level l;
  // Defined again under the same name, so the holder hands out this copy, with the test switch in
  // it, in place of the one from the fixture.
  l.h.world().defineTemplate(kTemplate, [](eng::World& w) -> eng::GameObject& {
    eng::GameObject& root = w.create(kTemplate);
    root.setActive(false);
    w.create("Hub", &root.transform()).addComponent<AccessibleObjectsHandler>();
    GamePlayTesting& test = w.create("Test", &root.transform()).addComponent<GamePlayTesting>();
    test.testMode = true;
    test.testLevelNumber = 1;
    // The organiser's own flag stays false in this test, so instant play can only come from the
    // switch inside the copy.
    test.instantGamePlay = true;
    return root;
  });
  LevelSelectionHandlerV2::levelSelected = 1;
  l.build(1, false);
  // Two seconds are too short for the normal start with its 4 s intro, so having control within
  // them already shows that the intro was left out.
  l.until([&] { return l.inControl(); }, 2.0);
  EXPECT_TRUE(l.inControl());
  EXPECT_FALSE(l.intro->activeSelf());
}

}  // namespace
