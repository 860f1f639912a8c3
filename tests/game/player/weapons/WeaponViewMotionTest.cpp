/*
 * Checks how firing and posture move the view and the weapon model: kick, spray, view climb,
 * backstab roll and idle inspect. Motion adds the component to the range's weapon, and most tests
 * call its methods directly after setting fields on the weapon, player or walker. Kick and spray
 * are random, so those tests sample many shots and compare the extremes with the expected bounds.
 * The kick is read from the weapon's kickRotation, the climb from the mouse look.
 */
#include "game/player/weapons/WeaponViewMotion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "tests/game/player/weapons/FiringRangeFixture.h"

using range_test::Range;

namespace {

struct Motion : Range {
  WeaponViewMotion* motion = nullptr;
  Motion() {
    building.emplace(world);
    motion = &weapon->gameObject().addComponent<WeaponViewMotion>();
    building.reset();
    h.frames(1);
  }

  /// The upward kick of one shot, degrees, read from the kick rotation.
  float kickUp() {
    // Levels the camera first, because each kick moves it and the next reading would otherwise
    // start from the raised view.
    camera->transform().setLocalRotation(eng::kIdentity);
    motion->WeaponKick();
    // Euler angles run from 0 to 360 and looking up is a negative pitch, so 340 becomes -20 and is
    // returned as an upward kick of 20.
    float pitch = eng::math::eulerAngles(weapon->kickRotation).x;
    if (pitch > 180.0f) pitch -= 360.0f;
    return -pitch;
  }

  /// The smallest and largest upward kick over many shots.
  std::pair<float, float> kickRange(int shots = 300) {
    // The start values lie far outside any real kick, so the first shot replaces both.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < shots; ++i) {
      const float up = kickUp();
      lo = std::min(lo, up);
      hi = std::max(hi, up);
    }
    return {lo, hi};
  }
};

float signedPitch(const eng::Transform& t) {
  float pitch = t.localEulerAngles().x;
  return pitch > 180.0f ? pitch - 360.0f : pitch;
}

}  // namespace

TEST(WeaponViewMotion, standing_still_unzoomed_a_kick_of_7_aims_18_375_to_24_5_degrees_higher_and_moves_a_tenth) {
  Motion m;
  m.weapon->kickUp = 7.0f;
  const auto [lo, hi] = m.kickRange();
  // The bounds are 7 x 2.625 and 7 x 3.5. The two checks after them make sure the samples come
  // close to both ends, so a constant kick in the middle would fail.
  EXPECT_GE(lo, 18.375f - 1e-3f);
  EXPECT_LE(hi, 24.5f + 1e-3f);
  EXPECT_LT(lo, 19.0f);
  EXPECT_GT(hi, 24.0f);

  const float up = m.kickUp();
  // One kick turns the levelled camera a tenth of the way: a kick of 20 degrees leaves it about 2
  // degrees up.
  EXPECT_NEAR(-signedPitch(m.camera->transform()), up * 0.1f, 0.05f) << "0.1 of the way per shot";
}

TEST(WeaponViewMotion, zoomed_the_kick_is_10_5_to_14_and_crouched_and_moving_it_grows_2_75_times) {
  {
    Motion zoomed;
    zoomed.player->zoomed = true;
    const auto [lo, hi] = zoomed.kickRange();
    EXPECT_GE(lo, 10.5f - 1e-3f);
    EXPECT_LE(hi, 14.0f + 1e-3f);
    EXPECT_GT(hi, 13.5f);
  }
  Motion crouched;
  crouched.walker->crouched = true;
  crouched.walker->inputY = 1.0f;
  const auto [lo, hi] = crouched.kickRange();
  // 1.5 x 7 x 2.75 = 28.875 and 2 x 7 x 2.75 = 38.5: the zoomed range of 10.5 to 14, multiplied by
  // 2.75.
  EXPECT_GE(lo, 1.5f * 7.0f * 2.75f - 1e-3f);
  EXPECT_LE(hi, 2.0f * 7.0f * 2.75f + 1e-3f);
  EXPECT_GT(hi, 37.0f);
}

TEST(WeaponViewMotion, without_the_upward_kick_a_shot_only_turns_sideways) {
  Motion m;
  WeaponBehavior::useKickUp = false;
  // The second value is the largest upward kick, so none of the 20 shots may raise the view.
  EXPECT_FLOAT_EQ(m.kickRange(20).second, 0.0f);
}

TEST(WeaponViewMotion, recoil_growth_raises_the_shots_past_the_threshold_to_1_2_over_the_increase) {
  // The base is the shots past the threshold plus one, 6 - 4 + 1 = 3, and the exponent is 1.2 / 2
  // = 0.6, giving about 1.93.
  EXPECT_FLOAT_EQ(WeaponViewMotion::recoilGrowth(6, 4, 2.0f), std::pow(3.0f, 0.6f));
  EXPECT_FLOAT_EQ(WeaponViewMotion::recoilGrowth(5, 4, 1.75f), std::pow(2.0f, 1.2f / 1.75f));

  // The spray of the sixth shot of a string spreads as far as 3^0.6 x the
  // spread and no farther (the other reading, 3^1.2 / 2, stops at 1.87).
  Motion m;
  m.weapon->shotSpread = 0.1f;
  m.weapon->useRecoilIncrease = true;
  m.weapon->shotsBeforeRecoil = 4;
  m.weapon->aimDirRecoilIncrease = 2.0f;
  m.weapon->bulletsJustFired = 6;
  float widest = 0.0f;
  // The widest spray must land between about 0.187 and 0.193, a narrow band near the limit, so it
  // takes many samples to reach it.
  for (int i = 0; i < 2000; ++i) {
    const eng::Vec3 dir = m.motion->SprayDirection();
    EXPECT_FLOAT_EQ(dir.z, 1.0f);
    widest = std::max({widest, std::fabs(dir.x), std::fabs(dir.y)});
  }
  EXPECT_LE(widest, 0.1f * std::pow(3.0f, 0.6f) + 1e-5f);
  EXPECT_GT(widest, 0.1f * std::pow(3.0f, 1.2f) / 2.0f);

  // Four shots do not pass the threshold of 4, so the growth is replaced by a flat 1.2: 0.1 x 1.2
  // = 0.12.
  m.weapon->bulletsJustFired = 4;
  widest = 0.0f;
  for (int i = 0; i < 500; ++i) widest = std::max(widest, std::fabs(m.motion->SprayDirection().x));
  EXPECT_LE(widest, 0.12f + 1e-5f) << "1.2 before the threshold";
}

TEST(WeaponViewMotion, the_view_climb_scales_the_whole_increment_the_rightward_drift_included) {
  // Builds a fresh range per case and zeroes the recoil, so the returned pair is the climb of
  // exactly one shot.
  auto climbOf = [](bool increase, bool prone) {
    Motion m;
    WeaponBehavior& w = *m.weapon;
    w.kickSide = 0.0f;  // no sideways kick: recoilX is the drift alone
    w.useViewClimb = true;
    w.useRecoilIncrease = increase;
    w.bulletsJustFired = 6;
    w.shotsBeforeRecoil = 4;
    w.viewKickIncrease = 1.75f;
    m.walker->prone = prone;
    m.look->recoilX = 0.0f;
    m.look->recoilY = 0.0f;
    m.motion->WeaponKick();
    return std::pair<float, float>{m.look->recoilX, m.look->recoilY};
  };
  const float growth = std::pow(3.0f, 1.2f / 1.75f);
  const auto [x, y] = climbOf(true, false);
  // The growth is about 2.12, so the drift is 0.75 x 2.12 x 0.5, roughly 0.80. Prone replaces the
  // growth with 0.5, giving 0.1875.
  EXPECT_NEAR(x, 0.75f * growth * 0.5f, 1e-5f);
  EXPECT_GE(y, 18.375f * 0.125f * growth / 6.0f - 1e-4f);
  EXPECT_LE(y, 24.5f * 0.125f * growth / 6.0f + 1e-4f);
  EXPECT_NEAR(climbOf(true, true).first, 0.75f * 0.5f * 0.5f, 1e-5f) << "0.5 while prone";
  EXPECT_NEAR(climbOf(false, false).first, 0.75f, 1e-5f) << "no growth without the recoil increase";
}

TEST(WeaponViewMotion, the_model_rolls_to_the_backstab_pose_through_the_muzzle_and_never_without_a_pivot) {
  auto rollAfter = [](bool withMuzzle) {
    Motion m;
    eng::GameObject& model = m.world.create("Pistol Model", &m.weapon->transform());
    m.weapon->weaponMesh = &model;
    // Without a muzzle the model has no point to turn about, so the roll must stay at 0 even
    // though canBackstab is set.
    if (withMuzzle) {
      eng::GameObject& muzzle = m.world.create("Muzzle", &model.transform());
      muzzle.transform().setLocalPosition({0, 0.05f, 0.3f});
      m.weapon->muzzleFlash = &muzzle;
    }
    m.player->canBackstab = true;
    m.h.seconds(1.0);
    float roll = model.transform().localEulerAngles().z;
    return roll > 180.0f ? roll - 360.0f : roll;
  };
  EXPECT_NEAR(rollAfter(true), 30.0f, 0.5f);
  EXPECT_FLOAT_EQ(rollAfter(false), 0.0f);
}

TEST(WeaponViewMotion, the_idle_inspect_starts_while_the_weapon_rests_and_stops_while_it_fires) {
  Motion m;
  m.motion->GunView();
  EXPECT_TRUE(m.h.logged("Yes Am In Still Position"));
  EXPECT_TRUE(m.weapon->isgunViewAnimPlaying);
  // Firing is set while the inspect is already playing, so the second call has to stop it rather
  // than merely not start it.
  m.weapon->isFiriring = true;
  m.motion->GunView();
  EXPECT_TRUE(m.h.logged("Am Playing Animation"));
  EXPECT_FALSE(m.weapon->isgunViewAnimPlaying);
}
