/*
 * Exercises the sniper level's manager through the calls that reach it in play: pause, resume,
 * completion, failure, shots and sound requests. Sounds run as routines whose handles the manager
 * keeps, so most sound checks ask whether a routine is running. Level, device tier, low-FPS flag
 * and reward are static inputs, set before the call or frame that reads them. Panels and texts are
 * attached just where a test needs them.
 */
#include "game/level/sniper/SniperModeManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CalculateFPS.h"
#include "game/core/deviceinfo.h"
#include "game/level/hub/HR_CountAnimation.h"
#include "game/level/sniper/ChallengeController.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/game/level/hub/HubFixture.h"

namespace {

struct Scene {
  hub_test::HubFixture f;
  SniperModeManager* manager = nullptr;

  Scene() {
    LevelSelectionHandlerV2::modeSelected = 3;
    LevelSelectionHandlerV2::levelSelected = 4;
    AccessibleObjectsHandler::Instance = f.hub;
    manager = &f.h.world().create("Manager").addComponent<SniperModeManager>();
    // Starts the manager before a test attaches anything to it, so objects added later have to be
    // picked up when a method is called.
    f.h.frames(1);
  }
};

}  // namespace

TEST(SniperModeManager, a_stored_avatar_outside_the_list_shows_avatar_0) {
  Scene s;
  s.manager->avatarsList = {"avatar_0", "avatar_1", "avatar_2"};
  EXPECT_EQ(s.manager->avatarFor(2), "avatar_2");
  EXPECT_EQ(s.manager->avatarFor(7), "avatar_0");
  EXPECT_EQ(s.manager->avatarFor(-1), "avatar_0");
  // With an empty list even the fallback index 0 does not exist, so the lookup has to give an
  // empty name without reading an element.
  s.manager->avatarsList.clear();
  EXPECT_EQ(s.manager->avatarFor(0), "");
}

TEST(SniperModeManager, the_pause_profile_shows_the_classic_progress_and_the_avatar) {
  Scene s;
  eng::World& w = s.f.h.world();
  s.manager->playerProgressText = &w.create("Progress").addComponent<eng::Text>();
  s.manager->playerProgressFillImageMenu = &w.create("Fill").addComponent<eng::Image>();
  s.manager->playerAvatarImage = &w.create("Avatar").addComponent<eng::Image>();
  s.manager->playerNameText = &w.create("Name").addComponent<eng::Text>();
  s.manager->avatarsList = {"avatar_0", "avatar_1"};
  // Both values used here fit (value - 1) x 10: 31 gives 300, half of 600 and so a fill of 0.5,
  // and 1 gives 0.
  eng::Prefs::setInt("MaxLevelCleared_Mode_1", 31);
  // Index 9 lies outside the two-entry list, so the picture falls back to avatar_0.
  eng::Prefs::setInt("player_avatar_index", 9);
  eng::Prefs::setString("player_name", "Mara");
  s.manager->paused();
  EXPECT_EQ(s.manager->playerProgressText->text, "300/600");
  EXPECT_FLOAT_EQ(s.manager->playerProgressFillImageMenu->fillAmount(), 0.5f);
  EXPECT_EQ(s.manager->playerAvatarImage->sprite, "avatar_0");
  EXPECT_EQ(s.manager->playerNameText->text, "MARA");
  eng::Prefs::setInt("MaxLevelCleared_Mode_1", 1);
  // The stored progress is read again at each pause, so a changed value shows without a new scene.
  s.manager->paused();
  EXPECT_EQ(s.manager->playerProgressText->text, "0/600");
}

TEST(SniperModeManager, an_empty_voice_list_plays_nothing) {
  Scene s;
  eng::AudioSource& voice = s.f.h.world().create("Voices").addComponent<eng::AudioSource>();
  // Keeps the source from starting by itself, so isPlaying can be true here just because the
  // manager played a clip.
  voice.playOnAwake = false;
  s.manager->randomVocalAudioSource = &voice;
  s.manager->startPlayingRandomVoices(0.0f);
  s.f.h.seconds(20.0);
  EXPECT_FALSE(voice.isPlaying());
  // The voice routine outlives its empty list: a clip added 20 s later is heard without a restart.
  // At 30 s the clip is longer than the 9 s that follow, so it is still playing at the check.
  s.manager->enemiesVocals = {eng::AudioClip("Enemy_Voice_1", 30.0f)};
  s.f.h.seconds(9.0);
  EXPECT_TRUE(voice.isPlaying());
}

TEST(SniperModeManager, a_second_buzzer_does_not_start_while_one_runs) {
  Scene s;
  s.manager->playBuzzerSoundContinuesely();
  // A copy of the handle taken before the further calls: had one of them replaced the routine,
  // this handle would no longer be running.
  const eng::RoutineHandle first = s.manager->buzzerSoundContinueselyCoroutineRef;
  EXPECT_TRUE(s.manager->buzzerSoundCoroutineIsRunning);
  s.manager->playBuzzerSoundContinuesely();
  // The counted buzzer respects the same guard as the continuous one, so neither kind can overlap
  // the other's routine.
  s.manager->playBuzzerSoundMultipleTimes(3);
  EXPECT_TRUE(s.manager->isRunning(first));
  // Has to end the routine and clear the flag, as the two are separate state.
  s.manager->stopSirenAndBuzzer();
  EXPECT_FALSE(s.manager->buzzerSoundCoroutineIsRunning);
  EXPECT_FALSE(s.manager->isRunning(first));
}

TEST(SniperModeManager, the_complete_panel_adds_500_per_cleared_challenge_and_counts_up_to_it) {
  struct Case {
    int level;
    bool notice;
  };
  for (const Case c : {Case{4, false}, Case{20, true}}) {
    Scene s;
    LevelSelectionHandlerV2::levelSelected = c.level;
    eng::World& w = s.f.h.world();
    ChallengeController& challenges = w.create("Challenges").addComponent<ChallengeController>();
    Challenges cleared;
    cleared.cleared = true;
    // Two cleared and one open: 5000 + 2 x 500 = 6000.
    challenges.currentLevelchallenges = {cleared, cleared, Challenges{}};
    eng::GameObject& panel = w.create("Complete Panel");
    panel.setActive(false);
    s.manager->completePanel = &panel;
    eng::GameObject& notice = w.create("More Levels");
    notice.setActive(false);
    s.manager->moreLevelsComingSoon = &notice;
    eng::GameObject& totalObject = w.create("Total");
    eng::Text& total = totalObject.addComponent<eng::Text>();
    // The count animation sits on the same object as this text and climbs from the 0 set here.
    total.text = "0";
    totalObject.addComponent<HR_CountAnimation>();
    s.manager->totalCashOfCompletePanel = &total;
    // Set again for each row, because complete() adds to this static value; the second row would
    // otherwise start at 6000.
    AccessibleObjectsHandler::currentLevelReward = 5000;

    s.manager->complete();
    EXPECT_EQ(AccessibleObjectsHandler::currentLevelReward, 6000);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(notice.activeSelf(), c.notice) << "level " << c.level;
    // The stored reward is right at once, but the shown number takes time to reach it, so the text
    // is read after 8 s.
    s.f.h.seconds(8.0);
    EXPECT_EQ(total.text, "6000");
  }
}

TEST(SniperModeManager, every_shot_counts_with_its_game_time) {
  Scene s;
  s.f.h.seconds(2.0);
  s.manager->addToTotalBulletsFired();
  // A second shot in the same frame counts as well; shots are not merged by time.
  s.manager->addToTotalBulletsFired();
  EXPECT_EQ(s.manager->bulletFiredCounter, 2);
  EXPECT_NEAR(ChallengeController::lastBulletFireTime, 2.0f, 0.05f);
}

TEST(SniperModeManager, a_failed_level_stops_the_sniper_gunfire_voices_and_alarm) {
  Scene s;
  s.manager->playEnemyGunSounds(0.0f);
  s.manager->playEnemyGun2Sounds(5.0f);
  s.manager->startPlayingRandomVoices(5.0f);
  s.manager->playSirenAndBuzzer();
  s.f.h.frames(2);
  // Shows that the buzzer was on before the failure, so the false at the end comes from the stop.
  ASSERT_TRUE(s.manager->buzzerSoundCoroutineIsRunning);
  // The failure is reported to the hub, not to the manager, so the hub has to pass it on for these
  // routines to end.
  s.f.hub->preFailedMethod();
  EXPECT_FALSE(s.manager->isRunning(s.manager->playEnemyGunSoundCoroutineRef));
  EXPECT_FALSE(s.manager->isRunning(s.manager->playEnemyGunSound2CoroutineRef));
  EXPECT_FALSE(s.manager->isRunning(s.manager->randomVoiceCoroutine));
  EXPECT_FALSE(s.manager->isRunning(s.manager->sirenAndBuzzerSoundsCoroutineRef));
  EXPECT_FALSE(s.manager->buzzerSoundCoroutineIsRunning);
}

TEST(SniperModeManager, resuming_restarts_the_alarm_on_level_7_and_the_buzzer_on_level_6) {
  struct Case {
    int level;
    bool alarm;
    bool buzzer;
  };
  for (const Case c : {Case{7, true, true}, Case{6, false, true}, Case{5, false, false}, Case{17, false, false}}) {
    Scene s;
    LevelSelectionHandlerV2::levelSelected = c.level;
    // No alarm was started before this pause, so what runs after resuming follows from the level
    // and not from what was playing.
    s.manager->paused();
    s.manager->resumed();
    EXPECT_EQ(s.manager->isRunning(s.manager->sirenAndBuzzerSoundsCoroutineRef), c.alarm) << "level " << c.level;
    EXPECT_EQ(s.manager->buzzerSoundCoroutineIsRunning, c.buzzer) << "level " << c.level;
  }
}

TEST(SniperModeManager, a_weak_device_gets_the_cheap_water_at_once_and_a_slow_one_at_the_next_check) {
  struct Case {
    int tier;
    double slowFrom;
    double cheapBy;
  };
  // Tier 2 has to show the cheap water after the first frame, so its slowFrom of 100 goes unused.
  // Tier 4 turns slow at 5 s and is looked at after 5 + 0.9 = 5.9 s and again at 6.1 s.
  for (const Case c : {Case{2, 100.0, 0.0}, Case{4, 5.0, 6.0}}) {
    // Built without Scene, whose constructor already runs a frame: the tier and both water objects
    // have to be in place before the manager's first one.
    hub_test::HubFixture f;
    LevelSelectionHandlerV2::modeSelected = 3;
    deviceinfo::deviceLevel = c.tier;
    CalculateFPS::_isLowFPS = false;
    eng::World& w = f.h.world();
    SniperModeManager& manager = w.create("Manager").addComponent<SniperModeManager>();
    eng::GameObject& high = w.create("High Water");
    eng::GameObject& low = w.create("Low Water");
    low.setActive(false);
    manager.highWater = &high;
    manager.lowWater = &low;
    f.h.frames(1);
    if (c.cheapBy == 0.0) {
      EXPECT_TRUE(low.activeSelf());
      EXPECT_FALSE(high.activeSelf());
    } else {
      f.h.seconds(c.slowFrom);
      CalculateFPS::_isLowFPS = true;
      f.h.seconds(c.cheapBy - c.slowFrom - 0.1);
      EXPECT_FALSE(low.activeSelf()) << "before the 6 s check";
      f.h.seconds(0.2);
      EXPECT_TRUE(low.activeSelf());
      EXPECT_FALSE(high.activeSelf());
    }
    // Puts the statics back so that later tests do not run as a slow device.
    CalculateFPS::_isLowFPS = false;
    deviceinfo::deviceLevel = 0;
  }
}
