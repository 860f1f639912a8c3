/*
 * Empties the held gun and checks which owned gun the fallback picks. Candidates are compared by
 * magazine plus reserve, and the pick goes to the hub, which then switches weapons. The hub's
 * gunIndex is a position in the owned list, not a gun number: with 0, 1, 4, 7 owned, gun 7 is
 * position 3.
 */
#include "game/player/weapons/SelectGunWithAmmo.h"

#include <gtest/gtest.h>

#include "tests/game/player/weapons/WeaponRigFixture.h"

using qm::test::WeaponRigFixture;

namespace {

// A rig holding gun 1 with an empty magazine and reserve, the hub's owned
// list 0, 1, 4, 7, and the fallback component on the hub object.
struct EmptyGunRig : WeaponRigFixture {
  SelectGunWithAmmo* fallback = nullptr;

  EmptyGunRig() {
    hub->unlockedGuns = {0, 1, 4, 7};
    fallback = &hub->gameObject().addComponent<SelectGunWithAmmo>();
    h.frames(1);
    settle();
    // Gun 1 is emptied last, once it is the settled weapon in hand.
    setAmmo(1, 0, 0);
  }
  void setAmmo(int gun, int magazine, int reserve) {
    w[static_cast<size_t>(gun)]->bulletsLeft = magazine;
    w[static_cast<size_t>(gun)]->ammo = reserve;
  }
};

}  // namespace

TEST(SelectGunWithAmmo, an_empty_gun_falls_back_to_the_owned_gun_with_most_ammunition) {
  struct Case {
    // Each pair is magazine, then reserve.
    int ammo4[2];
    int ammo7[2];
    int chosen;
    int position;
  };
  // The sums are 15 to 15, 15 to 16, and 0 to 1. In the last case the pistol, gun 0, still has its
  // ammunition, yet a single round in gun 7 wins: the pistol is a last resort.
  const Case cases[] = {
      {{5, 10}, {10, 5}, 4, 2},  // a tie: the earlier gun of the owned list
      {{5, 10}, {10, 6}, 7, 3},  // strictly more wins
      {{0, 0}, {0, 1}, 7, 3},
  };
  for (const Case& c : cases) {
    EmptyGunRig rig;
    rig.setAmmo(4, c.ammo4[0], c.ammo4[1]);
    rig.setAmmo(7, c.ammo7[0], c.ammo7[1]);
    rig.fallback->selectGunWithAmmoMethod();
    EXPECT_EQ(rig.assignCalls, std::vector<int>{c.chosen});
    EXPECT_EQ(rig.hub->gunIndex, c.position);
    rig.h.seconds(0.3);
    EXPECT_EQ(rig.weapons->currentWeapon, c.chosen);
    EXPECT_TRUE(rig.h.logged("select Gun with Ammo Method"));
  }
}

TEST(SelectGunWithAmmo, with_only_the_pistol_loaded_the_pistol_is_taken) {
  EmptyGunRig rig;
  rig.setAmmo(4, 0, 0);
  rig.setAmmo(7, 0, 0);
  rig.fallback->selectGunWithAmmoMethod();
  EXPECT_EQ(rig.assignCalls, std::vector<int>{0});
  EXPECT_EQ(rig.hub->gunIndex, 0);
}

TEST(SelectGunWithAmmo, with_everything_empty_nothing_is_selected_but_the_gun_index_follows_the_held_gun) {
  EmptyGunRig rig;
  for (int gun : {0, 4, 7}) rig.setAmmo(gun, 0, 0);
  // Starts at a wrong position, so that the 1 expected below must have been written by the call.
  rig.hub->gunIndex = 3;
  rig.fallback->selectGunWithAmmoMethod();
  EXPECT_TRUE(rig.assignCalls.empty());
  EXPECT_EQ(rig.hub->gunIndex, 1) << "gun 1 sits at position 1 of the owned list";
  EXPECT_EQ(rig.weapons->currentWeapon, 1);
}
