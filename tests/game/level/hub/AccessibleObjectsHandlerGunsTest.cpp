// The hub's gun switching: through the owned guns from the one last selected,
// the same gun again with a melee weapon in hand, pickups by name joining the
// owned list for this level, and the mends for no owned gun and a stored gun
// outside the table.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"
#include "game/menus/GunSelectionManager.h"
#include "tests/game/level/hub/HubFixture.h"

namespace {

using eng::Prefs;

struct Guns : hub_test::HubFixture {
  /// The level start's gun set-up.
  void start() {
    // The list has to be built before the first gun is chosen, because gunIndex is a position in
    // it.
    hub->CreateUnlockedGunsList();
    hub->setInitialGun(false);
  }
  // gunIndex is a position in unlockedGuns and not a gun number: with guns 0, 1 and 4 owned, index
  // 2 means gun 4. Don't call this with an empty list, since operator[] checks no bounds.
  int selected() const { return hub->unlockedGuns[static_cast<size_t>(hub->gunIndex)]; }
};

TEST(HubGuns, the_swap_button_cycles_the_owned_guns_from_the_last_selected_one) {
  Guns t;
  Guns::own({0, 1, 4});
  Prefs::setInt(PrefKeys::LastSelectedGun, 4);
  t.start();
  EXPECT_EQ(t.weapons->firstWeapon, 4);
  EXPECT_EQ(t.hub->gunIndex, 2);
  // True steps forward and false steps back, and both wrap round the three owned guns: index 2
  // goes to 0 (gun 0), back to 2 (gun 4), then to 1 (gun 1).
  t.hub->SwapGun(true);
  EXPECT_EQ(t.selected(), 0);
  t.hub->SwapGun(false);
  EXPECT_EQ(t.selected(), 4);
  t.hub->SwapGun(false);
  EXPECT_EQ(t.selected(), 1);
}

TEST(HubGuns, with_a_melee_weapon_in_hand_the_swap_returns_to_the_same_gun) {
  Guns t;
  Guns::own({0, 1, 4});
  t.start();
  t.guns[18]->meleeSnd = eng::AudioClip("knife swing", 0.3f);
  t.weapons->CurrentWeaponBehaviorComponent = t.guns[18];
  const int before = t.hub->gunIndex;
  t.hub->SwapGun(true);
  EXPECT_EQ(t.hub->gunIndex, before);
}

TEST(HubGuns, a_slugger_pickup_joins_the_owned_guns_for_this_level_with_a_full_magazine) {
  Guns t;
  Guns::own({0, 1});
  t.start();
  // Both counts start away from the 30 and 25 expected after the pickup, so untouched values can't
  // pass.
  t.guns[8]->bulletsLeft = 5;
  t.guns[8]->ammo = 20;
  t.hub->PickupHandler("Slugger");
  EXPECT_EQ(t.hub->unlockedGuns, (std::vector<int>{0, 1, 8}));
  EXPECT_EQ(t.selected(), 8);
  EXPECT_EQ(t.hub->pickupWeaponIndex, 8);
  EXPECT_EQ(t.guns[8]->bulletsLeft, 30);
  EXPECT_EQ(t.guns[8]->ammo, 25);
  EXPECT_NE(Prefs::getString("Slugger"), "Purchased") << "nothing is stored";
  // A plain gun pickup gives the latest named gun.
  t.hub->PickupHandler("GunPickup");
  EXPECT_EQ(t.selected(), 8);
}

TEST(HubGuns, a_gun_pickup_before_any_named_one_gives_the_ak47_and_owned_guns_do_not_repeat) {
  Guns t;
  Guns::own({0, 3});
  t.start();
  t.hub->PickupHandler("GunPickup");
  EXPECT_EQ(t.selected(), 2);
  t.hub->PickupHandler("Armsel");
  // Gun 2 is appended in pickup order, not sorted in, and gun 3 is not added twice: picking it up
  // again only moves the selection back to its place at index 1.
  EXPECT_EQ(t.hub->unlockedGuns, (std::vector<int>{0, 3, 2}));
  EXPECT_EQ(t.selected(), 3);
}

TEST(HubGuns, health_and_cash_pickups_add_a_kit_and_a_hundred_coins) {
  Guns t;
  Prefs::setInt(PrefKeys::Total_HealthKits, 5);
  t.hub->PickupHandler("HealthPickup");
  t.hub->PickupHandler("CashPickup");
  // A name the handler doesn't know must leave both the kits and the coins alone.
  t.hub->PickupHandler("Mystery");
  EXPECT_EQ(Prefs::getInt(PrefKeys::Total_HealthKits), 6);
  EXPECT_EQ(t.kits->text, "6");
  EXPECT_EQ(t.hub->cashPicked, 100);
}

TEST(HubGuns, with_no_gun_owned_the_swap_does_nothing) {
  Guns t;
  t.start();
  ASSERT_TRUE(t.hub->unlockedGuns.empty());
  t.hub->SwapGun(true);
  t.hub->SwapGun(false);
  // Index 0 points at nothing here because the list is empty, so selected() can't be used for this
  // check.
  EXPECT_EQ(t.hub->gunIndex, 0);
}

TEST(HubGuns, a_stored_gun_outside_the_table_starts_the_level_with_the_first_owned_gun) {
  for (int stored : {-3, 15, 99}) {
    Guns t;
    // The first owned gun is 2 and its index is 0, so mixing up gun number and list position would
    // fail the checks below.
    Guns::own({2, 5});
    Prefs::setInt(PrefKeys::LastSelectedGun, stored);
    t.start();
    EXPECT_EQ(GunSelectionManager::weaponSelected, 2) << stored;
    EXPECT_EQ(t.weapons->firstWeapon, 2) << stored;
    EXPECT_EQ(t.hub->gunIndex, 0) << stored;
  }
}

TEST(HubGuns, the_next_gun_image_with_a_single_owned_gun_shows_that_gun) {
  Guns t;
  Guns::own({4});
  Prefs::setInt(PrefKeys::LastSelectedGun, 4);
  t.start();
  eng::World::BuildScope scope(t.h.world());
  for (int i = 0; i < 15; ++i) {
    t.hub->playerData.gunImages.emplace_back(&t.h.world().create("Image " + std::to_string(i)));
    t.hub->playerData.nextAvailableGunImage.emplace_back(&t.h.world().create("Next " + std::to_string(i)));
  }
  // With gun 4 the only one owned, the step to the next gun wraps to gun 4 itself, so image 4 is
  // on in both lists and the other fourteen are off.
  t.hub->SwapGunImage(4);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(t.hub->playerData.gunImages[static_cast<size_t>(i)]->activeSelf(), i == 4) << i;
    EXPECT_EQ(t.hub->playerData.nextAvailableGunImage[static_cast<size_t>(i)]->activeSelf(), i == 4) << i;
  }
}

}  // namespace
