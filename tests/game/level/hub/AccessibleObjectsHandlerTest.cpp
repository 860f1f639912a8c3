// The level hub's start: the health kits raised to 5, auto-fire from the
// stored switch, the owned guns from the stored keys and the first gun from
// "LastSelectedGun", every weapon with a full reserve 0.2 s into the player's
// set-up, beginner protection, the test switch's health, and the level-load
// event through the facade; and the kill count the soldiers report.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/EnableIT.h"
#include "game/core/PrefKeys.h"
#include "game/level/entry/GamePlayTesting.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

using eng::Prefs;

// Runs the hub's StartLevel coroutine in a simulated world and checks the fields, texts, stored
// keys and statics it leaves behind. A test first sets the static level choice and the prefs, then
// calls build(), then startLevel(). Checks made straight after startLevel() see what the coroutine
// does before its first wait; the rest needs the harness to be moved on with frames() or
// seconds(). The kill-report test calls DeathCountUpdate directly and never starts the level.
// Statics outlive a world, so they are reset at both ends of the fixture's life.
struct Hub {
  eng::test::SimHarness h;
  AccessibleObjectsHandler* hub = nullptr;
  FPSPlayer* player = nullptr;
  PlayerWeapons* weapons = nullptr;
  std::vector<WeaponBehavior*> guns;
  eng::GameObject* fireButton = nullptr;
  eng::GameObject* autoFireOn = nullptr;
  eng::GameObject* controls = nullptr;
  eng::Text* kits = nullptr;
  eng::Text* level = nullptr;
  eng::Text* kills = nullptr;

  Hub() { level_test::resetLevelStatics(); }
  // This body runs before the members are destroyed, so the reset happens while the harness and
  // its world still exist.
  ~Hub() { level_test::resetLevelStatics(); }

  /// Builds the hub; the player parts stay asleep (only their fields count).
  void build(bool withTestSwitch = false, float testHealth = 2.0f) {
    eng::World& w = h.world();
    // The scope spans the whole function: the objects are created and wired while it is open, and
    // it closes on return, before a test calls startLevel().
    eng::World::BuildScope scope(w);
    eng::GameObject& rig = w.create("Rig");
    // The rig goes inactive before the player and the weapons are added beneath it; that order is
    // what keeps them asleep.
    rig.setActive(false);
    player = &w.create("FPS Player", &rig.transform()).addComponent<FPSPlayer>();
    eng::GameObject& inventory = w.create("Weapons", &rig.transform());
    weapons = &inventory.addComponent<PlayerWeapons>();
    for (const char* name : {"Pistol", "FN Scar"}) {
      WeaponBehavior& gun = w.create(name, &inventory.transform()).addComponent<WeaponBehavior>();
      // Starting at 10 of 240 makes the refill visible: a gun the hub missed would still read 10.
      gun.ammo = 10;
      gun.maxAmmo = 240;
      guns.push_back(&gun);
    }

    eng::GameObject& hubObject = w.create("Level Hub");
    hub = &hubObject.addComponent<AccessibleObjectsHandler>();
    hub->playerData.fpsPlayerScript = player;
    hub->playerData.playerWeaponScript = weapons;
    eng::GameObject& hud = w.create("HUD");
    hub->uIPanels.gameplayUIPanel = &hud.addComponent<eng::CanvasGroup>();
    controls = &w.create("HUD Controls", &hud.transform());
    eng::GameObject& holder = w.create("HUD Switch", &hud.transform());
    // The switch object starts inactive with EnableIT aimed at the controls. The HUD test reads
    // the state of the controls, not that of the switch.
    holder.setActive(false);
    holder.addComponent<EnableIT>().target = controls;
    fireButton = &w.create("Fire", &controls->transform());
    autoFireOn = &w.create("Auto Fire On", &controls->transform());
    hub->fireButton = fireButton;
    hub->autoFireToggleON = autoFireOn;
    kits = &w.create("Kits").addComponent<eng::Text>();
    level = &w.create("Level").addComponent<eng::Text>();
    kills = &w.create("Kills").addComponent<eng::Text>();
    hub->textData.healthKitText = kits;
    hub->textData.levelText = level;
    hub->textData.aIDeathCountText = kills;
    if (withTestSwitch) {
      GamePlayTesting& test = w.create("Test Switch").addComponent<GamePlayTesting>();
      test.testMode = true;
      // Mode and level are copied from the statics at this moment, so a test must choose its level
      // before build(), or the switch would name a different one.
      test.mode = LevelSelectionHandlerV2::modeSelected;
      test.testLevelNumber = LevelSelectionHandlerV2::levelSelected;
      test.playerHealth = testHealth;
    }
  }

  // Runs on the hub as a named coroutine. The part before its first wait is done when this
  // returns, which is why the health kit test needs no frames.
  void startLevel() {
    hub->startRoutine(hub->StartLevel(), "StartLevel");
  }
};

TEST(HubStart, becoming_active_publishes_the_hub_and_makes_the_last_hit_marker) {
  Hub t;
  t.build();
  EXPECT_EQ(AccessibleObjectsHandler::Instance.get(), t.hub);
  // An ASSERT, because the next line dereferences the reference.
  ASSERT_TRUE(WeaponBehavior::lastHitPointRef);
  EXPECT_EQ(WeaponBehavior::lastHitPointRef->gameObject().name, "LastHitPoint");
  EXPECT_FLOAT_EQ(UIHandlerV2::sensitivityMultiplier, 0.71f) << "the stored look sensitivity's default";
}

TEST(HubStart, health_kits_below_five_become_five_and_more_stay) {
  // 0, 3 and 4 are raised to 5, 5 is the limit itself, and 7 shows that five is a floor and not a
  // fixed amount. The stored value and the text must agree.
  for (auto [stored, shown] : {std::pair{0, 5}, {3, 5}, {4, 5}, {5, 5}, {7, 7}}) {
    Hub t;
    Prefs::setInt(PrefKeys::Total_HealthKits, stored);
    t.build();
    t.startLevel();
    EXPECT_EQ(Prefs::getInt(PrefKeys::Total_HealthKits), shown) << "stored " << stored;
    EXPECT_EQ(t.kits->text, std::to_string(shown));
  }
}

TEST(HubStart, auto_fire_follows_the_stored_switch_and_a_missing_one_is_stored_enabled) {
  {
    // Each case has a block of its own, so the Hub's destructor resets the statics before the next
    // case begins.
    Hub t;
    t.build();
    t.startLevel();
    t.h.frames(2);
    EXPECT_EQ(Prefs::getString(PrefKeys::AutoShootStatus), "Enabled");
    EXPECT_TRUE(WeaponBehavior::autoShoot);
    EXPECT_FALSE(t.fireButton->activeSelf()) << "auto-fire shoots: no fire button";
  }
  {
    Hub t;
    Prefs::setString(PrefKeys::AutoShootStatus, "Disabled");
    t.build();
    t.startLevel();
    t.h.frames(2);
    EXPECT_FALSE(WeaponBehavior::autoShoot);
    EXPECT_TRUE(t.fireButton->activeSelf());
    EXPECT_EQ(Prefs::getString(PrefKeys::AutoShootStatus), "Disabled");
  }
  {
    // Sniper levels never auto-fire, whatever is stored.
    Hub t;
    // Nothing is stored here, just as in the first block, which ends with auto-fire on. The mode
    // alone makes the difference.
    LevelSelectionHandlerV2::modeSelected = 3;
    t.build();
    t.startLevel();
    t.h.frames(2);
    EXPECT_FALSE(WeaponBehavior::autoShoot);
  }
}

TEST(HubStart, owned_guns_come_from_the_stored_keys_and_the_first_gun_from_last_selected) {
  struct Case {
    const char* name;
    int lastSelected;  // -1: not stored
    int firstWeapon;
    // A position in unlockedGuns, whereas firstWeapon is a gun number: with {0, 1, 4} owned, gun 4
    // sits at position 2.
    int gunIndex;
  };
  // The second case keeps gun 3 as the first weapon although it is not in the owned list, and the
  // position falls back to 0. In the third the missing key reads as gun 1, which is also at
  // position 1.
  for (const Case& c : {Case{"owned gun 4 at position 2", 4, 4, 2}, Case{"gun 3 is not owned", 3, 3, 0},
                        Case{"nothing stored reads gun 1", -1, 1, 1}}) {
    Hub t;
    for (const char* gun : {"Pistol", "FN Scar", "Kriss Vector"}) Prefs::setString(gun, "Purchased");
    // The key exists but holds another value, so the test shows that ownership depends on the text
    // "Purchased" and not on the key being there.
    Prefs::setString("AK47", "NotPurchased");
    // For -1 the key is left unwritten, so the hub has to supply its own default.
    if (c.lastSelected >= 0) Prefs::setInt(PrefKeys::LastSelectedGun, c.lastSelected);
    t.build();
    t.startLevel();
    EXPECT_EQ(t.hub->unlockedGuns, (std::vector<int>{0, 1, 4})) << c.name;
    EXPECT_EQ(t.weapons->firstWeapon, c.firstWeapon) << c.name;
    EXPECT_EQ(GunSelectionManager::weaponSelected, c.firstWeapon) << c.name;
    EXPECT_EQ(t.hub->gunIndex, c.gunIndex) << c.name;
  }
}

TEST(HubStart, sniper_levels_start_with_the_sniper_rifle) {
  Hub t;
  LevelSelectionHandlerV2::modeSelected = 3;
  // A stored choice of gun 4 must lose to the mode; without it the test could not tell an override
  // from a default.
  Prefs::setInt(PrefKeys::LastSelectedGun, 4);
  t.build();
  t.startLevel();
  EXPECT_EQ(t.weapons->firstWeapon, 14);
  // Here the index is the gun number 14 itself, not a position among the owned guns as in the
  // classic levels above.
  EXPECT_EQ(t.hub->gunIndex, 14);
}

TEST(HubStart, every_weapon_gets_its_full_reserve_two_tenths_of_a_second_into_the_set_up) {
  Hub t;
  t.build();
  t.startLevel();
  // The two waits bracket the refill: at 0.15 s the reserve is still 10, and at 0.25 s it has
  // reached maxAmmo, 240.
  t.h.seconds(0.15);
  EXPECT_EQ(t.guns[1]->ammo, 10);
  t.h.seconds(0.1);
  for (const WeaponBehavior* gun : t.guns) {
    EXPECT_TRUE(gun->haveWeapon);
    EXPECT_EQ(gun->ammo, 240);
  }
}

TEST(HubStart, the_first_three_classic_levels_cannot_be_lost_while_onboarding) {
  struct Case {
    int level;
    int counter;
    bool invulnerable;
  };
  // Both conditions must hold. Level 3 with counter 2 is still protected; level 2 loses protection
  // at counter 3, and level 4 has none even at counter 0.
  for (const Case& c : {Case{2, 1, true}, Case{3, 2, true}, Case{2, 3, false}, Case{4, 0, false}}) {
    Hub t;
    LevelSelectionHandlerV2::levelSelected = c.level;
    Prefs::setInt(PrefKeys::LevelCountForNextButton, c.counter);
    t.build();
    t.startLevel();
    EXPECT_EQ(t.player->invulnerable, c.invulnerable) << "level " << c.level << ", counter " << c.counter;
  }
}

TEST(HubStart, the_level_and_kill_texts_show_and_the_hud_stays_off) {
  Hub t;
  LevelSelectionHandlerV2::levelSelected = 7;
  t.build();
  // Set before the level starts, because the kill text takes its second number from it: no deaths
  // out of 9 gives "0/9".
  t.hub->totalSoldiers = 9;
  // The HUD is switched on first, so finding it off afterwards is the work of StartLevel and not
  // of the way build() left it.
  t.hub->enableHud(true);
  t.startLevel();
  EXPECT_EQ(t.level->text, "7");
  EXPECT_FALSE(t.hub->isgamestarted);
  EXPECT_FALSE(t.hub->canUseEscapePause);
  EXPECT_FALSE(t.controls->activeSelf());
  EXPECT_FLOAT_EQ(t.hub->uIPanels.gameplayUIPanel->alpha(), 0.0f);
  // The level text is checked at once, the kill text after two more frames.
  t.h.frames(2);
  EXPECT_EQ(t.kills->text, "0/9");
}

TEST(HubStart, a_classic_level_start_sends_the_level_load_event_through_the_facade) {
  for (int mode : {1, 3}) {
    Hub t;
    LevelSelectionHandlerV2::modeSelected = mode;
    LevelSelectionHandlerV2::levelSelected = 3;
    std::vector<std::pair<int, std::string>> sent;
    // The delegate holds a reference to sent, which lives for one pass of the loop, so each pass
    // installs a delegate of its own.
    AdsAdopter::firebaseLogLevelLoadDel = [&sent](int level, const std::string& name) { sent.emplace_back(level, name); };
    t.build();
    t.startLevel();
    EXPECT_TRUE(sent.empty()) << "sent after the first wait";
    t.h.frames(2);
    if (mode == 1)
      EXPECT_EQ(sent, (std::vector<std::pair<int, std::string>>{{3, "classic_mode"}}));
    else
      EXPECT_TRUE(sent.empty()) << "no level-load event of the hub in sniper levels";
  }
}

TEST(HubStart, the_test_switch_gives_the_player_its_health_in_test_mode) {
  Hub t;
  LevelSelectionHandlerV2::levelSelected = 2;
  // 35 differs from the default argument of 2, so the health found later must have come through
  // the switch.
  t.build(true, 35.0f);
  t.startLevel();
  t.h.seconds(0.4);
  EXPECT_FLOAT_EQ(t.player->hitPoints, 35.0f);
  EXPECT_FLOAT_EQ(t.player->maximumHitPoints, 35.0f);
}

TEST(HubStart, a_classic_level_without_test_mode_keeps_the_authored_health) {
  Hub t;
  t.build();
  // Written after build() and before the start, so it plays the part of the authored value.
  // Setting it after startLevel() could hide an overwrite.
  t.player->hitPoints = 80.0f;
  t.startLevel();
  t.h.seconds(0.4);
  EXPECT_FLOAT_EQ(t.player->hitPoints, 80.0f);
}

TEST(KillReport, each_death_counts_a_kill_and_a_headshot_counts_too) {
  Hub t;
  t.build();
  t.hub->totalSoldiers = 4;
  t.hub->DeathCountUpdate(false, true, 1);
  // The first argument marks a headshot. Two calls give two kills and one headshot, so a headshot
  // raises both counts by one and is not counted as two kills.
  t.hub->DeathCountUpdate(true, true, 1);
  EXPECT_EQ(t.hub->aiDeathCount, 2);
  EXPECT_EQ(t.hub->headShotCount, 1);
  EXPECT_EQ(t.kills->text, "2/4");
  // Checked with two of the four soldiers dead, so the level still has soldiers left.
  EXPECT_TRUE(t.hub->IsActionCamAvailable());
  EXPECT_TRUE(t.h.logged("current Selected gun: 0"));
}

}  // namespace
