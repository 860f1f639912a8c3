/*
 * Runs the sights on a simulated player rig and checks the field of view, look speed, weapon
 * offsets and sounds they produce. A test sets fields on the player, walker or current weapon in
 * place of real input, runs frames and reads the result from the sights, the cameras or the look.
 * Targets such as the next field of view are checked within a few frames, eased values only after
 * a second or more. Loops build a new rig for each case, so no easing carries over from the case
 * before.
 */
#include "game/player/body/Ironsights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "game/level/killcam/ActionCamController.h"
#include "game/menus/UIHandlerV2.h"
#include "game/player/weapons/GunTable.h"
#include "tests/game/player/weapons/WeaponRigFixture.h"

using qm::test::WeaponRigFixture;

namespace {

// The rig with gun 1 drawn, past the level start, look multipliers at 1
// and a weapon camera.
struct SightsRig : WeaponRigFixture {
  eng::Camera* weaponCam = nullptr;
  SightsRig() {
    // A static that outlives the rig, so it is set again for each one.
    UIHandlerV2::sensitivityMultiplier = 1.0f;
    eng::GameObject& wc = world.create("Weapon Camera", &camera->transform());
    weaponCam = &wc.addComponent<eng::Camera>();
    sights->weaponCamera = weaponCam;
    h.frames(1);
    settle();
  }
  // Looks the weapon up on each call, so it follows a SelectWeapon, while a reference kept from
  // before the switch would still mean the old weapon. The current weapon must not be negative,
  // since the cast would turn it into a huge index.
  WeaponBehavior& weapon() { return *w[static_cast<size_t>(weapons->currentWeapon)]; }
  // The three fields stay set until a test changes them.
  void sprintForward() {
    walker->moving = true;
    walker->sprintActive = true;
    walker->inputY = 1.0f;
  }
};

// Without the environment variable the path is relative to the working directory,
// ./content/data/guns.json.
std::string tablePath() {
  const char* root = std::getenv("QM_SOURCE_DIR");
  return std::string(root ? root : ".") + "/content/data/guns.json";
}

}  // namespace

TEST(Ironsights, zooming_eases_the_view_to_the_guns_zoom_field_of_view_for_each_gun_type) {
  const GunLoad load = GunTable::load(tablePath());
  ASSERT_TRUE(load.table) << load.error;
  // The first record of a type in table order stands for the whole type.
  for (const char* type : {GunTypes::Pistol, GunTypes::Rifle, GunTypes::Shot, GunTypes::Sniper}) {
    const GunRecord* gun = nullptr;
    for (const GunRecord& g : load.table->guns)
      if (g.gunType == type) {
        gun = &g;
        break;
      }
    ASSERT_NE(gun, nullptr) << type;
    SightsRig rig;
    // The record goes into the weapon slot its index names before that slot is selected, so the
    // switch and the zoom already work with the table's numbers.
    GunTable::apply(*gun, *rig.w[static_cast<size_t>(gun->index)]);
    rig.weapons->SelectWeapon(gun->index);
    rig.h.seconds(0.5);
    EXPECT_EQ(rig.hub->selectedGunType, type);
    rig.player->zoomed = true;
    rig.h.frames(3);
    EXPECT_FLOAT_EQ(rig.sights->FovSmoothSpeed, 0.09f) << type;
    rig.h.seconds(1.0);
    EXPECT_NEAR(rig.camera->fieldOfView, gun->zoomFOV, 0.05f) << type;
    // The weapon camera ends 20 degrees narrower than the main one: a zoomFOV of 40 expects 40 and
    // 20.
    EXPECT_NEAR(rig.weaponCam->fieldOfView, gun->zoomFOV - 20.0f, 0.1f) << type;
    EXPECT_EQ(rig.weapon().hasScope, std::string(type) == GunTypes::Sniper) << type;
    rig.player->zoomed = false;
    rig.h.seconds(1.5);
    EXPECT_NEAR(rig.camera->fieldOfView, 55.0f, 0.05f) << type;
  }
}

TEST(Ironsights, sprinting_forward_widens_the_view_and_crawling_keeps_it) {
  SightsRig rig;
  rig.sprintForward();
  rig.h.frames(2);
  EXPECT_FLOAT_EQ(rig.sights->nextFov, 85.0f);
  EXPECT_FLOAT_EQ(rig.sights->FovSmoothSpeed, 0.18f);
  rig.h.seconds(1.5);
  EXPECT_NEAR(rig.camera->fieldOfView, 85.0f, 0.1f);

  // The sprint fields are still set, so this shows that being prone wins over sprinting and takes
  // the target from 85 back to 55.
  rig.walker->prone = true;
  rig.walker->proneRisen = false;
  rig.h.seconds(1.5);
  EXPECT_FLOAT_EQ(rig.sights->nextFov, 55.0f);
  EXPECT_NEAR(rig.camera->fieldOfView, 55.0f, 0.1f);
}

TEST(Ironsights, the_zoomed_look_speed_follows_the_weapon_unless_zoom_raises_a_block) {
  struct Case {
    bool block;
    float zoomedSensitivity;
  };
  // Unzoomed the look speed is 4. Zoomed it becomes 4 x 0.5 = 2, but a weapon whose zoom is a
  // block keeps 4.
  for (const Case& c : {Case{false, 2.0f}, Case{true, 4.0f}}) {
    SightsRig rig;
    rig.weapon().zoomSensitivity = 0.5f;
    rig.weapon().zoomIsBlock = c.block;
    // Puts the last shot well before time zero, so no shot counts as recent.
    rig.weapon().shootStartTime = -100.0f;
    rig.h.frames(1);
    EXPECT_FLOAT_EQ(rig.look->sensitivityAmt, 4.0f);
    rig.player->zoomed = true;
    rig.h.frames(2);
    EXPECT_FLOAT_EQ(rig.look->sensitivityAmt, c.zoomedSensitivity) << "block " << c.block;
  }
}

TEST(Ironsights, while_the_kill_camera_runs_neither_view_nor_look_speed_change) {
  SightsRig rig;
  // Differs from the 4 that the sights write in normal play, so any write during the kill camera
  // would show.
  rig.look->sensitivityAmt = 1.25f;
  ActionCamController::actionCamStarted = true;
  rig.sprintForward();
  rig.h.seconds(1.0);
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 55.0f);
  EXPECT_FLOAT_EQ(rig.look->sensitivityAmt, 1.25f);
}

TEST(Ironsights, a_shot_kicks_the_weapon_back_for_a_tenth_of_a_second) {
  SightsRig rig;
  rig.weapon().kickBackAmtUnzoom = -0.025f;
  rig.weapon().shootStartTime = eng::Time::time();
  // Two frames are about 0.033 s after the shot, inside the kick. The 0.1 s added below brings it
  // to about 0.133 s, when the target is back at zero.
  rig.h.frames(2);
  EXPECT_FLOAT_EQ(rig.sights->zPosRecNext, -0.025f);
  EXPECT_LT(rig.sights->zPosRec, 0.0f) << "the offset eases in";
  rig.h.seconds(0.1);
  EXPECT_FLOAT_EQ(rig.sights->zPosRecNext, 0.0f);
}

TEST(Ironsights, standing_still_the_weapon_drifts_on_two_sine_waves_and_moving_stops_it) {
  SightsRig rig;
  rig.weapon().idleSwayAmt = 2.0f;
  rig.h.frames(1);
  // Read after the frame, so it is the same time the sway was computed from. With a sway amount of
  // 2 the drift reaches at most 0.0012 x 2 = 0.0024 either way.
  const float t = eng::Time::time();
  EXPECT_NEAR(rig.sights->idleX, std::sin(1.25f * t) * 0.0012f * 2.0f, 1e-6f);
  EXPECT_NEAR(rig.sights->idleY, std::sin(1.5f * t) * 0.0012f * 2.0f, 1e-6f);
  rig.walker->moving = true;
  rig.h.frames(1);
  EXPECT_FLOAT_EQ(rig.sights->idleX, 0.0f);
  EXPECT_FLOAT_EQ(rig.sights->idleY, 0.0f);
}

TEST(Ironsights, zooming_in_and_out_plays_the_sights_sounds_once_each) {
  SightsRig rig;
  rig.sights->aSource = &rig.body->addComponent<eng::AudioSource>();
  rig.sights->sightsUpSnd = eng::AudioClip("sights up", 0.2f);
  rig.sights->sightsDownSnd = eng::AudioClip("sights down", 0.2f);
  eng::AudioSystem& audio = rig.world.system<eng::AudioSystem>();
  rig.player->zoomed = true;
  // The zoom is held for ten frames, so a sound started on each frame rather than on the change
  // would count ten.
  rig.h.frames(10);
  EXPECT_EQ(audio.timesPlayed("sights up"), 1);
  EXPECT_EQ(audio.timesPlayed("sights down"), 0);
  rig.player->zoomed = false;
  rig.h.frames(10);
  EXPECT_EQ(audio.timesPlayed("sights down"), 1);
}
