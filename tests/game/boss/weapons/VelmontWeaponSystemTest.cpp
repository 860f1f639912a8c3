// The boss-mode enemies' gun: the burst counter, the scatter, the freeze and
// the bazooka's single shot from cover.

#include "game/boss/weapons/VelmontWeaponSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/weapons/TankBulletMover.h"
#include "game/boss/weapons/TankDamage.h"
#include "game/boss/weapons/TankWeaponLauncher.h"
#include "tests/support/SimHarness.h"

namespace {

/// Raises the soldier's fire event from its frame step, as the soldier does.
class FireEvent : public eng::Behaviour {
 public:
  VelmontShooting::WeaponSystem* gun = nullptr;
  bool on = false;
  void update() override {
    if (on && gun) gun->HandleOnFire();
  }
};

// There is no weapon-system object here, so the rounds do not come from a pool. Each shot adds a
// new root object, which is how shots are counted.
struct Rifleman {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  eng::GameObject& soldierObject = w.create("Soldier");
  eng::GameObject& muzzle = w.create("Muzzle", &soldierObject.transform());
  eng::GameObject& player = w.create("Player Aim");
  AiControllor* soldier = nullptr;
  VelmontShooting::WeaponSystem* gun = nullptr;
  std::vector<float> shotTimes;
  FireEvent* event = nullptr;

  Rifleman() {
    w.defineTemplate("Rifle Round", [](eng::World& world) -> eng::GameObject& {
      eng::GameObject& o = world.create("Rifle Round");
      o.addComponent<eng::Rigidbody>().setUseGravity(false);
      o.addComponent<OstrevaneWeaponSystemTank::TankDamage>();
      return o;
    });
    // Aim point and muzzle are both at height 1 and at x = 0, so an unscattered round flies level
    // along +z and any deviation is scatter.
    player.transform().setPosition({0, 1, 30});
    muzzle.transform().setLocalPosition({0, 1, 0.5f});
    eng::World::BuildScope scope(w);
    soldier = &soldierObject.addComponent<AiControllor>();
    gun = &soldierObject.addComponent<VelmontShooting::WeaponSystem>();
    gun->bulletPrefab = "Rifle Round";
    gun->bulletSpawn = &muzzle.transform();
    gun->bulletSpeed = 20.0f;
    gun->TargetTag = {"Player"};
    event = &w.create("Fire Event").addComponent<FireEvent>();
    event->gun = gun;
  }
  /// The soldier's fire event for `frames` frames, recording each shot.
  void fireFor(int frames) {
    event->on = true;
    for (int i = 0; i < frames; ++i) {
      // The target is set again before each frame, because the gun holds its fire without one.
      soldier->target = &player.transform();
      const size_t before = rounds().size();
      h.frames(1);
      // The time is noted once for a frame in which the number of rounds grew, so the two rounds
      // of a burst appear as two entries one frame apart.
      if (rounds().size() > before) shotTimes.push_back(eng::Time::time());
    }
    event->on = false;
  }
  std::vector<eng::GameObject*> rounds() const {
    std::vector<eng::GameObject*> out;
    for (eng::GameObject* o : w.rootObjects(w.activeScene().handle))
      if (o->name == "Rifle Round") out.push_back(o);
    return out;
  }
};

TEST(VelmontWeaponSystem, a_fresh_rifle_waits_a_second_then_fires_bursts_of_two_a_frame_apart) {
  Rifleman r;
  r.h.frames(1);
  // Each event takes 1/60 s off the delay: after 59 of them it is 2 - 0.983 = 1.017, still above
  // the firing mark of 1. The frame before did not count, since the event was off.
  r.fireFor(59);
  EXPECT_TRUE(r.shotTimes.empty()) << "a delay of 2 counts down to 1 over a second of fire events";
  r.fireFor(200);
  ASSERT_GE(r.shotTimes.size(), 4u);
  EXPECT_NEAR(r.shotTimes[1] - r.shotTimes[0], 1.0f / 60.0f, 1e-3f) << "the second round of a burst";
  const float pause = r.shotTimes[2] - r.shotTimes[1];
  // The pause between bursts varies from 0.2 to 0.8 s. The upper bound allows two more frames,
  // because a shot can only fall on a frame.
  EXPECT_GE(pause, 0.2f - 1e-3f);
  EXPECT_LE(pause, 0.8f + 2.0f / 60.0f);
  EXPECT_NEAR(r.shotTimes[3] - r.shotTimes[2], 1.0f / 60.0f, 1e-3f);
  // The round carries the gun's own tag list, and the soldier is its owner although the round
  // leaves from the muzzle.
  auto* damage = r.rounds().front()->getComponent<OstrevaneWeaponSystemTank::TankDamage>();
  EXPECT_EQ(damage->TargetTag, (std::vector<std::string>{"Player"}));
  EXPECT_EQ(damage->Owner.get(), &r.soldierObject);
}

TEST(VelmontWeaponSystem, the_scatter_stays_within_two_metres_left_and_below_and_one_right_and_above) {
  Rifleman r;
  r.h.frames(1);
  // Ten seconds of fire gather enough rounds to test the scatter on many samples, as each one is
  // drawn anew.
  r.fireFor(600);
  ASSERT_GE(r.rounds().size(), 10u);
  for (eng::GameObject* round : r.rounds()) {
    // Each round leaves looking at the aim point 30 m away.
    const eng::Vec3 dir = round->transform().forward();
    // The distance along the direction to the plane z = 30. A round flying straight ahead has
    // dir.z = 1, so t is 29.5 and it meets the aim point (0, 1, 30).
    const float t = (30.0f - 0.5f) / dir.z;
    // Starts from the muzzle and not from the round's present position, because only the direction
    // it left in matters.
    const eng::Vec3 at = eng::Vec3(0, 1, 0.5f) + dir * t;
    EXPECT_GE(at.x, -2.0f - 1e-3f);
    EXPECT_LE(at.x, 1.0f + 1e-3f);
    // Heights are measured from the aim point, which is 1 m above the ground.
    EXPECT_GE(at.y - 1.0f, -2.0f - 1e-3f);
    EXPECT_LE(at.y - 1.0f, 1.0f + 1e-3f);
  }
}

TEST(VelmontWeaponSystem, a_paused_or_finished_level_counts_the_delay_down_but_fires_nothing) {
  Rifleman r;
  r.h.frames(1);
  BossModeOrganizer::bossModePaused = true;
  // A second and a half of events, more than the second the delay needs to reach 1.
  r.fireFor(90);
  EXPECT_TRUE(r.shotTimes.empty());
  EXPECT_LE(r.gun->fireDelay, 1.0f);
  BossModeOrganizer::bossModePaused = false;
  // A gun that had not counted during the pause would still need a full second here and fire
  // nothing.
  r.fireFor(2);
  EXPECT_EQ(r.shotTimes.size(), 1u) << "the counted-down delay fires at once";
}

TEST(VelmontWeaponSystem, without_a_target_no_round_leaves_and_the_counter_stays) {
  Rifleman r;
  r.h.frames(1);
  // This is the value at which a gun with a target fires, so the missing target alone holds the
  // round back.
  r.gun->fireDelay = 1.0f;
  // The event is switched on by hand, because fireFor would supply a target.
  r.event->on = true;
  r.h.frames(2);
  EXPECT_TRUE(r.rounds().empty());
  EXPECT_EQ(r.gun->fireDelay, 1.0f);
}

TEST(VelmontWeaponSystem, a_bazooka_fires_once_from_cover_and_holds_it_for_4_8_seconds) {
  Rifleman r;
  auto& launcher = r.soldierObject.addComponent<OstrevaneWeaponSystemTank::TankWeaponLauncher>();
  // With a magazine of one, Ammo at 0 shows that the shot was fired.
  launcher.Ammo = launcher.AmmoMax = 1;
  r.gun->weaponLauncher = &launcher;
  r.gun->bazookaMan = true;
  r.h.seconds(0.5);
  // The argument is the wait before the shot, so the round leaves half a second from here.
  r.gun->shoot2(0.5f);
  r.h.seconds(0.6);
  EXPECT_EQ(launcher.Ammo, 0);
  EXPECT_TRUE(r.h.logged("pre shoot"));
  EXPECT_TRUE(r.gun->postShootWait);
  // The checks fall 0.6, 4.6 and 5.6 s after the call. The hold is still on at 4.6 and over at
  // 5.6, which brackets its 4.8 s.
  r.h.seconds(4.0);
  EXPECT_TRUE(r.gun->postShootWait);
  r.h.seconds(1.0);
  EXPECT_FALSE(r.gun->postShootWait);
  r.gun->shoot2(0.0f);  // the next cover point: an empty launcher skips the shot, the hold still runs
  r.h.frames(2);
  EXPECT_EQ(launcher.Ammo, 0);
  EXPECT_TRUE(r.gun->postShootWait);
}

}  // namespace
