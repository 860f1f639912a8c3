// The boss-mode player's health: the damage table, the blood steps, the one
// death and the tank shells' floor.

#include "game/boss/player/Health.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "tests/game/boss/BossFixture.h"
#include "tests/support/SimHarness.h"

namespace {

// Hits the boss-mode player directly or by method name, and reads the outcome from the health
// value, the overlay, the text, the bar and a counter of failed calls. Each test builds its own
// PlayerHealth scene, whose constructor wires the UI, publishes the organizer through a static
// handle and runs one frame so that the component has started before the first hit. Tests then
// write the health directly to place the next hit on a chosen threshold.
struct PlayerHealth {
  eng::test::SimHarness h;
  eng::GameObject& hud = h.world().create("Boss HUD");
  eng::CanvasGroup& blood = h.world().create("Blood", &hud.transform()).addComponent<eng::CanvasGroup>();
  eng::Text& text = h.world().create("Health Text", &hud.transform()).addComponent<eng::Text>();
  eng::Slider& bar = h.world().create("Health Bar", &hud.transform()).addComponent<eng::Slider>();
  eng::GameObject& hitEffect = h.world().create("Hit Effect", &hud.transform());
  eng::GameObject& rig = h.world().create("Player Rig");
  // A handle rather than a reference, because death destroys the rig and the handle then tests
  // false instead of dangling.
  eng::Handle<Health> health = &rig.addComponent<Health>();
  int failedCalls = 0;

  PlayerHealth() {
    bar.setMaxValue(1500);
    // Half visible at first, so an alpha of 0 after the first frame proves that the start cleared
    // it.
    blood.setAlpha(0.5f);
    hitEffect.setActive(false);
    health->Blood = &blood;
    health->HealthText = &text;
    health->HealthBar = &bar;
    health->HitEffect = &hitEffect;
    BossModeOrganizer& organizer = h.world().create("Boss Organizer").addComponent<BossModeOrganizer>();
    // The lambda keeps a pointer to this scene, so a PlayerHealth must not be copied or moved
    // while its organizer lives.
    organizer.method("failed", [this] { ++failedCalls; });
    BossModeOrganizer::instance = &organizer;
    h.frames(1);
  }
};

TEST(Health, starts_with_a_clear_overlay_and_shows_the_health_on_its_bar) {
  PlayerHealth p;
  EXPECT_EQ(p.blood.alpha(), 0.0f);
  EXPECT_EQ(p.bar.value(), 1500.0f);
  p.health->Applydamage(100.0f);
  p.h.frames(1);
  EXPECT_EQ(p.bar.value(), 1400.0f);
  EXPECT_TRUE(p.hitEffect.activeSelf());
}

TEST(Health, a_small_hit_cuts_the_text_to_a_whole_number_and_leaves_the_overlay) {
  PlayerHealth p;
  p.health->Applydamage(0.75f);
  EXPECT_FLOAT_EQ(p.health->PlayerHealth, 1499.25f);
  // The fraction is dropped only in the text: 1499.25 shows as 1499 while the health keeps its
  // quarter point.
  EXPECT_EQ(p.text.text, "1499/1500");
  EXPECT_EQ(p.blood.alpha(), 0.0f);
}

TEST(Health, the_overlay_steps_by_the_health_the_hit_finds) {
  struct Step {
    float before;
    float alpha;
  };
  // The rows sit on both sides of the steps: 1100 gives 0.1 but 1099 gives 0, and 700 gives 0.4
  // but 701 gives 0.3. Rows with 0 keep the alpha set at the start.
  for (const Step& s : {Step{1100, 0.1f}, Step{1099, 0.0f}, Step{950, 0.2f}, Step{799, 0.3f}, Step{700, 0.4f},
                        Step{701, 0.3f}, Step{499, 0.6f}, Step{450, 0.6f}, Step{299, 0.9f}, Step{250, 0.9f},
                        Step{1000, 0.0f}, Step{1200, 0.0f}}) {
    // A fresh scene for each row, so an alpha left by the row before cannot pass for this one's.
    PlayerHealth p;
    p.health->PlayerHealth = s.before;
    p.health->Applydamage(1.0f);
    EXPECT_FLOAT_EQ(p.blood.alpha(), s.alpha) << s.before;
    EXPECT_FLOAT_EQ(p.health->PlayerHealth, s.before - 1.0f) << s.before;
  }
}

TEST(Health, a_hit_to_ten_or_less_leaves_the_player_alive_and_the_next_one_kills_once) {
  PlayerHealth p;
  // Death depends on the health a hit finds, not on what it would leave: 11 drops to 6 and lives,
  // then the hit that finds 6 kills, although 6 - 5 is still 1.
  p.health->PlayerHealth = 11.0f;
  p.health->Applydamage(5.0f);
  EXPECT_FLOAT_EQ(p.health->PlayerHealth, 6.0f);
  EXPECT_FALSE(p.health->isDied);
  EXPECT_EQ(p.failedCalls, 0);

  p.health->Applydamage(5.0f);
  EXPECT_TRUE(p.health->isDied);
  EXPECT_EQ(p.health->PlayerHealth, 0.0f);
  EXPECT_EQ(p.blood.alpha(), 1.0f);
  EXPECT_EQ(p.failedCalls, 1);
  p.health->Applydamage(5.0f);  // a hit in the same frame, before the object goes
  p.health->Applydamage();
  EXPECT_EQ(p.failedCalls, 1) << "the death runs once";
  p.h.frames(1);
  EXPECT_FALSE(p.health) << "the health's own object goes with the death";
}

TEST(Health, a_death_outside_a_running_organiser_still_ends_the_player) {
  PlayerHealth p;
  // Only the static handle is emptied. The organizer object and its counter stay in the scene, so
  // a count of 0 shows that the death goes through the handle.
  BossModeOrganizer::instance.reset();
  p.health->PlayerHealth = 10.0f;
  p.health->Applydamage(1.0f);
  EXPECT_TRUE(p.health->isDied);
  EXPECT_EQ(p.failedCalls, 0);
}

TEST(Health, tank_shells_take_half_a_point_and_never_go_below_five) {
  PlayerHealth p;
  p.health->Tankdamage();
  EXPECT_FLOAT_EQ(p.health->PlayerHealth, 1499.5f);
  EXPECT_EQ(p.blood.alpha(), 0.0f) << "a shell leaves the overlay";
  // One shell from 5.5 lands exactly on the floor. The ten after it would take 5 points more and
  // reach 0 if nothing held them.
  p.health->PlayerHealth = 5.5f;
  p.health->Tankdamage();
  EXPECT_FLOAT_EQ(p.health->PlayerHealth, 5.0f);
  for (int i = 0; i < 10; ++i) p.health->Tankdamage();
  EXPECT_FLOAT_EQ(p.health->PlayerHealth, 5.0f);
  EXPECT_FALSE(p.health->isDied);
  EXPECT_EQ(p.failedCalls, 0);
}

TEST(Health, an_enemy_rocket_takes_half_a_point_only_from_a_health_of_1000_or_more) {
  PlayerHealth p;
  p.health->Applydamage();
  EXPECT_FLOAT_EQ(p.health->PlayerHealth, 1499.5f);
  EXPECT_EQ(p.text.text, "1499/1500");
  // At 1100 and at 950 the call without an amount steps the overlay to 0.1 and 0.2 but leaves the
  // health as it was set.
  p.health->PlayerHealth = 1100.0f;
  p.health->Applydamage();
  EXPECT_FLOAT_EQ(p.health->PlayerHealth, 1100.0f);
  EXPECT_FLOAT_EQ(p.blood.alpha(), 0.1f);
  p.health->PlayerHealth = 950.0f;
  p.health->Applydamage();
  EXPECT_FLOAT_EQ(p.health->PlayerHealth, 950.0f);
  EXPECT_FLOAT_EQ(p.blood.alpha(), 0.2f);
  // Within the range of ten or less, the call without an amount kills as well.
  p.health->PlayerHealth = 8.0f;
  p.health->Applydamage();
  EXPECT_EQ(p.failedCalls, 1);
}

TEST(Health, hits_reach_it_by_name_with_and_without_an_amount) {
  PlayerHealth p;
  // One name covers both forms, chosen by whether an amount is passed: 1500 - 100 = 1400, then
  // half a point for each of the two calls without one.
  p.health->call("Applydamage", 100.0f);
  EXPECT_FLOAT_EQ(p.health->PlayerHealth, 1400.0f);
  p.health->call("Applydamage");
  EXPECT_FLOAT_EQ(p.health->PlayerHealth, 1399.5f);
  p.health->call("Tankdamage");
  EXPECT_FLOAT_EQ(p.health->PlayerHealth, 1399.0f);
}

}  // namespace

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/boss/flow/AudioManagerBossMode.h"

namespace {

TEST(Health, the_hits_at_1100_and_700_and_the_death_play_their_boss_sounds) {
  PlayerHealth p;
  boss_test::soundTable(p.h.world(), 10);
  p.h.frames(1);
  eng::AudioSystem& audio = p.h.world().system<eng::AudioSystem>();
  p.health->PlayerHealth = 1100;
  p.health->Applydamage(1.0f);
  p.health->PlayerHealth = 700;
  p.health->Applydamage(1.0f);
  // The hit before left 699, so 700 is put back. Otherwise the contact would miss the threshold
  // and its silence would prove nothing.
  p.health->PlayerHealth = 700;
  p.health->Applydamage();  // a rocket's contact at 700 is silent
  p.health->PlayerHealth = 5;
  p.health->Applydamage(1.0f);
  p.h.frames(1);
  EXPECT_EQ(audio.timesPlayed("Effect 8"), 1);
  EXPECT_EQ(audio.timesPlayed("Effect 9"), 1);
  EXPECT_EQ(audio.timesPlayed("Effect 1"), 1);
}

}  // namespace
