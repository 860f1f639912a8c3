/*
 * Runs weapon selection against a full rig of weapons, hub, sights and touch controls, and checks
 * what changes at once and what follows later. A selection updates the HUD and the selected gun
 * during the call, while an owned weapon is drawn 0.2 s later and the switching flag holds until
 * 0.87 s. The rig takes the set of unowned weapons and the first weapon, which is gun 1 by
 * default, and it records draws and hub calls for comparison. Waits of 0.3 s therefore cover the
 * draw but not the whole switch.
 */
#include "game/player/weapons/PlayerWeapons.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/Prefs.h"
#include "game/menus/GunSelectionManager.h"
#include "tests/game/player/weapons/WeaponRigFixture.h"

using qm::test::WeaponRigFixture;

namespace {

int switchSounds(WeaponRigFixture& rig) { return rig.world.system<eng::AudioSystem>().timesPlayed("weapon switch"); }

}  // namespace

TEST(PlayerWeapons, at_level_start_the_first_weapon_is_drawn_at_once_and_silently) {
  WeaponRigFixture rig({}, 4);
  rig.h.frames(1);
  EXPECT_EQ(rig.weapons->currentWeapon, 4);
  EXPECT_EQ(rig.activeWeapon(), 4);
  EXPECT_EQ(rig.draws, std::vector<int>{4});
  EXPECT_EQ(switchSounds(rig), 0);
  EXPECT_TRUE(rig.h.logged("first weapon: 4"));
}

TEST(PlayerWeapons, an_unowned_first_weapon_starts_the_player_unarmed) {
  // Slot 4 is both the requested first weapon and the only one not owned, so the start falls
  // through to the unarmed slot, 16, although other guns are available.
  WeaponRigFixture rig({4}, 4);
  rig.h.frames(1);
  EXPECT_EQ(rig.weapons->currentWeapon, rig.weapons->unarmedIndex);
  EXPECT_EQ(rig.activeWeapon(), 16);
}

TEST(PlayerWeapons, a_switch_in_play_puts_the_old_gun_away_and_draws_the_new_one_0_2_s_later) {
  WeaponRigFixture rig;
  rig.h.frames(1);
  rig.settle();
  // Drops the level-start draw, leaving only draws caused by the switch under test.
  rig.draws.clear();

  rig.weapons->SelectWeapon(4);
  // Kept to show at the end that neither the delayed draw nor the end of the switch restamps the
  // selection time.
  const float selectedAt = rig.weapons->switchTime;
  EXPECT_EQ(rig.weapons->currentWeapon, 1);
  EXPECT_EQ(rig.activeWeapon(), 1);
  // The sights are lowered within the call and return to 0 only when the new gun is drawn.
  EXPECT_FLOAT_EQ(rig.sights->switchMove, -0.4f);
  EXPECT_EQ(switchSounds(rig), 1);

  rig.h.seconds(0.15);
  EXPECT_EQ(rig.activeWeapon(), 1) << "still putting the old gun away";
  EXPECT_TRUE(rig.weapons->switching);

  rig.h.seconds(0.1);
  EXPECT_EQ(rig.weapons->currentWeapon, 4);
  EXPECT_EQ(rig.activeWeapon(), 4);
  EXPECT_EQ(rig.draws, std::vector<int>{4});
  EXPECT_FLOAT_EQ(rig.sights->switchMove, 0.0f);
  // The player, the sights and the control each hold their own reference to the current weapon,
  // and the draw must repoint all three.
  EXPECT_EQ(rig.player->WeaponBehaviorComponent.get(), rig.w[4]);
  EXPECT_EQ(rig.sights->WeaponBehaviorComponent.get(), rig.w[4]);
  EXPECT_EQ(rig.control->gun.get(), &rig.w[4]->gameObject());

  // Brings the total to 0.82 s, just before the switch ends at 0.87 s; the following 0.1 s reaches
  // 0.92 s.
  rig.h.seconds(0.87 - 0.25 - 0.05);
  EXPECT_TRUE(rig.weapons->switching);
  rig.h.seconds(0.1);
  EXPECT_FALSE(rig.weapons->switching);
  EXPECT_NEAR(rig.weapons->switchTime, selectedAt, 1e-6f);
}

TEST(PlayerWeapons, a_vertical_weapon_drops_further_while_it_is_put_away) {
  WeaponRigFixture rig;
  // The flag is set on gun 1, the one being put away, because the outgoing weapon decides the
  // drop: -1.2 instead of -0.4.
  rig.w[1]->verticalWeapon = true;
  rig.h.frames(1);
  rig.settle();
  rig.weapons->SelectWeapon(2);
  EXPECT_FLOAT_EQ(rig.sights->switchMove, -1.2f);
}

TEST(PlayerWeapons, selecting_guns_in_index_order_draws_the_owned_ones_and_skips_the_rest) {
  WeaponRigFixture rig({2, 3, 5});
  rig.h.frames(1);
  rig.settle();
  std::vector<int> held;
  for (int index = 0; index <= 7; ++index) {
    rig.weapons->SelectWeapon(index);
    // Long enough for a draw, yet shorter than a switch, so these selections also show that
    // SelectWeapon itself is not held back by a running switch as the cycle buttons are.
    rig.h.seconds(0.3);
    held.push_back(rig.weapons->currentWeapon);
  }
  EXPECT_EQ(held, (std::vector<int>{0, 1, 1, 1, 4, 4, 6, 7}));
  // The leading 1 is the draw at level start. Indexes 2, 3 and 5 are unowned and add no entry, and
  // neither does a repeat of the held gun.
  EXPECT_EQ(rig.draws, (std::vector<int>{1, 0, 1, 4, 6, 7}));
}

TEST(PlayerWeapons, selecting_an_unowned_gun_updates_the_hud_and_selected_gun_but_keeps_the_model) {
  WeaponRigFixture rig({6});
  rig.h.frames(1);
  rig.settle();
  rig.draws.clear();
  rig.weapons->SelectWeapon(6);
  // Well past the 0.2 s draw delay, so an empty draw list means no draw is coming.
  rig.h.seconds(0.5);
  EXPECT_EQ(rig.gunName->text, "M64");
  EXPECT_EQ(GunSelectionManager::weaponSelected, 6);
  EXPECT_EQ(rig.hub->selectedGunType, "Rifle_Gun");
  EXPECT_EQ(rig.hub->currentSelectedGun, 6);
  EXPECT_EQ(rig.weapons->currentWeapon, 1);
  EXPECT_EQ(rig.activeWeapon(), 1);
  EXPECT_TRUE(rig.draws.empty());
}

TEST(PlayerWeapons, selection_copies_the_gun_type_of_the_weapon_camera_record) {
  WeaponRigFixture rig;
  rig.h.frames(1);
  // No frames pass between selections, so the type has to be copied inside SelectWeapon.
  for (int index : {14, 3, 0, 10}) {
    rig.weapons->SelectWeapon(index);
    EXPECT_EQ(rig.hub->selectedGunType, qm::test::gunTypeOf(index)) << "gun " << index;
  }
}

TEST(PlayerWeapons, melee_and_unarmed_hide_the_crosshair_and_leave_the_selected_and_saved_gun) {
  WeaponRigFixture rig;
  // Stored before the first frame so that the level-start selection of gun 1 is saved. The default
  // of -5 in the reads below is no gun index, so a missing key cannot pass for a saved gun.
  eng::Prefs::setString("FN Scar", "Purchased");
  rig.h.frames(1);
  rig.settle();
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::LastSelectedGun, -5), 1);
  rig.weapons->SelectWeapon(17);
  rig.h.seconds(0.3);
  EXPECT_EQ(rig.weapons->currentWeapon, 17);
  EXPECT_FLOAT_EQ(rig.crosshair->alpha(), 0.0f);
  EXPECT_EQ(GunSelectionManager::weaponSelected, 1);
  EXPECT_EQ(rig.gunName->text, "FN SCAR");
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::LastSelectedGun, -5), 1);

  rig.weapons->SelectWeapon(1);
  EXPECT_FLOAT_EQ(rig.crosshair->alpha(), 1.0f);
}

TEST(PlayerWeapons, only_a_gun_stored_as_purchased_becomes_the_last_selected_gun) {
  WeaponRigFixture rig;
  eng::Prefs::setString("AK47", "Purchased");
  rig.h.frames(1);
  rig.weapons->SelectWeapon(2);
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::LastSelectedGun, -5), 2);
  rig.weapons->SelectWeapon(4);  // owned in the level, never bought
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::LastSelectedGun, -5), 2);
}

TEST(PlayerWeapons, the_cycle_buttons_ask_the_hub_for_its_next_gun_once_per_press) {
  WeaponRigFixture rig;
  rig.h.frames(1);
  rig.settle();
  eng::TouchControls& touch = eng::TouchControls::current();
  touch.tap("Select Next Weapon");
  // Several frames after one tap, so that a press counted more than once would add a second entry.
  rig.h.frames(4);
  EXPECT_EQ(rig.swapCalls, std::vector<bool>{true});
  // Previous asks for the next gun as well.
  touch.tap("Select Previous Weapon");
  rig.h.frames(4);
  EXPECT_EQ(rig.swapCalls, (std::vector<bool>{true, true}));
}

TEST(PlayerWeapons, the_cycle_buttons_do_nothing_without_another_owned_cycle_selectable_weapon) {
  // Leaves only gun 1, which is in hand, and the empty hands at 16. With 16 taken out of the cycle
  // there is nothing to change to.
  std::set<int> unowned;
  for (int i = 0; i < qm::test::kRigWeapons; ++i)
    if (i != 1 && i != 16) unowned.insert(i);
  WeaponRigFixture rig(unowned);
  rig.w[16]->cycleSelect = false;  // the empty hands are not cycled to
  rig.h.frames(1);
  rig.settle();
  eng::TouchControls::current().tap("Select Next Weapon");
  rig.h.frames(4);
  EXPECT_TRUE(rig.swapCalls.empty());
}

TEST(PlayerWeapons, the_cycle_buttons_wait_for_a_running_switch) {
  WeaponRigFixture rig;
  rig.h.frames(1);
  rig.settle();
  rig.weapons->SelectWeapon(4);
  rig.h.frames(1);
  eng::TouchControls::current().tap("Select Next Weapon");
  rig.h.frames(4);
  EXPECT_TRUE(rig.swapCalls.empty());
  // Lets the switch run out. The list afterwards holds a single call, so the earlier tap was
  // dropped and not queued.
  rig.h.seconds(1.0);
  eng::TouchControls::current().tap("Select Next Weapon");
  rig.h.frames(4);
  EXPECT_EQ(rig.swapCalls, std::vector<bool>{true});
}

TEST(PlayerWeapons, a_stored_last_gun_outside_the_gun_table_reads_as_gun_1) {
  struct Case {
    bool stored;
    int value;
    int read;
    bool warned;
  };
  // The argument 0 comes back only when nothing is stored. Index 15 is the last one accepted; 16,
  // 99 and -1 are replaced by 1 with a warning.
  const Case cases[] = {{false, 0, 0, false}, {true, 7, 7, false}, {true, 15, 15, false},
                        {true, 16, 1, true},  {true, 99, 1, true}, {true, -1, 1, true}};
  for (const Case& c : cases) {
    eng::test::SimHarness h;
    if (c.stored) eng::Prefs::setInt(PrefKeys::LastSelectedGun, c.value);
    EXPECT_EQ(PlayerWeapons::readLastSelectedGun(0), c.read) << "stored " << c.value;
    EXPECT_EQ(h.logged("is not a gun"), c.warned) << "stored " << c.value;
  }
}

TEST(PlayerWeapons, rearming_with_a_stored_gun_99_draws_gun_1) {
  WeaponRigFixture rig({}, 4);
  // Gun 4 is not stored as purchased, so drawing it at level start leaves the 99 in place for the
  // rearm to read.
  eng::Prefs::setInt(PrefKeys::LastSelectedGun, 99);
  rig.h.frames(1);
  rig.settle();
  rig.weapons->unArm(true);
  rig.h.seconds(0.3);
  EXPECT_EQ(rig.weapons->currentWeapon, 16);
  rig.weapons->unArm(false);
  rig.h.seconds(0.3);
  EXPECT_EQ(rig.weapons->currentWeapon, 1);
  EXPECT_TRUE(rig.h.logged("LastSelectedGun 99 is not a gun (0 to 15); using gun 1"));
  // Gun 1 sounds as gun 1: its loop is loaded and armed a second after the draw.
  EXPECT_EQ(rig.loopSource->clip().name(), "FN Scar loop");
  // With the 0.3 s above this makes 1.4 s since the rearm, past the one-second arming delay.
  rig.h.seconds(1.1);
  EXPECT_TRUE(rig.hub->turnOffVektShootingSounds);
}

TEST(PlayerWeapons, dropping_a_gun_gives_it_up_and_falls_back_to_the_backup_weapon) {
  std::set<int> unowned;
  for (int i = 2; i < qm::test::kRigWeapons; ++i) unowned.insert(i);
  unowned.erase(4);
  WeaponRigFixture rig(unowned, 4);
  rig.h.frames(1);
  rig.settle();
  rig.weapons->DropWeapon(4);
  // Ownership and the weapon count change during DropWeapon; only the replacement's draw has to
  // wait.
  EXPECT_FALSE(rig.w[4]->haveWeapon);
  EXPECT_EQ(rig.weapons->totalWeapons, 0) << "the backup weapon does not count";
  rig.h.seconds(0.3);
  EXPECT_EQ(rig.weapons->currentWeapon, 1);
}

TEST(PlayerWeapons, a_drop_at_death_leaves_the_player_unarmed) {
  WeaponRigFixture rig({}, 4);
  rig.h.frames(1);
  rig.settle();
  // Health must reach zero before the drop. The rig still owns the other weapons, so it is death
  // that selects the empty hands.
  rig.player->hitPoints = 0.0f;
  rig.weapons->DropWeapon(4);
  rig.h.seconds(0.3);
  EXPECT_EQ(rig.weapons->currentWeapon, 16);
}

TEST(PlayerWeapons, level_start_gives_every_weapon_and_a_full_reserve_except_the_grenade) {
  WeaponRigFixture rig({3, 9});
  // A distinct maximum shows that the refill uses the weapon's own maxAmmo.
  rig.w[3]->maxAmmo = 40;
  rig.w[qm::test::kGrenade]->ammo = 2;
  rig.h.frames(1);
  rig.weapons->GiveAllWeaponsAndAmmo();
  EXPECT_TRUE(rig.w[3]->haveWeapon);
  EXPECT_TRUE(rig.w[9]->haveWeapon);
  EXPECT_EQ(rig.w[3]->ammo, 40);
  EXPECT_EQ(rig.w[qm::test::kGrenade]->ammo, 2);
}

TEST(PlayerWeapons, the_grenade_button_shows_a_grenade_then_returns_to_the_gun_or_offers_grenades) {
  WeaponRigFixture rig({}, 4);
  int offers = 0;
  rig.hub->method("showGetGrenadePanel", [&offers] { ++offers; });
  rig.w[qm::test::kGrenade]->ammo = 2;
  rig.h.frames(1);
  rig.settle();
  eng::TouchControls::current().tap("Select Next Grenade");
  rig.h.frames(3);
  EXPECT_TRUE(rig.h.logged("grenade 0"));
  EXPECT_TRUE(rig.weapons->displayingGrenade);
  rig.h.seconds(0.3);
  EXPECT_EQ(rig.weapons->currentWeapon, qm::test::kGrenade);
  EXPECT_EQ(GunSelectionManager::weaponSelected, 4) << "a grenade is no gun selection";
  // About 1.5 s after the tap the gun is back in hand without another press.
  rig.h.seconds(1.2);
  EXPECT_EQ(rig.weapons->currentWeapon, 4);

  rig.w[qm::test::kGrenade]->ammo = 0;
  // Gives the return switch time to finish, since a running switch could swallow the tap. With no
  // grenades left the same button calls the hub's offer panel instead.
  rig.h.seconds(1.0);
  eng::TouchControls::current().tap("Select Next Grenade");
  rig.h.frames(3);
  EXPECT_EQ(offers, 1);
}

TEST(PlayerWeapons, the_grenade_button_without_an_owned_grenade_throws_nothing_and_blocks_no_later_switch) {
  WeaponRigFixture rig({qm::test::kGrenade}, 4);
  // Ammunition without ownership: the count alone must not start a throw.
  rig.w[qm::test::kGrenade]->ammo = 2;
  rig.h.frames(1);
  rig.settle();
  eng::TouchControls::current().press("Throw Grenade");
  rig.h.frames(5);
  eng::TouchControls::current().release("Throw Grenade");
  rig.h.frames(2);
  EXPECT_FALSE(rig.weapons->pullGrenadeState);
  EXPECT_FALSE(rig.weapons->offhandThrowActive);
  EXPECT_FALSE(rig.h.logged("grenade button released"));
  EXPECT_EQ(rig.weapons->currentWeapon, 4);

  // A grenade state left set by the press would block this switch.
  rig.weapons->SelectWeapon(3);
  rig.h.seconds(1.0);
  EXPECT_EQ(rig.weapons->currentWeapon, 3);
}
