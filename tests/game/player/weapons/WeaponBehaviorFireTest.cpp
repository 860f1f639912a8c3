#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSettings.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "tests/game/player/weapons/WeaponBehaviorFixture.h"

using firing_test::Gun;

namespace {

struct ClockCase {
  float fireRate;
  float timeScale;
};

class FireClock : public ::testing::TestWithParam<ClockCase> {};

// Held for 10 s of frames, a gun fires once per fireRate of game time,
// whichever clock paces it: the audio clock (faster than 0.3 s) or the game
// clock, at full speed and in slow motion.
TEST_P(FireClock, held_trigger_fires_once_per_fire_rate_of_game_time) {
  const ClockCase c = GetParam();
  Gun g([&](WeaponBehavior& w) { w.fireRate = c.fireRate; });
  g.draw();
  eng::Time::setTimeScale(c.timeScale);
  const int before = g.gun->bulletsLeft;
  const double gameStart = eng::Time::timeAsDouble();
  g.touch().press("Fire");
  g.run(10.0);
  const double gameSeconds = eng::Time::timeAsDouble() - gameStart;
  const double expected = gameSeconds / c.fireRate;
  const int shots = g.shotsFired(before);
  EXPECT_NEAR(shots, expected, std::max(2.0, expected * 0.05))
      << "rate " << c.fireRate << " at time scale " << c.timeScale;
  EXPECT_GT(shots, 0);
}

INSTANTIATE_TEST_SUITE_P(RatesAndScales, FireClock,
                         ::testing::Values(ClockCase{0.097f, 1.0f}, ClockCase{0.2f, 1.0f}, ClockCase{0.4f, 1.0f},
                                           ClockCase{0.6f, 1.0f}, ClockCase{0.097f, 0.5f}, ClockCase{0.2f, 0.5f},
                                           ClockCase{0.4f, 0.5f}, ClockCase{0.6f, 0.5f}));

// The shot sound of a gun faster than 0.5 s is scheduled at full speed; in
// slow motion, or for a slower gun, it plays at once on the shot source.
TEST(FireSound, scheduled_below_half_a_second_at_full_speed_else_played_at_once) {
  struct Case {
    float fireRate;
    float timeScale;
    bool scheduled;
  };
  for (const Case c : {Case{0.097f, 1.0f, true}, Case{0.4f, 1.0f, true}, Case{0.6f, 1.0f, false},
                       Case{0.097f, 0.5f, false}, Case{0.4f, 0.5f, false}}) {
    eng::Trace::clear();
    Gun g([&](WeaponBehavior& w) { w.fireRate = c.fireRate; });
    g.draw();
    eng::Time::setTimeScale(c.timeScale);
    const int before = g.gun->bulletsLeft;
    const int playedBefore = g.audio().timesPlayed("bang");
    g.touch().press("Fire");
    g.run(3.0);
    const int shots = g.shotsFired(before);
    ASSERT_GT(shots, 1);
    const int scheduled = static_cast<int>(firing_test::scheduledShots().size());
    const int played = g.audio().timesPlayed("bang") - playedBefore;
    if (c.scheduled) {
      EXPECT_EQ(scheduled, shots) << "rate " << c.fireRate;
    } else {
      EXPECT_EQ(scheduled, 0) << "rate " << c.fireRate << " scale " << c.timeScale;
      EXPECT_EQ(played, shots) << "rate " << c.fireRate << " scale " << c.timeScale;
    }
  }
}

// Game clock and audio clock drift apart once the time scale has been above
// or below 1. A gun paced on the game clock (0.3..0.5 s) still schedules its
// shot sound on the audio clock, at the moment of the shot, not at the game
// clock's reading.
TEST(FireSound, game_clock_gun_schedules_its_sound_on_the_audio_clock) {
  for (const float rate : {0.3f, 0.4f, 0.49f}) {
    eng::Trace::clear();
    Gun g([&](WeaponBehavior& w) { w.fireRate = rate; });
    g.draw();
    eng::Time::setTimeScale(2.0f);  // game time runs ahead of the audio clock
    g.run(3.0);
    eng::Time::setTimeScale(1.0f);
    ASSERT_GT(eng::Time::timeAsDouble() - eng::AudioSettings::dspTime(), 2.0);
    g.touch().press("Fire");
    g.run(2.0);
    const auto shots = firing_test::scheduledShots();
    ASSERT_GE(shots.size(), 3u) << rate;
    for (const auto& s : shots) {
      EXPECT_GE(s.at, s.frame - 0.11) << rate;
      EXPECT_LE(s.at, s.frame + rate) << rate;
    }
    // Consecutive sounds are one fire rate apart on the audio clock.
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i].at - shots[i - 1].at, rate, 0.02) << rate;
  }
}

TEST(FireModes, burst_gives_its_shots_per_press_and_waits_for_a_release) {
  Gun g([](WeaponBehavior& w) {
    w.burstFire = true;
    w.burstShots = 3;
    w.fireRate = 0.097f;
  });
  g.draw();
  const int before = g.gun->bulletsLeft;
  g.touch().press("Fire");
  g.run(2.0);
  EXPECT_EQ(g.shotsFired(before), 3);
  g.touch().release("Fire");
  g.run(0.2);
  g.touch().press("Fire");
  g.run(2.0);
  EXPECT_EQ(g.shotsFired(before), 6);
}

TEST(FireModes, semi_auto_needs_a_release_between_shots) {
  Gun g([](WeaponBehavior& w) {
    w.semiAuto = true;
    w.fireRate = 0.2f;
  });
  g.draw();
  const int before = g.gun->bulletsLeft;
  g.touch().press("Fire");
  g.run(2.0);
  EXPECT_EQ(g.shotsFired(before), 1);
  g.touch().release("Fire");
  g.run(0.3);
  g.touch().press("Fire");
  g.run(0.1);
  EXPECT_EQ(g.shotsFired(before), 2);
  // A press sooner than 0.8 x fireRate after the shot is lost.
  g.touch().release("Fire");
  g.run(1.0 / 60.0);
  g.touch().press("Fire");
  g.run(0.5);
  EXPECT_EQ(g.shotsFired(before), 2);
}

TEST(FireModes, mode_switch_steps_single_burst_automatic_with_a_click) {
  Gun g([](WeaponBehavior& w) {
    w.fireModeSelectable = true;
    w.burstAndAuto = true;
    w.semiAuto = true;
  });
  g.draw();
  const int clicks = g.audio().timesPlayed("click");
  auto press = [&] {
    g.touch().tap("Fire Mode");
    g.run(0.1);
  };
  press();
  EXPECT_TRUE(!g.gun->semiAuto && g.gun->burstFire);
  press();
  EXPECT_TRUE(!g.gun->semiAuto && !g.gun->burstFire);
  press();
  EXPECT_TRUE(g.gun->semiAuto && !g.gun->burstFire);
  EXPECT_EQ(g.audio().timesPlayed("click") - clicks, 3);
}

// Every pellet of a shotgun casts the same camera ray, and the shot reports
// each to the hit resolution.
TEST(Shot, pellets_resolve_the_camera_ray_once_each) {
  Gun g([](WeaponBehavior& w) {
    w.projectileCount = 8;
    w.range = 20.0f;
    w.semiAuto = true;
    w.fireRate = 0.6f;
    w.damage = 7;
  });
  firing_test::SoldierDouble& near = g.soldier(10.0f);
  g.draw();
  g.touch().press("Fire");
  g.run(0.2);
  EXPECT_EQ(near.hits.size(), 8u);
  for (float d : near.hits) EXPECT_FLOAT_EQ(d, 7.0f);
}

TEST(Shot, a_soldier_beyond_range_is_not_hit) {
  Gun far([](WeaponBehavior& w) {
    w.range = 20.0f;
    w.fireRate = 0.6f;
  });
  firing_test::SoldierDouble& beyond = far.soldier(25.0f);
  far.draw();
  far.touch().press("Fire");
  far.run(1.0);
  EXPECT_GT(far.shotsFired(1000), 0);
  EXPECT_TRUE(beyond.hits.empty());
}

}  // namespace

namespace {

// A melee swing sweeps a sphere from the camera its range ahead, and hits
// once its swing delay has passed.
TEST(Shot, a_melee_swing_hits_within_its_reach_after_the_swing_delay) {
  struct Case {
    float distance;
    bool hit;
  };
  for (const Case c : {Case{1.5f, true}, Case{3.5f, false}}) {
    Gun g([](WeaponBehavior& w) {
      w.meleeSwingDelay = 0.25f;
      w.range = 2.0f;
      w.fireRate = 0.6f;
      w.damage = 40;
    });
    firing_test::SoldierDouble& s = g.soldier(c.distance);
    g.draw();
    g.gun->Fire();
    g.run(0.2);
    EXPECT_TRUE(s.hits.empty()) << "not before the swing delay";
    g.run(0.1);
    EXPECT_EQ(s.hits.size(), c.hit ? 1u : 0u) << c.distance;
    EXPECT_EQ(g.gun->bulletsLeft, g.gun->bulletsPerClip) << "a swing spends nothing";
  }
}

}  // namespace

namespace {

// A firearm starts with its muzzle flash renderers and light out, however
// the template left them.
TEST(FirstStart, a_firearm_hides_its_muzzle_renderers_and_light) {
  eng::MeshRenderer* fp = nullptr;
  eng::MeshRenderer* tp = nullptr;
  eng::Light* light = nullptr;
  Gun g([&](WeaponBehavior& w) {
    eng::World& world = w.gameObject().world();
    eng::GameObject& muzzle = world.create("Muzzle Flash", &w.transform());
    fp = &muzzle.addComponent<eng::MeshRenderer>();
    w.muzzleFlash = &muzzle;
    tp = &world.create("Third Person Flash", &w.transform()).addComponent<eng::MeshRenderer>();
    w.TPmuzzleRenderer = tp;
    eng::GameObject& lightObj = world.create("Muzzle Light", &w.transform());
    light = &lightObj.addComponent<eng::Light>();
    w.muzzleLightObj = &lightObj;
  });
  g.run(0.1);
  EXPECT_EQ(g.gun->FPmuzzleRenderer.get(), fp) << "found on the muzzle flash";
  EXPECT_FALSE(fp->enabled());
  EXPECT_FALSE(tp->enabled());
  EXPECT_FALSE(light->enabled());
}

}  // namespace
