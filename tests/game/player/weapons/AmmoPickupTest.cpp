/*
 * Picks up ammunition and checks three things together: the weapon's reserve, the sound played and
 * what becomes of the box. A box that gave rounds is destroyed, or goes back to its pool if it
 * came from one, while a box that could give none stays. Most tests hand the box its weapon
 * directly; the last leaves that link empty, so the pickup has to find the weapon in the
 * inventory.
 */
#include "game/player/weapons/AmmoPickup.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "tests/game/player/weapons/FiringRangeFixture.h"
#include "tests/game/player/weapons/WeaponRigFixture.h"

using range_test::Range;

namespace {

// The two sounds have different names, so a test can tell from the play counts which way the
// pickup went.
AmmoPickup& ammoBox(Range& r, WeaponBehavior& weapon, int amount) {
  eng::GameObject& o = r.prop("Ammo Box", {1, 0.3f, 3}, 0, {0.4f, 0.3f, 0.3f});
  AmmoPickup& p = o.addComponent<AmmoPickup>();
  p.WeaponBehaviorComponent = &weapon;
  p.ammoToAdd = amount;
  p.pickupSound = eng::AudioClip("ammo pickup", 0.3f);
  p.fullSound = eng::AudioClip("ammo full", 0.3f);
  return p;
}

int played(Range& r, const char* clip) { return r.world.system<eng::AudioSystem>().timesPlayed(clip); }

}  // namespace

TEST(AmmoPickup, twenty_rounds_on_990_of_999_top_the_reserve_up_to_999_and_the_box_is_used_up) {
  Range r;
  r.weapon->ammo = 990;
  r.weapon->maxAmmo = 999;
  AmmoPickup& box = ammoBox(r, *r.weapon, 20);
  eng::Handle<eng::GameObject> obj = &box.gameObject();
  r.h.frames(1);

  // The pickup is called by its name through the object here, so this also checks that PickUpItem
  // answers to a message. 990 + 20 would be 1010, and the reserve is cut to 999. The object itself
  // is gone a frame later, which the handle shows.
  box.gameObject().sendMessage("PickUpItem");
  EXPECT_EQ(r.weapon->ammo, 999);
  EXPECT_TRUE(r.h.logged("pickup item ammo to add"));
  EXPECT_EQ(played(r, "ammo pickup"), 1);
  r.h.frames(1);
  EXPECT_FALSE(obj);
}

// A reserve already at its maximum takes nothing, so the box keeps its rounds for later and the
// line about added ammunition is not logged.
TEST(AmmoPickup, on_a_full_weapon_it_only_plays_the_full_sound_and_stays) {
  Range r;
  r.weapon->ammo = 999;
  r.weapon->maxAmmo = 999;
  AmmoPickup& box = ammoBox(r, *r.weapon, 20);
  eng::Handle<eng::GameObject> obj = &box.gameObject();
  r.h.frames(1);

  box.PickUpItem();
  r.h.frames(1);
  EXPECT_EQ(r.weapon->ammo, 999);
  EXPECT_EQ(played(r, "ammo full"), 1);
  EXPECT_EQ(played(r, "ammo pickup"), 0);
  EXPECT_TRUE(obj);
  EXPECT_FALSE(r.h.logged("pickup item ammo to add"));
}

TEST(AmmoPickup, a_pooled_pickup_goes_back_to_its_slot_instead_of_being_destroyed) {
  Range r(8, {MultiDimensionalPool{"Test Pooled Ammo", 1, 0, false, {}}});
  r.world.defineTemplate("Test Pooled Ammo", [](eng::World& w) -> eng::GameObject& {
    eng::GameObject& o = w.create("Pooled Ammo");
    // The index tells the pickup that it belongs to a pool, and to which one.
    o.addComponent<AmmoPickup>().objectPoolIndex = 1;
    return o;
  });
  r.weapon->ammo = 10;
  r.h.frames(1);
  eng::GameObject* copy = r.pool->SpawnPooledObj(1, {0, 0.3f, 2}, eng::kIdentity);
  ASSERT_NE(copy, nullptr);
  AmmoPickup& box = *copy->getComponent<AmmoPickup>();
  box.WeaponBehaviorComponent = r.weapon;
  box.ammoToAdd = 5;
  box.PickUpItem();
  r.h.frames(1);
  EXPECT_EQ(r.weapon->ammo, 15);
  // The object must still exist, switched off and back under the pool. Destroying it would leave
  // the pool with a slot it could not use again.
  ASSERT_TRUE(eng::Handle<eng::GameObject>(copy));
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->transform().parent(), &r.pool->transform());
}

TEST(AmmoPickup, ammunition_for_an_unowned_weapon_without_magazine_hands_it_over_and_selects_it) {
  // A bow-like weapon: it carries its arrows in the reserve.
  constexpr int kBow = 11;
  qm::test::WeaponRigFixture rig({kBow});
  WeaponBehavior& bow = *rig.w[kBow];
  bow.weaponNumber = kBow;
  // Without reloading there is no magazine to fill, so the 3 arrows go straight into the empty
  // reserve and stay there.
  bow.doReload = false;
  bow.ammo = 0;
  bow.maxAmmo = 10;
  eng::GameObject& o = rig.world.create("Arrow Quiver");
  AmmoPickup& quiver = o.addComponent<AmmoPickup>();
  quiver.weaponNumber = kBow;
  quiver.ammoToAdd = 3;
  rig.h.frames(1);
  // The rig finishes its opening weapon change first, so that the change seen below comes from the
  // pickup.
  rig.settle();

  quiver.PickUpItem();
  EXPECT_EQ(quiver.WeaponBehaviorComponent.get(), &bow) << "found in the inventory by its weapon number";
  EXPECT_EQ(bow.ammo, 3);
  EXPECT_TRUE(bow.haveWeapon);
  // Ownership and arrows are given at once, but changing weapons takes time, so the current weapon
  // is read half a second later.
  rig.h.seconds(0.5);
  EXPECT_EQ(rig.weapons->currentWeapon, kBow);
}
