/*
 * Checks how a sniper challenge turns a level's counts into a cleared flag, and how that flag
 * becomes a struck line, an icon and a reward. The tests write kills, shots and times straight
 * into the objective, the manager and the static clocks, then ask for a verdict, so no level has
 * to be played. The level choice, the active instances and the clocks are static and have to be in
 * place before a challenge is judged. Verdicts carry over between calls, so the order of kill,
 * shot and check is part of each case.
 */
#include "game/level/sniper/ChallengeController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/game/level/hub/HubFixture.h"

namespace {

// Types whose goal does not come from the caller keep the defaults of 0; cameraDestruction, for
// one, still reads 4 cameras.
Challenges challenge(ChallengeType type, int kills = 0, float time = 0.0f) {
  Challenges c;
  c.challengeType = type;
  c.kills = kills;
  c.time = time;
  return c;
}

/// A hub with its player, a manager counting shots and an objective whose
/// own play does not run: the challenges read their counts.
struct Level {
  hub_test::HubFixture f;
  ObjectiveController* objective = nullptr;
  SniperModeManager* manager = nullptr;

  // Statics outlive a test (the kill-all test below leaves level 6 selected), so level and
  // challenge clocks are set again here before the components are created.
  Level() {
    LevelSelectionHandlerV2::modeSelected = 3;
    LevelSelectionHandlerV2::levelSelected = 3;
    ChallengeController::resetStatics();
    eng::World& w = f.h.world();
    AccessibleObjectsHandler::Instance = f.hub;
    objective = &w.create("Objective").addComponent<ObjectiveController>();
    objective->setEnabled(false);
    // Set by hand because setChallengeStatus takes no arguments: a challenge finds its counts
    // through the static instances, not through a reference from the caller.
    ObjectiveController::instance = objective;
    manager = &w.create("Manager").addComponent<SniperModeManager>();
    SniperModeManager::instance = manager;
  }
  // Takes the challenge by reference, since a verdict builds on earlier ones: a cleared or lost
  // state has to stay in the caller's object between calls.
  bool test(Challenges& c) {
    c.setChallengeStatus();
    return c.cleared;
  }
};

}  // namespace

TEST(Challenges, the_descriptions_read_as_the_hud_shows_them) {
  struct Case {
    Challenges c;
    const char* text;
  };
  // A kill goal of 1 gives a wording without the number, 2 or more names it. A whole time prints
  // without decimals (30), a fraction keeps them (12.5).
  const Case cases[] = {
      {challenge(ChallengeType::killsInTime, 1, 30.0f), "KILL ENEMY IN FIRST 30 SECONDS"},
      {challenge(ChallengeType::killsInTime, 3, 20.0f), "KILL 3 ENEMIES IN FIRST 20 SECONDS"},
      {challenge(ChallengeType::killsInTime, 2, 12.5f), "KILL 2 ENEMIES IN FIRST 12.5 SECONDS"},
      {challenge(ChallengeType::damagelessFirst), "KILL FIRST ENEMY WITHOUT DAMAGE"},
      {challenge(ChallengeType::SingleBulletForEach, 1), "KILL FIRST ENEMY WITHOUT LOOSING ANY BULLET"},
      {challenge(ChallengeType::SingleBulletForEach, 3), "KILL 3 ENEMIES WITHOUT LOOSING ANY BULLET"},
      {challenge(ChallengeType::TwoEnemiesABullet, 2), "KILL 2 ENEMIES IN A SINGLE BULLET"},
      {challenge(ChallengeType::cameraDestruction), "DESTROY 4 CAMERAS"},
      {challenge(ChallengeType::killEnemies), "KILL ALL ENEMIES"},
      {challenge(ChallengeType::radarDestruction), "DESTROY RADAR AFTER ENEMIES"},
      {challenge(ChallengeType::destroyAllTargets), "DESTROY ALL TARGETS"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.c.getChallengeDiscription(), c.text);
}

TEST(Challenges, kills_in_time_counts_the_last_shot_from_the_mission_start) {
  Level l;
  l.objective->enemiesKilled = 1;
  ChallengeController::missionStartTime = 10.0f;
  // 41 - 10 = 31 s is over the 30 s limit. The second shot time gives 40 - 10 = 30 s, which still
  // clears, so the limit itself is included.
  ChallengeController::lastBulletFireTime = 41.0f;
  Challenges late = challenge(ChallengeType::killsInTime, 1, 30.0f);
  EXPECT_FALSE(l.test(late));
  EXPECT_TRUE(l.f.h.logged("kill in time case: parameters: 1, 30"));
  EXPECT_TRUE(l.f.h.logged("cleared: False"));
  ChallengeController::lastBulletFireTime = 40.0f;
  // A new challenge, so that the failed verdict above cannot affect this one.
  Challenges inTime = challenge(ChallengeType::killsInTime, 1, 30.0f);
  EXPECT_TRUE(l.test(inTime));
  EXPECT_TRUE(l.f.h.logged("cleared: True"));
}

TEST(Challenges, one_bullet_each_is_lost_for_good_once_a_shot_misses) {
  Level l;
  Challenges clean = challenge(ChallengeType::SingleBulletForEach, 3);
  Challenges missed = challenge(ChallengeType::SingleBulletForEach, 3);
  // Shots and kills rise together, 1/1, 2/2 and 3/3, with a check after each kill, so the goal of
  // 3 is met with no shot wasted.
  for (int kill = 1; kill <= 3; ++kill) {
    l.manager->addToTotalBulletsFired();
    l.objective->enemiesKilled = kill;
    l.test(clean);
  }
  EXPECT_TRUE(clean.cleared);

  // Restarts the shot count for the second run; the kill count needs no reset because the loop
  // overwrites it.
  l.manager->bulletFiredCounter = 0;
  for (int kill = 1; kill <= 3; ++kill) {
    l.manager->addToTotalBulletsFired();
    // An extra shot makes it 3 shots for 2 kills, then 4 for 3. The first check fails because 1
    // kill is short of the goal, the later two because of the wasted shot, even though the third
    // reaches the goal.
    if (kill == 2) l.manager->addToTotalBulletsFired();
    l.objective->enemiesKilled = kill;
    EXPECT_FALSE(l.test(missed)) << "kill " << kill;
  }
}

TEST(Challenges, the_first_kill_at_full_health_clears_and_later_damage_does_not_undo_it) {
  Level l;
  Challenges c = challenge(ChallengeType::damagelessFirst);
  EXPECT_FALSE(l.test(c));  // no kill yet
  l.f.player->hitPoints = 80.0f;
  l.objective->enemiesKilled = 1;
  EXPECT_FALSE(l.test(c));
  l.f.player->hitPoints = l.f.player->maximumHitPoints;
  // The earlier kill at 80 health did not lose the challenge: a further kill with health back at
  // its maximum still clears it, so the kill that counts need not be the level's first.
  l.objective->enemiesKilled = 2;
  EXPECT_TRUE(l.test(c));
  l.f.player->hitPoints = 10.0f;
  EXPECT_TRUE(l.test(c));
}

TEST(Challenges, kill_all_enemies_clears_only_on_levels_6_and_8) {
  Level l;
  l.objective->enemiesKilled = 4;
  for (const int level : {1, 7, 10, 15}) {
    LevelSelectionHandlerV2::levelSelected = level;
    Challenges c = challenge(ChallengeType::killEnemies);
    EXPECT_FALSE(l.test(c)) << "level " << level;
  }
  // Level 8 clears with the 4 kills although isLastObjective has not been set by the test.
  LevelSelectionHandlerV2::levelSelected = 8;
  Challenges eight = challenge(ChallengeType::killEnemies);
  EXPECT_TRUE(l.test(eight));
  // On level 6 the same 4 kills are not enough. Once the objective is marked as the last one, 2
  // kills clear it, so the mark decides here and not the larger count.
  LevelSelectionHandlerV2::levelSelected = 6;
  Challenges notLast = challenge(ChallengeType::killEnemies);
  EXPECT_FALSE(l.test(notLast));
  l.objective->isLastObjective = true;
  l.objective->enemiesKilled = 2;
  Challenges last = challenge(ChallengeType::killEnemies);
  EXPECT_TRUE(l.test(last));
}

TEST(ChallengeController, cleared_lines_are_struck_through_ticked_and_paid_500_each) {
  Level l;
  eng::World& w = l.f.h.world();
  ChallengeController& controller = w.create("Challenges").addComponent<ChallengeController>();
  controller.currentLevelchallenges = {challenge(ChallengeType::cameraDestruction),
                                       challenge(ChallengeType::destroyAllTargets),
                                       challenge(ChallengeType::TwoEnemiesABullet, 2)};
  // The lists run in parallel: challenge i owns cut image i, text i and icon i, so they need the
  // same length and order as the challenges.
  for (int i = 0; i < 3; ++i) {
    eng::GameObject& cut = w.create("Cut " + std::to_string(i));
    cut.setActive(false);
    controller.challengeDoneCutImage.emplace_back(&cut);
    controller.challengesTextsCompletePanel.emplace_back(&w.create("Line " + std::to_string(i)).addComponent<eng::Text>());
    controller.challengesStatusIconsCompletePanel.emplace_back(&w.create("Icon " + std::to_string(i)).addComponent<eng::Image>());
  }
  l.objective->isLastObjective = true;
  l.objective->totalEnemies = 4;
  // Each kill gets a shot of its own, so no bullet takes two enemies and the third challenge stays
  // open. Both counts are brought up to date before the check, because the verdict compares them.
  for (int kill = 1; kill <= 4; ++kill) {
    l.objective->enemiesKilled = kill;
    l.manager->addToTotalBulletsFired();
    controller.checkAndSetChallengesStatus();
  }
  EXPECT_TRUE(controller.challengeDoneCutImage[0]->activeSelf());
  EXPECT_TRUE(controller.challengeDoneCutImage[1]->activeSelf());
  EXPECT_FALSE(controller.challengeDoneCutImage[2]->activeSelf());
  // Two cleared lines at 500 make 1000; the open third adds nothing.
  EXPECT_EQ(controller.getChallengesRewardValue(), 1000);

  controller.setChallengesTextsAndStatusInCompletePanel();
  EXPECT_EQ(controller.challengesTextsCompletePanel[0]->text, "DESTROY 4 CAMERAS");
  EXPECT_EQ(controller.challengesStatusIconsCompletePanel[0]->sprite, controller.tickMarkSprite);
  EXPECT_EQ(controller.challengesStatusIconsCompletePanel[1]->sprite, controller.tickMarkSprite);
  EXPECT_EQ(controller.challengesStatusIconsCompletePanel[2]->sprite, controller.crossSprite);
}

TEST(ChallengeController, two_kills_of_one_shot_clear_the_single_bullet_challenge) {
  Level l;
  ChallengeController& controller = l.f.h.world().create("Challenges").addComponent<ChallengeController>();
  controller.currentLevelchallenges = {challenge(ChallengeType::TwoEnemiesABullet, 2)};
  // One shot covers both kills: the shot count stays at 1 while the kills go from 1 to 2. The
  // check after the first kill matters too, as it is the point where that kill can be tied to its
  // shot.
  l.manager->addToTotalBulletsFired();
  l.objective->enemiesKilled = 1;
  controller.checkAndSetChallengesStatus();
  EXPECT_FALSE(controller.currentLevelchallenges[0].cleared);
  l.objective->enemiesKilled = 2;
  controller.checkAndSetChallengesStatus();
  EXPECT_TRUE(controller.currentLevelchallenges[0].cleared);
}

TEST(ChallengeController, a_new_scene_starts_its_challenge_clocks_afresh) {
  Level l;
  // Stale values such as an earlier scene would leave behind, since statics survive a scene
  // change.
  ChallengeController::missionStartTime = 500.0f;
  ChallengeController::lastBulletFireTime = 520.0f;
  ChallengeController::shotOfLastKill = 7;
  l.f.h.world().create("Challenges").addComponent<ChallengeController>();
  l.f.h.frames(1);
  EXPECT_FLOAT_EQ(ChallengeController::missionStartTime, 0.0f);
  EXPECT_FLOAT_EQ(ChallengeController::lastBulletFireTime, 0.0f);
  // The shot counter counts up from 0, so -1 matches no shot and the first kill of a scene cannot
  // pair with one from the scene before.
  EXPECT_EQ(ChallengeController::shotOfLastKill, -1);
}
