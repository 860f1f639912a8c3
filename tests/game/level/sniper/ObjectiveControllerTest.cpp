/*
 * Follows an objective from its activation through briefing and kills to completion and the
 * hand-over to the next one. One fixture keeps the objective's own play disabled and reports kills
 * through the static entry point; the other activates the objective's node and watches its timed
 * start. The active instance, the briefing-wait flag and the time scale are shared by all
 * objectives, so tests set them up first and check that they are released. Times are checked just
 * before or just after a wait is due to end.
 */
#include "game/level/sniper/ObjectiveController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/sniper/ChallengeController.h"
#include "game/level/sniper/PreGamePlayAnimationControler.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/level/sniper/TypeWriterEffect.h"
#include "game/level/soldiers/CustomDamage.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/game/level/hub/HubFixture.h"

namespace {

/// A sniper level's hub and manager with one objective (its own play start
/// is not under test: kills are reported to it directly).
struct Chain {
  hub_test::HubFixture f;
  SniperModeManager* manager = nullptr;
  ObjectiveController* objective = nullptr;
  eng::GameObject* next = nullptr;

  // A next objective is linked even when last is true. It stays inactive with its briefing below
  // it, so a test can tell whether it was switched on or merely had its text read.
  explicit Chain(int totalEnemies, bool last = false) {
    LevelSelectionHandlerV2::modeSelected = 3;
    LevelSelectionHandlerV2::levelSelected = 3;
    LevelSelectionHandlerV2::sniperModeLevelSelected = 3;
    eng::World& w = f.h.world();
    AccessibleObjectsHandler::Instance = f.hub;
    manager = &w.create("Manager").addComponent<SniperModeManager>();
    eng::GameObject& node = w.create("Objective 1");
    objective = &node.addComponent<ObjectiveController>();
    objective->setEnabled(false);
    objective->totalEnemies = totalEnemies;
    objective->isLastObjective = last;
    // updateEnemiesKilled is static and finds its objective here, so the kills a test reports land
    // on the first objective.
    ObjectiveController::instance = objective;
    next = &w.create("Objective 2");
    next->setActive(false);
    ObjectiveController& second = next->addComponent<ObjectiveController>();
    second.setEnabled(false);
    eng::GameObject& briefing = w.create("Briefing", &next->transform());
    briefing.setActive(false);
    briefing.addComponent<PreGamePlayAnimationControler>().breifingText = "The radar is down.";
    second.preGamePlayAnimation = &briefing;
    objective->NextObjective = next;
    f.h.frames(1);
  }
};

}  // namespace

TEST(ObjectiveController, a_kill_without_an_active_objective_is_logged_and_not_counted) {
  hub_test::HubFixture f;
  // Emptied by hand, as an earlier test in the same process may have left an objective registered.
  ObjectiveController::instance = {};
  ObjectiveController::updateEnemiesKilled();
  EXPECT_TRUE(f.h.logged("updateEnemiesKilled: no active objective; the kill is not counted"));
}

TEST(ObjectiveController, an_objective_completes_once_and_a_kill_in_the_gap_is_not_counted) {
  Chain c(2);
  ObjectiveController::updateEnemiesKilled();
  EXPECT_TRUE(c.objective->gameObject().activeSelf());
  ObjectiveController::updateEnemiesKilled();
  EXPECT_TRUE(c.objective->completed);
  EXPECT_FALSE(c.objective->gameObject().activeSelf());
  // The finished objective switches itself off at once, while the manager holds the next one until
  // the gap is over.
  EXPECT_EQ(c.manager->NextObjective.get(), c.next);

  // A kill before the next objective is switched on.
  c.f.h.seconds(1.0);
  // The finished objective is still the registered one in the gap, so its completed flag has to
  // turn this kill away; otherwise the count would go to 3 of 2.
  ObjectiveController::updateEnemiesKilled();
  EXPECT_EQ(c.objective->enemiesKilled, 2);
  EXPECT_TRUE(c.f.h.logged("updateEnemiesKilled: the objective is already complete; the kill is not counted"));
  // 6 s after the completion the next objective comes, once.
  c.f.h.seconds(5.1);
  // 1.0 + 5.1 = 6.1 s since completion, just past the 6 s wait.
  EXPECT_TRUE(c.next->activeSelf());
}

TEST(ObjectiveController, the_last_objective_of_level_6_ends_the_level_also_in_its_replay) {
  struct Case {
    int selected;
    int played;
    bool ends;
  };
  // The played level decides, not the selected one: 17 playing 6 ends the level, 6 playing 3 does
  // not. Each row builds its own chain because an objective completes once.
  for (const Case k : {Case{6, 6, true}, Case{8, 8, true}, Case{17, 6, true}, Case{6, 3, false}, Case{7, 7, false}}) {
    Chain c(1, true);
    LevelSelectionHandlerV2::levelSelected = k.selected;
    LevelSelectionHandlerV2::sniperModeLevelSelected = k.played;
    ObjectiveController::updateEnemiesKilled();
    EXPECT_EQ(c.f.hub->levelEndStarted, k.ends) << "level " << k.selected << " playing " << k.played;
    // The last objective stays on until the level ends.
    EXPECT_TRUE(c.objective->gameObject().activeSelf());
  }
}

TEST(ObjectiveController, a_radar_objective_shows_the_next_briefing_at_its_status_update) {
  // Five enemies with the status update due at the 4th kill leave one alive, so the update can be
  // watched without the objective completing.
  Chain c(5);
  eng::World& w = c.f.h.world();
  eng::GameObject& panel = w.create("Typewriter");
  panel.setActive(false);
  eng::Text& text = w.create("Text", &panel.transform()).addComponent<eng::Text>();
  c.manager->typeWriterObject = &panel;
  eng::GameObject& radar = w.create("Radar");
  c.objective->customDamageOfRadar = &radar.addComponent<CustomDamage>();
  c.objective->enemyKillsRequiredForStatusUpdate = 4;
  c.objective->hasStatusUpdate = true;

  // The 4th kill clears hasStatusUpdate and starts the waits in the same call; no frame has run
  // before the checks that follow.
  for (int kill = 0; kill < 4; ++kill) ObjectiveController::updateEnemiesKilled();
  EXPECT_FALSE(c.objective->hasStatusUpdate);
  EXPECT_TRUE(ObjectiveController::briefingWaitRunning);
  // 1 s, then 2 s, then the briefing is typed from 1.5 s on.
  c.f.h.seconds(4.6);
  // 1 + 2 + 1.5 = 4.5 s, so at 4.6 s the panel is just up. Its text comes from the next objective,
  // which is still inactive, and is shown in capitals.
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(text.text, "THE RADAR IS DOWN.");
  EXPECT_FALSE(c.objective->completed);
  // The status update's waits end after 9 s with the clock back at 1.
  c.f.h.seconds(4.5);
  EXPECT_FALSE(ObjectiveController::briefingWaitRunning);

  // The update leaves the objective in play: the 5th kill still counts and completes it.
  ObjectiveController::updateEnemiesKilled();
  EXPECT_TRUE(c.objective->completed);
}

namespace {

/// An objective that plays: a hub with its sniper controls, the level
/// organiser's rig calls, and the objective's post.
struct Play {
  hub_test::HubFixture f;
  eng::GameObject* controls = nullptr;
  eng::GameObject* node = nullptr;
  ObjectiveController* objective = nullptr;

  // A briefingTime of 0 creates no briefing object at all, which is how a test gets an objective
  // that starts without one.
  explicit Play(float briefingTime) {
    LevelSelectionHandlerV2::modeSelected = 3;
    LevelSelectionHandlerV2::levelSelected = 3;
    ChallengeController::resetStatics();
    eng::World& w = f.h.world();
    AccessibleObjectsHandler::Instance = f.hub;
    controls = &w.create("Sniper Controls");
    controls->setActive(false);
    f.hub->sniperControl = controls;
    LevelsOrganizer& organizer = w.create("Organizer").addComponent<LevelsOrganizer>();
    // Disabled but registered as the instance, so the objective can call its methods without the
    // organiser's own start running.
    organizer.setEnabled(false);
    organizer.accessibleObjectsHandler = f.hub;
    LevelsOrganizer::instance = &organizer;
    node = &w.create("Objective 1");
    node->setActive(false);
    objective = &node->addComponent<ObjectiveController>();
    objective->playerInitPositionAndRotation = &w.create("Post", &node->transform()).transform();
    if (briefingTime > 0.0f) {
      eng::GameObject& briefing = w.create("Briefing", &node->transform());
      briefing.setActive(false);
      briefing.addComponent<PreGamePlayAnimationControler>().breifingTime = briefingTime;
      objective->preGamePlayAnimation = &briefing;
    }
    f.h.frames(1);
    // Brings the game time to about 3 s while the node is still off, so a missionStartTime taken
    // from the clock stands clear of its reset value 0.
    f.h.seconds(3.0);
  }
};

}  // namespace

TEST(ObjectiveController, without_a_briefing_the_controls_come_at_once_and_the_challenge_clock_1_s_later) {
  Play p(0.0f);
  const float activated = eng::Time::time();
  p.node->setActive(true);
  p.f.h.frames(2);
  EXPECT_TRUE(p.controls->activeSelf());
  EXPECT_FLOAT_EQ(ChallengeController::missionStartTime, 0.0f);
  // Together with the two frames above this goes just past 1 s after activation, so the clock has
  // been set.
  p.f.h.seconds(1.0);
  EXPECT_NEAR(ChallengeController::missionStartTime, activated + 1.0f, 0.05f);
  EXPECT_TRUE(p.f.hub->isgamestarted);
}

TEST(ObjectiveController, a_2_s_briefing_brings_the_controls_2_5_s_after_the_objective_starts) {
  Play p(2.0f);
  p.node->setActive(true);
  // 2 s of briefing plus 0.5 s make 2.5 s; the checks sit on either side, at 2.45 and 2.55 s.
  p.f.h.seconds(2.45);
  EXPECT_FALSE(p.controls->activeSelf());
  EXPECT_TRUE(ObjectiveController::briefingWaitRunning);
  p.f.h.seconds(0.1);
  EXPECT_TRUE(p.controls->activeSelf());
  EXPECT_FALSE(ObjectiveController::briefingWaitRunning);
  EXPECT_FALSE(p.objective->preGamePlayAnimation->activeSelf());
}

TEST(ObjectiveController, an_objective_switched_off_in_its_briefing_ends_the_briefing_wait) {
  Play p(4.0f);
  p.node->setActive(true);
  p.f.h.seconds(1.0);
  // Asserted first, so that the false below shows the wait being ended and not one that had never
  // begun.
  ASSERT_TRUE(ObjectiveController::briefingWaitRunning);
  p.node->setActive(false);
  // No frame runs after the switch-off, so the flag has to be cleared within setActive itself.
  // Left true, it would outlive the objective that owned the wait.
  EXPECT_FALSE(ObjectiveController::briefingWaitRunning);
}

TEST(ObjectiveController, a_skip_on_level_3_runs_the_briefing_fast_until_its_wait_ends) {
  Play p(6.0f);
  eng::GameObject& skip = p.f.h.world().create("Skip");
  LevelsOrganizer::instance->skipButton = &skip;
  TypeWriterEffect& writer = p.f.h.world().create("Typewriter").addComponent<TypeWriterEffect>();
  p.node->setActive(true);
  p.f.h.seconds(1.0);
  // The skip does not cut the wait short. It speeds up the clock, and the wait then runs to its
  // own end, where the scale goes back to 1.
  writer.disableBriefing();
  EXPECT_FALSE(skip.activeSelf());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 15.0f);
  // The 6 s wait (5.5 s of it left) passes in well under a second.
  p.f.h.seconds(0.5);
  // 5.5 s at 15 times the speed take about 0.37 s, inside the 0.5 s given.
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_TRUE(p.controls->activeSelf());
}

TEST(ObjectiveController, a_pause_right_after_the_status_update_shows_the_next_objectives_briefing) {
  Chain c(5);
  eng::World& w = c.f.h.world();
  eng::GameObject& own = w.create("Own Briefing", &c.objective->gameObject().transform());
  own.setActive(false);
  own.addComponent<PreGamePlayAnimationControler>().breifingText = "Take out the radar guards.";
  c.objective->preGamePlayAnimation = &own;
  eng::Text& shown = w.create("Pause Briefing").addComponent<eng::Text>();
  c.manager->PausePanelBriefingText = &shown;
  eng::GameObject& radar = w.create("Radar");
  c.objective->customDamageOfRadar = &radar.addComponent<CustomDamage>();
  c.objective->enemyKillsRequiredForStatusUpdate = 4;

  c.manager->paused();
  EXPECT_EQ(shown.text, "TAKE OUT THE RADAR GUARDS.");
  // No time passes between the 4th kill and the next pause, so the pause text has to change with
  // the kill itself and not after the status update's waits.
  for (int kill = 0; kill < 4; ++kill) ObjectiveController::updateEnemiesKilled();
  c.manager->paused();
  EXPECT_EQ(shown.text, "THE RADAR IS DOWN.");
}
