/*
 * Checks the weapon rig on top of the player rig, first as built and then in play. The built
 * weapons are compared slot by slot with the gun table, since the gun index is what links a
 * record, a weapon and its camera settings. The second test lets the rig run, switches weapon and
 * looks for the aim assist and the machine gun loop.
 */
#include "content/templates/WeaponRig.h"

#include <gtest/gtest.h>

#include "content/templates/PlayerRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/player/weapons/GunTable.h"
#include "game/player/body/Ironsights.h"
#include "game/player/body/LookAtEnemy.h"
#include "game/player/weapons/MachineGunFire.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/body/SelectTarget.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/player/weapons/WeaponCustomScript.h"
#include "tests/support/SimHarness.h"

namespace {

struct BuiltRig {
  eng::test::SimHarness h;
  eng::GameObject* root = nullptr;
  PlayerWeapons* weapons = nullptr;

  // The scope lasts until the constructor returns, so the rig comes on only after both builders
  // are done. The weapons are looked up while it is still open, hence the argument that includes
  // inactive objects.
  BuiltRig() {
    eng::World::BuildScope scope(h.world());
    root = &content::buildPlayerRig(h.world());
    content::addWeaponRig(h.world(), *root);
    weapons = h.world().findObjectOfType<PlayerWeapons>(true);
  }
};

}  // namespace

TEST(WeaponRig, the_rig_carries_every_gun_of_the_table_in_gun_index_order) {
  BuiltRig rig;
  const GunTable& table = content::gunTable();
  ASSERT_NE(rig.weapons, nullptr);
  // Slots 0 to 20; the last one is the grenade checked by name below.
  ASSERT_EQ(rig.weapons->weaponOrder.size(), 21u);
  for (const GunRecord& gun : table.guns) {
    const WeaponBehavior* w = rig.weapons->weaponAt(gun.index);
    ASSERT_NE(w, nullptr) << gun.index;
    EXPECT_EQ(w->gameObject().name, gun.name);
    EXPECT_EQ(w->damage, gun.damage);
    EXPECT_FLOAT_EQ(w->zoomFOV, gun.zoomFOV);
  }
  for (const MeleeRecord& melee : table.melee) EXPECT_EQ(rig.weapons->weaponAt(melee.index)->gameObject().name, melee.name);
  EXPECT_EQ(rig.weapons->weaponAt(20)->gameObject().name, "Frag Grenade");
  const WeaponCustomScript* cameras = rig.weapons->getComponent<WeaponCustomScript>();
  ASSERT_NE(cameras, nullptr);
  EXPECT_EQ(cameras->weaponCameraSettings[14].gunType, "Sniper_Gun");
  // The camera settings use the gun index too: slot 14 must match record 14 of the table.
  EXPECT_FLOAT_EQ(cameras->weaponCameraSettings[14].orthoCamSize, table.gun(14)->camera.orthoCamSize);
}

TEST(WeaponRig, in_play_the_weapon_follows_the_camera_and_the_assist_and_loop_are_in_place) {
  BuiltRig rig;
  rig.h.seconds(2.5);
  const eng::Camera* cam = eng::Camera::main();
  ASSERT_NE(cam, nullptr);
  // The weapons must sit on the camera itself, give or take rounding, after the rig has run for a
  // while.
  EXPECT_LT(eng::math::distance(rig.weapons->transform().position(), cam->transform().position()), 1e-4f);
  EXPECT_EQ(rig.weapons->currentWeapon, 0) << "the body rig's pistol is owned from the start";
  // Only the pistol is sure to be owned so far, so everything is handed out before slot 2 is
  // selected.
  rig.weapons->GiveAllWeaponsAndAmmo();
  rig.weapons->SelectWeapon(2);
  // Leaves time for the switch; the new weapon is checked after it, not in the frame of the call.
  rig.h.seconds(0.5);
  EXPECT_EQ(rig.weapons->currentWeapon, 2);
  EXPECT_TRUE(rig.weapons->weaponAt(2)->gameObject().activeInHierarchy());
  EXPECT_NE(MachineGunFire::instance.get(), nullptr);
  // The search starts at the camera and goes up, so the components may sit on the camera or on a
  // parent.
  EXPECT_NE(cam->gameObject().getComponentInParent<SelectTarget>(), nullptr);
  EXPECT_NE(cam->gameObject().getComponentInParent<LookAtEnemy>(), nullptr);
}
