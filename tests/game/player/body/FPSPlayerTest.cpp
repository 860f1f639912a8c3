// The player's health, damage by mode, block, death and its fade, the
// team-deathmatch kill credit, bullet time and zoom.

#include "game/player/body/FPSPlayer.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/level/tdm/TDMManager.h"
#include "game/level/tdm/TdmInfoContainer.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/Footsteps.h"
#include "tests/game/player/body/PlayerRigFixture.h"

namespace {

using player_test::Rig;

constexpr eng::Vec4 kRed{1, 0, 0, 1};
// The label's colour is compared exactly, so this must be the precise shade and not a pure yellow.
constexpr eng::Vec4 kYellow{1, 0.92156863f, 0.015686275f, 1};
// Blue differs from both warning colours, so it proves that the label kept the text's own colour.
constexpr eng::Vec4 kPlain{0, 0, 1, 1};

// Health starts at 100. Damage of 98.5 leaves 1.5, which is not below the limit in any mode.
// Damage of 98.51 leaves 1.49, which opens the offer in mode 1 and kills in modes 2 and 3.
TEST(FPSPlayer, health_below_one_and_a_half_opens_the_save_life_offer_in_classic_and_kills_elsewhere) {
  const struct {
    int mode;
    float damage;
    bool saveLife, dead;
  } cases[] = {
      {1, 98.5f, false, false}, {1, 98.51f, true, false}, {2, 98.51f, false, true},
      {3, 98.51f, false, true}, {3, 98.5f, false, false},
  };
  for (const auto& c : cases) {
    LevelSelectionHandlerV2::modeSelected = c.mode;
    Rig r;
    r.h.frames(2);
    r.player->ApplyDamage(c.damage, nullptr, false);
    const std::string what = "mode " + std::to_string(c.mode) + ", damage " + std::to_string(c.damage);
    EXPECT_EQ(r.hubCalls.count("ShowSaveLifeUI 1"), c.saveLife ? 1 : 0) << what;
    // In classic the 1.49 points remain while the offer is open. Exactly 0 is the mark of a death.
    EXPECT_EQ(r.player->hitPoints == 0.0f, c.dead) << what;
  }
}

TEST(FPSPlayer, damage_to_a_downed_player_changes_nothing_but_the_optional_clamp) {
  Rig r;
  r.h.frames(2);
  // Already below one and a half, so the player counts as downed before the first hit lands.
  r.player->hitPoints = 1.2f;
  r.player->ApplyDamage(50, nullptr, false);
  EXPECT_FLOAT_EQ(r.player->hitPoints, 1.2f);
  // Without negative health on show, the same hit sets the points to 0, though it still takes no
  // damage off and leaves the health bar alone.
  r.player->showHpUnderZero = false;
  r.player->ApplyDamage(50, nullptr, false);
  EXPECT_FLOAT_EQ(r.player->hitPoints, 0.0f);
  EXPECT_EQ(r.hubCalls.count("updateHealthBar"), 0);
}

TEST(FPSPlayer, a_block_takes_its_share_off_hits_it_covers) {
  Rig r;
  r.h.frames(2);
  eng::GameObject& ahead = r.world.create("Ahead");
  // Slightly to the side, about 6 degrees off straight ahead, so the block must cover an angle and
  // not only one line.
  ahead.transform().setPosition(r.walker->transform().position() + eng::Vec3(0.3f, 0, 3));
  eng::GameObject& behind = r.world.create("Behind");
  behind.transform().setPosition(r.walker->transform().position() - eng::Vec3(0, 0, 3));
  r.weapon->zoomIsBlock = true;
  // A block takes off half: 40 becomes 20 and leaves 80. An uncovered hit leaves 60, and the table
  // below uses these two results to tell the cases apart.
  r.weapon->blockDefenseAmt = 0.5f;

  const struct {
    const char* what;
    eng::Transform* attacker;
    bool melee, onlyMelee, justShot;
    float health;
  } cases[] = {
      {"from ahead", &ahead.transform(), false, false, false, 80},
      {"from behind", &behind.transform(), false, false, false, 60},
      {"no attacker", nullptr, false, false, false, 60},
      {"a shot on a melee-only block", &ahead.transform(), false, true, false, 60},
      {"a strike on a melee-only block", &ahead.transform(), true, true, false, 80},
      {"right after the weapon's own shot", &ahead.transform(), false, false, true, 60},
  };
  for (const auto& c : cases) {
    r.player->hitPoints = 100;
    // With zoomIsBlock set, being zoomed is what holds the block up. It is set again for each case
    // because the hit before has cleared it.
    r.player->zoomed = true;
    r.player->blockState = false;
    r.weapon->onlyBlockMelee = c.onlyMelee;
    // A shot at the current time opens the block for a moment. The value of -16 puts the last shot
    // so far back that it has no influence.
    r.weapon->shootStartTime = c.justShot ? eng::Time::time() : -16.0f;
    r.player->ApplyDamage(40, c.attacker, c.melee);
    EXPECT_FLOAT_EQ(r.player->hitPoints, c.health) << c.what;
    const bool blocked = c.health == 80;
    EXPECT_EQ(r.player->blockState, blocked) << c.what;
    EXPECT_FALSE(r.player->zoomed) << c.what;  // a hit ends the block
  }
}

TEST(FPSPlayer, an_invulnerable_player_keeps_health_but_still_feels_the_hit) {
  Rig r;
  r.player->painLittle = eng::AudioClip("pain little", 0.4f);
  r.player->painBig = eng::AudioClip("pain big", 0.6f);
  r.h.frames(2);
  ASSERT_FALSE(r.painObject->activeSelf());
  // The flag guards the hit points only. The pain overlay, the sound, the hit timer and the update
  // of the health bar must still follow.
  r.player->invulnerable = true;
  r.player->ApplyDamage(10, nullptr, false);
  EXPECT_FLOAT_EQ(r.player->hitPoints, 100.0f);
  EXPECT_TRUE(r.painObject->activeSelf());
  ASSERT_TRUE(r.player->otherfx);
  EXPECT_TRUE(r.player->otherfx->isPlaying());
  EXPECT_GT(r.player->gotHitTimer, eng::Time::time() + 0.49f);
  EXPECT_EQ(r.hubCalls.count("updateHealthBar"), 1);
}

TEST(FPSPlayer, damage_during_the_sniper_briefing_is_ignored_completely) {
  LevelSelectionHandlerV2::modeSelected = 3;
  Rig r;
  eng::GameObject& objective = r.world.create("Objective");
  ObjectiveController::instance = &objective.addComponent<ObjectiveController>();
  // Only the briefing's being shown is under test, not the objective's play.
  ObjectiveController::instance->setEnabled(false);
  // The briefing counts as shown while this object is active, which it is as soon as it has been
  // created.
  ObjectiveController::instance->preGamePlayAnimation = &r.world.create("Briefing");
  r.h.frames(2);
  r.player->ApplyDamage(50, &objective.transform(), false);
  EXPECT_FLOAT_EQ(r.player->hitPoints, 100.0f);
  // The hit has an attacker, so this also shows that the damage indicator was not started.
  EXPECT_FALSE(r.player->waitforIndicator);
  EXPECT_FALSE(r.painObject->activeSelf());

  // The same hit is repeated with the briefing hidden, which proves that nothing else was holding
  // the damage off.
  ObjectiveController::instance->preGamePlayAnimation->setActive(false);
  r.player->ApplyDamage(50, &objective.transform(), false);
  EXPECT_FLOAT_EQ(r.player->hitPoints, 50.0f);
  EXPECT_TRUE(r.player->waitforIndicator);
}

TEST(FPSPlayer, the_health_text_turns_yellow_then_red_and_the_kit_button_pulses_from_100) {
  Rig r;
  eng::GameObject& kit = r.world.create("Health Kit Button");
  eng::Animator& pulse = kit.addComponent<eng::Animator>();
  // Off at the start and again before each case, so an enabled animator was switched on by that
  // very hit.
  pulse.setEnabled(false);
  r.hub->healthReviveButton = &kit;
  r.healthText->textColor = kPlain;
  r.h.frames(2);

  const struct {
    float health;
    eng::Vec4 colour;
    float shown;
    bool pulses;
  } cases[] = {
      {101, kPlain, 101, false}, {100, kPlain, 100, true}, {41, kPlain, 41, true},   {40, kYellow, 40, true},
      {25.5f, kYellow, 26, true}, {25, kRed, 25, true},    {24.5f, kRed, 24, true},
  };
  for (const auto& c : cases) {
    pulse.setEnabled(false);
    // The text and the button react to a hit and not to the bare number, so each case starts 10
    // higher and lets the damage land on the wanted health.
    r.player->hitPoints = c.health + 10;
    r.player->ApplyDamage(10, nullptr, false);
    EXPECT_EQ(r.healthLabel->color, c.colour) << c.health;
    // The shown number is rounded: 25.5 becomes 26, while 24.5 becomes 24.
    EXPECT_FLOAT_EQ(r.healthText->healthGui, c.shown) << c.health;  // halves to even
    EXPECT_EQ(pulse.enabled(), c.pulses) << c.health;
  }
  EXPECT_TRUE(eng::Log::contains("health less than 20%"));
}

TEST(FPSPlayer, death_in_classic_fades_to_black_then_starts_the_failure_sequence) {
  LevelSelectionHandlerV2::modeSelected = 1;
  Rig r;
  r.run(2.5);  // the level fade-in is over
  ASSERT_FALSE(r.fadeObject->activeSelf());
  r.player->Die();
  EXPECT_FLOAT_EQ(r.player->hitPoints, 0.0f);
  EXPECT_TRUE(r.fadeObject->activeSelf());
  // The fade takes about 1.2 s, so after 0.6 s it is half black. At 1.25 s it is full and the
  // failure sequence has been called, and at 2.3 s the fade object is off again.
  r.run(0.6);
  EXPECT_NEAR(r.fadeImage->alpha(), 0.5f, 0.03f);
  EXPECT_EQ(r.hubCalls.count("preFailedMethod"), 0);
  r.run(0.65);
  EXPECT_FLOAT_EQ(r.fadeImage->alpha(), 1.0f);
  EXPECT_EQ(r.hubCalls.count("preFailedMethod"), 1);
  EXPECT_TRUE(r.fadeObject->activeSelf());
  r.run(1.05);
  // The fade object goes away without calling the failure sequence a second time.
  EXPECT_FALSE(r.fadeObject->activeSelf());
  EXPECT_EQ(r.hubCalls.count("preFailedMethod"), 1);
}

// A match of four against four; the player is slot 3 of its team.
struct Match {
  TDMManager* manager = nullptr;
  TDMPlayerInfo* self = nullptr;
  std::vector<TDMPlayerInfo*> enemies;
  std::vector<std::string> calls;
  eng::GameObject* soldier = nullptr;

  explicit Match(Rig& r) {
    LevelSelectionHandlerV2::modeSelected = 2;
    eng::GameObject& o = r.world.create("TDM");
    manager = &o.addComponent<TDMManager>();
    TDMManager::Instance = manager;
    // With a target of one kill, the player's first death already decides the match. That is why
    // the expected calls include the closing panel with false, for a lost match.
    manager->TargetKills = 1;
    const char* names[] = {"ALPHA", "BRAVO", "CHARLIE", "DELTA"};
    for (int i = 0; i < 4; ++i) {
      TDMPlayerInfo& enemy = r.world.create(names[i], &o.transform()).addComponent<TDMPlayerInfo>();
      // A slot's index equals its place in the list, so lastBulletFromIndex 2 means CHARLIE.
      enemy.index = i;
      enemy.myName = names[i];
      manager->enemyTeamInfoList.emplace_back(&enemy);
      enemies.push_back(&enemy);
      TDMPlayerInfo& mate = r.world.create("Mate", &o.transform()).addComponent<TDMPlayerInfo>();
      mate.index = i;
      manager->playerTeamInfoList.emplace_back(&mate);
    }
    // The loop leaves the player's slot last in the list, at index 3.
    self = manager->playerTeamInfoList.back().get();
    self->myName = "PLAYER";
    // The container on the body leads from the player to its slot, which holds the index of the
    // last shooter.
    r.bodyObject->addComponent<TdmInfoContainer>().tpi = self;
    // Handlers registered here record the calls in order. This one also raises playerDeathCount,
    // which later tests read.
    manager->method("increaseTeamMateDeaths", [this] {
      ++manager->playerDeathCount;
      calls.push_back("increaseTeamMateDeaths");
    });
    manager->method("ActivateFailedCompletePanel", [this](const eng::Arg& a) {
      calls.push_back(std::string("ActivateFailedCompletePanel ") + (std::any_cast<bool>(a) ? "true" : "false"));
    });
    manager->method("respawnPlayer", [this] { calls.push_back("respawnPlayer"); });
    soldier = &r.world.create("Enemy Soldier");
  }
  // Summed over the whole side, so a kill credited to the wrong slot shows up as well.
  int kills() const {
    int n = 0;
    for (const TDMPlayerInfo* e : enemies) n += e->kills;
    return n;
  }
};

TEST(FPSPlayer, a_team_deathmatch_death_by_a_bullet_credits_the_shooters_slot) {
  Rig r;
  Match m(r);
  r.h.frames(2);
  // Set by hand, as a bullet from that slot would leave it.
  m.self->lastBulletFromIndex = 2;
  // 150 is more than the full 100 points, so this single hit kills.
  r.player->ApplyDamage(150, &m.soldier->transform(), false);
  EXPECT_EQ(m.enemies[2]->kills, 1);
  EXPECT_EQ(m.kills(), 1);
  EXPECT_TRUE(eng::Log::contains("PLAYER is killed by CHARLIE"));
  const std::vector<std::string> expected{"respawnPlayer", "increaseTeamMateDeaths", "ActivateFailedCompletePanel false"};
  EXPECT_EQ(m.calls, expected);  // the respawn starts with the death fade
}

// A credit needs both an attacker on the deadly hurt and a slot inside the list of four. In the
// first two cases the slot is valid but the attacker is missing. In the other two there is an
// attacker, but 7 and -1 name no slot.
TEST(FPSPlayer, a_team_deathmatch_death_without_a_valid_attacker_credits_no_one) {
  const struct {
    const char* what;
    int slot;
    bool bulletFirst;  // a bullet hit (with its shooter) before the deadly hurt
    bool deadlyHasAttacker;
  } cases[] = {
      {"a fall after an earlier bullet", 2, true, false},
      {"a hazard, never hit by anyone", 0, false, false},
      {"a slot past the end of the other side's list", 7, false, true},
      {"a negative slot", -1, false, true},
  };
  for (const auto& c : cases) {
    Rig r;
    Match m(r);
    r.h.frames(2);
    m.self->lastBulletFromIndex = c.slot;
    // Takes 10 points and leaves the player alive, so the deadly hurt that follows is a separate
    // one without an attacker.
    if (c.bulletFirst) r.player->ApplyDamage(10, &m.soldier->transform(), false);
    r.player->ApplyDamage(150, c.deadlyHasAttacker ? &m.soldier->transform() : nullptr, false);
    EXPECT_FLOAT_EQ(r.player->hitPoints, 0.0f) << c.what;
    EXPECT_EQ(m.kills(), 0) << c.what;
    EXPECT_FALSE(eng::Log::contains(" is killed by ")) << c.what;
    EXPECT_EQ(m.manager->playerDeathCount, 1) << c.what;  // the death still counts for the other side
  }
}

TEST(FPSPlayer, no_kill_is_counted_once_the_match_has_ended) {
  Rig r;
  Match m(r);
  // The player can still die after this, but neither side's count may change any more.
  m.manager->matchEnded = true;
  r.h.frames(2);
  r.player->ApplyDamage(150, &m.soldier->transform(), false);
  EXPECT_EQ(m.kills(), 0);
  EXPECT_EQ(m.manager->playerDeathCount, 0);
}

TEST(FPSPlayer, bullet_time_eases_the_time_scale_to_its_speed_and_back_to_exactly_one) {
  Rig r;
  r.h.frames(2);
  // Kept as the reference, because the physics step is always scaled from its original value and
  // not from the last one.
  const float step0 = r.player->initialFixedTime;
  r.touch().tap("Bullet Time");
  r.h.frames(2);
  ASSERT_TRUE(r.player->bulletTimeActive);
  EXPECT_FLOAT_EQ(r.walker->moveSpeedMult, r.player->sloMoMoveSpeed);

  // Each frame moves it by 3 x the frame's game time.
  const float before = eng::Time::timeScale();
  r.h.frames(1);
  // Game time slows with the scale, so the easing slows too: a scale of 1 moves by 3 / 60 = 0.05 a
  // frame, a scale of 0.5 by only 0.025.
  const float dt = 1.0f / 60.0f * before;
  EXPECT_NEAR(eng::Time::timeScale(), before - 3.0f * dt, 1e-5f);
  // The step follows the scale the frame began with, so it is one change behind the value read
  // above.
  EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), step0 * before);  // the physics step follows
  r.run(2);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), r.player->bulletTimeSpeed);

  r.touch().tap("Bullet Time");
  float last = eng::Time::timeScale();
  bool snapped = false;
  // The limit of 600 frames ends the loop when the scale never gets back to one.
  for (int i = 0; i < 600 && !snapped; ++i) {
    r.h.frames(1);
    const float now = eng::Time::timeScale();
    EXPECT_GE(now, last);
    snapped = now == 1.0f;
    if (!snapped) {
      // Values from 0.95 up jump straight to 1. Below that a frame adds at most 3 / 60, so a value
      // that has not jumped stays under this sum.
      EXPECT_LT(now, 0.95f + 3.0f / 60.0f);
    }
    last = now;
  }
  EXPECT_TRUE(snapped);
  EXPECT_FALSE(r.player->bulletTimeActive);
  EXPECT_FLOAT_EQ(r.walker->moveSpeedMult, 1.0f);
}

TEST(FPSPlayer, the_time_scale_easing_pulls_other_slowings_back_outside_the_sniper_mode) {
  const struct {
    int mode;
    float scale, after;
  } cases[] = {
      {1, 0.96f, 1.0f},
      {2, 0.95f, 1.0f},
      {1, 0.5f, 0.5f + 3.0f * 0.5f / 60.0f},
      {1, 0.0f, 0.0f},  // paused
      {3, 0.96f, 0.96f},
      {3, 0.5f, 0.5f},
  };
  // From 0.5 a frame adds 3 x 0.5 / 60 = 0.025, giving 0.525. At 0 a frame has no game time, so a
  // paused game stays paused. In mode 3 nothing is pulled back, not even 0.96.
  for (const auto& c : cases) {
    LevelSelectionHandlerV2::modeSelected = c.mode;
    Rig r;
    r.h.frames(2);
    // Set directly and not through the player, like a slowing from some other source.
    eng::Time::setTimeScale(c.scale);
    r.h.frames(1);
    EXPECT_NEAR(eng::Time::timeScale(), c.after, 1e-5f) << "mode " << c.mode << ", " << c.scale;
  }
}

TEST(FPSPlayer, timed_bullet_time_ends_when_firing_stops) {
  Rig r;
  r.h.frames(2);
  r.touch().press("Fire");
  r.h.frames(2);
  // The firing has to be registered first, since the end of bullet time depends on its stopping.
  ASSERT_TRUE(InputControl::isFiring);
  r.player->ActivateBulletTime(5.0f);
  EXPECT_TRUE(r.player->bulletTimeActive);
  r.run(0.5);
  EXPECT_TRUE(r.player->bulletTimeActive);
  // Only about 0.5 s of the 5 s have passed, so the end that follows comes from the release and
  // not from the timer.
  r.touch().release("Fire");
  r.run(0.3);
  EXPECT_FALSE(r.player->bulletTimeActive);
}

// Holds "Zoom" for `seconds` of game time, then lets go.
void zoomPress(Rig& r, double seconds) {
  r.touch().press("Zoom");
  r.run(seconds);
  r.touch().release("Zoom");
  // Two frames give the player time to see the release before the caller checks the zoom.
  r.h.frames(2);
}

// The second press starts from what the first one left. In mode 2 a tap leaves the zoom on, and a
// second tap takes it off. After a long press the zoom is already off, so the tap that follows
// turns it on.
TEST(FPSPlayer, zoom_modes_hold_toggle_and_both) {
  const struct {
    int mode;
    double press1, press2;
    bool afterFirst, afterSecond;
  } cases[] = {
      {0, 0.5, 0.2, false, false},  // hold: zoomed only while held
      {1, 0.2, 0.2, true, false},   // toggle: each press toggles...
      {1, 1.0, 0.2, true, false},   // ...and a release never unzooms
      {2, 0.2, 0.2, true, false},   // both: a tap toggles
      {2, 0.5, 0.2, false, true},   // both: a long press zooms while held
  };
  for (const auto& c : cases) {
    Rig r;
    r.bodyObject->getComponent<Ironsights>()->zoomMode = c.mode;
    r.h.frames(2);
    r.touch().press("Zoom");
    r.h.frames(2);
    EXPECT_TRUE(r.player->zoomed) << "mode " << c.mode << ": pressed";
    // Two frames of the press have already run, so they are taken off to make the whole hold last
    // press1 seconds.
    r.run(c.press1 - 2.0 / 60.0);
    r.touch().release("Zoom");
    r.h.frames(2);
    EXPECT_EQ(r.player->zoomed, c.afterFirst) << "mode " << c.mode << ": first press " << c.press1 << " s";
    zoomPress(r, c.press2);
    EXPECT_EQ(r.player->zoomed, c.afterSecond) << "mode " << c.mode << ": second press";
    // Other code can read the zoom from this static, so it must agree with the player's own flag.
    EXPECT_EQ(AccessibleObjectsHandler::isZoomed, c.afterSecond) << "mode " << c.mode << ": the hub follows";
  }
}

TEST(FPSPlayer, zoom_is_refused_while_reloading_or_without_a_zoomable_weapon) {
  Rig r;
  r.h.frames(2);
  // Each hindrance is tried alone and removed before the next, so neither refusal can hide the
  // other.
  r.bodyObject->getComponent<Ironsights>()->reloading = true;
  zoomPress(r, 0.2);
  EXPECT_FALSE(r.player->zoomed);
  r.bodyObject->getComponent<Ironsights>()->reloading = false;
  r.weapon->canZoom = false;
  zoomPress(r, 0.2);
  EXPECT_FALSE(r.player->zoomed);
  r.weapon->canZoom = true;
  // The same press now works, which shows that the two refusals came from the hindrances and not
  // from the way the test presses.
  zoomPress(r, 0.2);
  EXPECT_TRUE(r.player->zoomed);
}

}  // namespace

namespace {

TEST(FPSPlayer, every_audio_source_on_the_player_and_the_footsteps_play_through_the_sounds_mixer) {
  player_test::Rig r;
  // The mixer is defined before any frame runs, so it is there when the player and the footsteps
  // look for their output.
  std::shared_ptr<eng::AudioMixer> sounds = r.world.system<eng::AudioSystem>().defineMixer(
      "Sounds", {{.name = "MusicVol", .defaultValue = 0.0f, .group = "Master"}});
  r.bodyObject->addComponent<Footsteps>();
  r.run(0.1);
  const std::vector<eng::AudioSource*> sources = r.bodyObject->getComponents<eng::AudioSource>();
  // The count guards the loop: a missing source would otherwise go unnoticed, since the loop
  // checks only those it finds.
  ASSERT_EQ(sources.size(), 3u) << "the player's two and the steps' own";
  for (const eng::AudioSource* s : sources) {
    ASSERT_TRUE(s->outputAudioMixerGroup);
    // Compares addresses, so the group must belong to this very mixer and not to another of the
    // same name.
    EXPECT_EQ(&s->outputAudioMixerGroup->audioMixer(), sounds.get());
    EXPECT_EQ(s->outputAudioMixerGroup->name(), "Master");
  }
}

}  // namespace
