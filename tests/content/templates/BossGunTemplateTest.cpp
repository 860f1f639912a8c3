// The boss-mode player station as the boss scene builds it: the machine gun
// fires pooled rounds at what the aim rests on, the fire buttons of the touch
// kit drive the magazine, and the rocket launcher locks and fires missiles.

#include "content/templates/BossGunTemplate.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "game/boss/enemies/HeliTargets.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/player/CameraShakerBossMode.h"
#include "game/boss/player/Health.h"
#include "game/boss/player/PlayerWapon.h"
#include "game/boss/weapons/TankDamageManager.h"
#include "game/boss/weapons/TankWeaponLauncher.h"
#include "game/boss/weapons/WeaponSystem.h"
#include "tests/support/SimHarness.h"

namespace {

namespace ows = OstrevaneWeaponSystemTank;

// Members are built in the order they are declared: the harness first, then the reference to its
// world, then the enemy and its damage manager. The constructor body relies on all of them, so
// keep that order when adding a field.
struct Post {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  eng::GameObject* rig = nullptr;
  eng::GameObject& enemy = w.create("Jeep");
  ows::TankDamageManager& enemyHealth = enemy.addComponent<ows::TankDamageManager>();

  // The preference is written before anything is instantiated, so the rig starts up with it in
  // place. Both values are written out, so a post does not depend on the setting an earlier one
  // left.
  explicit Post(bool autoFire) {
    eng::Prefs::setString("AutoShootStatus", autoFire ? "Enabled" : "Disabled");
    content::defineBossGunTemplates(w);
    w.instantiate(content::kBossWeaponSystem);
    rig = w.instantiate(content::kBossPlayerRig, {0, 0, 0}, eng::kIdentity);
    enemy.tag = "Enemy";
    // With sides of 3, the box spans y 0.1 to 3.1 and its near face lies at z 38.5, straight ahead
    // of the unrotated rig at the origin.
    enemy.transform().setPosition({0, 1.6f, 40});
    enemy.addComponent<eng::BoxCollider>().setSize({3, 3, 3});
    // Far more than the tests take away, so the enemy outlives them and damage can be read as the
    // drop from this number.
    enemyHealth.HP = 100000;
    h.frames(1);
  }
  PlayerWapon& gun() { return *rig->getComponent<PlayerWapon>(); }
};

TEST(BossGunTemplate, with_auto_fire_the_machine_gun_fires_pooled_rounds_at_the_enemy_in_the_aim) {
  Post p(true);
  ASSERT_NE(p.rig, nullptr);
  EXPECT_TRUE(ows::WeaponSystem::Pool);
  p.h.seconds(2.0);
  EXPECT_TRUE(p.gun().GunFireAnimation);
  // More than 100 points must be gone after two seconds, so a single stray hit of 20 would not
  // pass.
  EXPECT_LT(p.enemyHealth.HP, 100000 - 5 * 20) << "rounds reach the enemy";
  EXPECT_EQ(p.gun().bulletsLeft, p.gun().magazineSize) << "auto fire is the launcher's; the magazine is the button's";
  // At this height the box spans y 48.5 to 51.5, well above a level aim, so the gun has nothing in
  // front of it and must drop its firing animation within two frames.
  p.enemy.transform().setPosition({0, 50, 40});
  p.h.frames(2);
  EXPECT_FALSE(p.gun().GunFireAnimation);
}

TEST(BossGunTemplate, a_barrels_blast_shakes_the_camera_mount_and_a_shot_the_camera_each_back_to_rest) {
  Post p(false);
  eng::Transform* mount = p.rig->transform().find("Camera Mount");
  ASSERT_NE(mount, nullptr);
  eng::Transform* camera = mount->find("Boss Camera");
  ASSERT_NE(camera, nullptr);
  // Copies taken before any shake; the later checks compare with them exactly, so a shake that
  // ends slightly off its start fails.
  const eng::Vec3 mountRest = mount->localPosition(), cameraRest = camera->localPosition();
  CameraShakerBossMode* shot = camera->gameObject().getComponent<CameraShakerBossMode>();
  ASSERT_NE(shot, nullptr);
  // The barrel is given no reference to the rig: its shake has to reach the mount without any
  // wiring by the test.
  BarelExplosed& barrel = p.w.create("Barrel").addComponent<BarelExplosed>();
  p.h.frames(1);
  barrel.Death();
  p.h.frames(2);
  EXPECT_NE(mount->localPosition(), mountRest) << "the barrel's shake moves the mount";
  EXPECT_EQ(camera->localPosition(), cameraRest) << "and leaves the camera on it alone";
  // The first shake has to be over before the second starts, otherwise the mount could not be
  // expected at rest while the camera moves.
  p.h.seconds(1.5);
  EXPECT_EQ(mount->localPosition(), mountRest);
  shot->shakecamera();
  p.h.frames(2);
  EXPECT_NE(camera->localPosition(), cameraRest);
  EXPECT_EQ(mount->localPosition(), mountRest);
  p.h.seconds(1.5);
  EXPECT_EQ(camera->localPosition(), cameraRest);
}

TEST(BossGunTemplate, the_fire_button_of_the_touch_kit_drains_and_reloads_the_magazine) {
  Post p(false);
  eng::TouchControls& kit = eng::TouchControls::current();
  kit.press("Firebullet");
  p.h.frames(10);
  EXPECT_TRUE(p.gun().GunFire->FireBtnDown) << "the button also holds the launcher's trigger";
  // A bullet a frame while held (the press lands in the frame after the script's).
  const int left = p.gun().bulletsLeft;
  // Ten frames at one bullet each, with one either way for the frame in which the press lands: 9
  // to 11 rounds gone.
  EXPECT_NEAR(left, p.gun().magazineSize - 10, 1);
  EXPECT_FALSE(p.gun().bulletHoleObj.empty()) << "holes on the enemy";
  kit.release("Firebullet");
  p.h.frames(3);
  // The release may also land a frame late, so up to two more rounds may leave before the gun
  // stops.
  EXPECT_NEAR(p.gun().bulletsLeft, left - 1, 1);
  const int stopped = p.gun().bulletsLeft;
  p.h.frames(5);
  EXPECT_EQ(p.gun().bulletsLeft, stopped) << "the release stops the gun";
  EXPECT_FALSE(p.gun().GunFire->FireBtnDown);
  EXPECT_LT(p.enemyHealth.HP, 100000) << "the held button's rounds reach the enemy";
  kit.press("Firebullet");
  // About 11 rounds are already spent, so the magazine runs dry with some 13 frames to spare. The
  // button is never released here, so the full count shows that holding it on does not start
  // another burst.
  p.h.frames(p.gun().magazineSize + 2);
  EXPECT_EQ(p.gun().bulletsLeft, p.gun().magazineSize) << "emptied, reloaded, and waiting for a new press";
}

TEST(BossGunTemplate, the_rocket_launcher_locks_the_enemy_and_its_missile_blasts_it) {
  // Auto fire is off and the bullet button is not touched, so the loss of health measured below
  // comes from the missile.
  Post p(false);
  auto* rockets = p.gun().RPGLauncher.get();
  ASSERT_NE(rockets, nullptr);
  p.h.seconds(2.5);
  // The lock is there before the button is pressed; time alone brings it about.
  EXPECT_EQ(rockets->target.get(), &p.enemy);
  const int before = p.enemyHealth.HP;
  eng::TouchControls::current().press("RocketFire");
  p.h.frames(2);
  eng::TouchControls::current().release("RocketFire");
  p.h.seconds(1.0);
  EXPECT_LE(p.enemyHealth.HP, before - 100);
  // One press held for two frames costs exactly one missile.
  EXPECT_EQ(rockets->Ammo, rockets->AmmoMax - 1);
}

TEST(BossGunTemplate, the_player_health_takes_the_hurts_and_dies_alone) {
  Post p(true);
  Health* health = p.rig->getComponentInChildren<Health>();
  ASSERT_NE(health, nullptr);
  // The 200 hits add up to 2000 points with no frame in between. The pointer must not be used
  // after the frames that follow, since the component is gone by then.
  for (int i = 0; i < 200; ++i) health->Applydamage(10.0f);
  p.h.frames(2);
  EXPECT_EQ(p.rig->getComponentInChildren<Health>(), nullptr);
  EXPECT_NE(p.rig->getComponent<PlayerWapon>(), nullptr) << "the gun station stays";
  p.h.seconds(0.5);
  EXPECT_TRUE(p.gun().GunFireAnimation);
}

}  // namespace
