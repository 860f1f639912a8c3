// The boss-mode gun station: auto fire by what the aim rests on, the
// magazine and the reload, bullet holes, the scope states and a rig that
// goes with the player's death.

#include "game/boss/player/PlayerWapon.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/player/Health.h"
#include "game/boss/player/ZoomIn_out.h"
#include "tests/game/boss/player/BossGunFixture.h"

using qm::test::BossGunFixture;

namespace {

// Runs the gun station against a target box and checks its firing, magazine, bullet holes, scope
// and behaviour without a camera. Each test builds a BossGunFixture, runs a frame so that the
// station starts, then presses buttons or retags and moves the target before running more frames.
// Auto fire follows the tag of whatever the aim meets, while the fire button spends bullets
// whether or not the shot hits. The stored auto-fire choice and the organizer's and scope's static
// flags live outside the fixture.
TEST(PlayerWapon, auto_fire_starts_off_without_a_stored_choice_and_follows_the_stored_one) {
  {
    BossGunFixture f;
    f.h.frames(1);
    EXPECT_FALSE(f.gun->AutoFire);
    EXPECT_EQ(eng::Prefs::getString("AutoShootStatus"), "Disabled");
  }
  BossGunFixture f;
  // Must be stored before the first frame, since the station reads the choice when it starts.
  eng::Prefs::setString("AutoShootStatus", "Enabled");
  f.h.frames(1);
  EXPECT_TRUE(f.gun->AutoFire);
  EXPECT_FALSE(f.fireButton2.activeSelf());
  EXPECT_TRUE(f.assist.enabled()) << "the aim assist always starts on";
}

TEST(PlayerWapon, auto_fire_on_an_enemy_fires_the_launcher_and_a_miss_stops_it_at_once) {
  BossGunFixture f;
  f.h.frames(1);
  f.gun->AutoFireOn();
  f.h.frames(1);
  EXPECT_TRUE(f.gun->GunFireAnimation);
  EXPECT_TRUE(f.launcher.Isfiring);
  EXPECT_TRUE(f.fireEffect.activeSelf());
  // The box is centred at z = 20 and 1 deep, so its near face is at 19.5.
  EXPECT_NEAR(f.attack.transform().position().z, 19.5f, 1e-3f) << "the attack point moves to the hit";
  f.aimAtNothing();
  f.h.frames(1);
  EXPECT_FALSE(f.gun->GunFireAnimation);
  EXPECT_FALSE(f.launcher.Isfiring);
  EXPECT_FALSE(f.fireEffect.activeSelf());
}

TEST(PlayerWapon, auto_fire_keeps_going_one_second_after_the_aim_leaves_for_another_object) {
  BossGunFixture f;
  f.h.frames(1);
  f.gun->AutoFireOn();
  f.h.frames(1);
  // A new tag keeps the box in the aim, so this takes the delayed stop. Moving the box away would
  // be a miss and stop the gun at once.
  f.target.tag = "Wall";
  const float left = eng::Time::time();
  f.h.seconds(0.9);
  EXPECT_TRUE(f.gun->GunFireAnimation) << "still firing while the aim rests on the wall";
  // The stop was set when the aim left, not pushed back by every later frame.
  f.h.seconds(0.2);
  EXPECT_FALSE(f.gun->GunFireAnimation);
  EXPECT_LT(eng::Time::time() - left, 1.2f);
  f.target.tag = "Enemy";
  f.h.frames(1);
  EXPECT_TRUE(f.gun->GunFireAnimation);
  f.target.tag = "Wall";
  // Ten frames are about 0.17 s, so the one-second stop is still pending when the enemy tag
  // returns. The 1.5 s that follow run past the moment it was due.
  f.h.frames(10);
  f.target.tag = "Enemy";  // back on an enemy: the pending stop is dropped
  f.h.seconds(1.5);
  EXPECT_TRUE(f.gun->GunFireAnimation);
}

TEST(PlayerWapon, auto_fire_on_a_metal_target_fires_and_leaves_a_spark_for_one_frame) {
  BossGunFixture f;
  f.h.frames(1);
  f.gun->AutoFireOn();
  // Retagged before any frame runs with auto fire on, so metal alone has to start the gun.
  f.target.tag = "Tank";
  f.h.frames(1);
  EXPECT_TRUE(f.gun->GunFireAnimation);
  f.h.frames(1);
  EXPECT_EQ(f.count("Metal Spark"), 0) << "each spark goes at the end of its frame";
  f.target.tag = "Heli5";
  // Longer than the one-second delay after which a tag that is no target would have stopped the
  // gun.
  f.h.seconds(2.0);
  EXPECT_TRUE(f.gun->GunFireAnimation) << "metal keeps the gun firing";
  EXPECT_TRUE(PlayerWapon::isMetalTag("Star Jeep"));
  EXPECT_FALSE(PlayerWapon::isMetalTag("Enemy"));
}

TEST(PlayerWapon, the_fire_button_empties_the_magazine_a_bullet_a_frame_and_the_reload_needs_a_new_press) {
  BossGunFixture f(5);
  f.h.frames(1);
  f.gun->ButtonPress("Bullet");
  // Four frames take the magazine from 5 to 1. The fifth empties it and, in that same frame, stops
  // the shooting and hides both buttons.
  f.h.frames(4);
  EXPECT_EQ(f.gun->bulletsLeft, 1);
  f.h.frames(1);
  EXPECT_EQ(f.gun->bulletsLeft, 0);
  EXPECT_FALSE(f.gun->allowShootingBullets);
  EXPECT_FALSE(f.fireButton.activeSelf());
  EXPECT_FALSE(f.fireButton2.activeSelf());
  f.h.frames(1);
  EXPECT_EQ(f.gun->bulletsLeft, 5) << "the reload finishes at the next pass of delayed calls";
  EXPECT_TRUE(f.fireButton.activeSelf());
  EXPECT_TRUE(f.fireButton2.activeSelf());
  // Enough frames to empty the new magazine if the old press still counted.
  f.h.frames(5);
  EXPECT_EQ(f.gun->bulletsLeft, 5) << "firing resumes only with a new press";
  f.gun->ButtonPress("Bullet");
  f.h.frames(2);
  EXPECT_EQ(f.gun->bulletsLeft, 3);
  f.gun->ButtonPress("BulletStop");
  f.h.frames(2);
  EXPECT_EQ(f.gun->bulletsLeft, 3);
  f.gun->ButtonPress("Other");
  f.h.frames(1);
  EXPECT_FALSE(f.gun->allowShootingBullets);
}

TEST(PlayerWapon, the_reload_button_refills_the_magazine) {
  BossGunFixture f(5);
  f.h.frames(1);
  f.gun->ButtonPress("Bullet");
  f.h.frames(2);
  f.gun->ReloadButton("Reload");
  EXPECT_FALSE(f.gun->allowShootingBullets);
  // The button stops the shooting at once, but the refill arrives by a delayed call, so frames
  // must pass before the count is checked.
  f.h.frames(2);
  EXPECT_EQ(f.gun->bulletsLeft, 5);
}

TEST(PlayerWapon, the_twenty_first_shot_reuses_one_of_the_first_ten_holes) {
  BossGunFixture f(100);
  f.h.frames(1);
  f.gun->ButtonPress("Bullet");
  f.h.frames(20);
  ASSERT_EQ(f.gun->bulletHoleObj.size(), 20u);
  EXPECT_EQ(f.count("Bullet Hole"), 20);
  // Holes so far lie near z = 19.5, and a shot now lands near 29.5, so a z above 29 picks out the
  // reused hole. Any index below 10 passes, so the test does not depend on which one is chosen.
  f.target.transform().setPosition({0, 0, 30});
  f.h.frames(1);
  EXPECT_EQ(f.count("Bullet Hole"), 20);
  int moved = 0;
  for (size_t i = 0; i < f.gun->bulletHoleObj.size(); ++i)
    if (f.gun->bulletHoleObj[i]->transform().position().z > 29.0f) {
      ++moved;
      EXPECT_LT(i, 10u);
    }
  EXPECT_EQ(moved, 1);
}

TEST(PlayerWapon, a_shot_into_empty_space_leaves_no_hole) {
  BossGunFixture f;
  f.h.frames(1);
  f.aimAtNothing();
  f.gun->ButtonPress("Bullet");
  f.h.frames(3);
  // Shots that meet nothing still cost bullets: 30 - 3 = 27.
  EXPECT_EQ(f.gun->bulletsLeft, 27);
  EXPECT_TRUE(f.gun->bulletHoleObj.empty()) << "the last hit point is not this frame's";
}

TEST(PlayerWapon, no_shot_leaves_once_the_level_is_over) {
  BossGunFixture f;
  f.h.frames(1);
  BossModeOrganizer::bossModeStopped = true;
  f.gun->ButtonPress("Bullet");
  f.h.frames(3);
  EXPECT_EQ(f.gun->bulletsLeft, 30);
  f.gun->GunAnimationPlay();
  EXPECT_FALSE(f.gun->GunFireAnimation);
}

TEST(PlayerWapon, the_scope_sets_the_look_sensitivity_by_the_zoom) {
  struct Case {
    bool scope;
    float zoom;
    float sensitivity;
  };
  // 31 and 32 lie on either side of the sensitivity step. The last row sets 31 without the scope,
  // and the slider then changes neither the sensitivity nor the field of view.
  for (const Case& c : {Case{true, 31, 0.3f}, Case{true, 32, 0.6f}, Case{false, 31, 0.98f}}) {
    BossGunFixture f;
    ZoomIn_out& zoom = f.cameraObject.addComponent<ZoomIn_out>();
    f.h.frames(1);
    zoom.sliderZoom(c.zoom);
    if (c.scope) f.gun->AimButton("Aim");
    f.h.frames(2);
    EXPECT_FLOAT_EQ(f.look.sensitivityAmt, c.sensitivity) << c.zoom;
    EXPECT_EQ(f.camera.fieldOfView, c.scope ? c.zoom : 60.0f) << c.zoom;
    EXPECT_EQ(PlayerWapon::FOV, c.scope);
  }
}

TEST(PlayerWapon, the_look_and_the_aim_assist_going_with_the_player_leave_the_gun_working) {
  BossGunFixture f;
  f.rig.addComponent<Health>();
  f.h.frames(1);
  f.gun->AutoFireOn();
  // The camera object is a child of the rig and carries the look and the assist, so all of them go
  // together. The station is a root object and stays, with links that now read as empty.
  f.rig.world().destroy(&f.rig);  // the death takes the health's object and the camera under it
  f.h.frames(3);
  EXPECT_FALSE(f.gun->mycamera);
  EXPECT_FALSE(f.gun->fpsCam);
  EXPECT_FALSE(f.gun->GunFireAnimation) << "no camera, no aim";
  f.gun->ButtonPress("Bullet");
  f.h.frames(2);
  // Two frames of button fire still cost two bullets, but without a camera there is no hit to mark
  // with a hole.
  EXPECT_EQ(f.gun->bulletsLeft, 28);
  EXPECT_TRUE(f.gun->bulletHoleObj.empty());
}

}  // namespace
