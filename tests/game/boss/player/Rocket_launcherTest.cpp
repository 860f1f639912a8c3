// The player's rocket pieces.

#include "game/boss/player/Rocket_launcher.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/player/PlayerWapon.h"
#include "game/boss/weapons/TankWeaponLauncher.h"
#include "tests/support/SimHarness.h"

namespace {

// Flies a player rocket into an ammo crate and checks what the strike changes. Crate places the
// box ahead and gives the rocket its speed, so the tests only let time pass and the pickup follows
// from the contact. One test supplies a gun station with a rocket launcher and the other does
// without.
struct Crate {
  eng::test::SimHarness h;
  eng::GameObject& crate = h.world().create("Ammo Crate");
  eng::GameObject& rocket = h.world().create("Player Rocket");

  Crate() {
    h.world().defineTemplate("Spark", [](eng::World& w) -> eng::GameObject& { return w.create("Spark"); });
    crate.tag = "Cube";
    crate.transform().setPosition({0, 0, 3});
    crate.addComponent<eng::BoxCollider>();
    rocket.addComponent<eng::SphereCollider>().setRadius(0.1f);
    eng::Rigidbody& body = rocket.addComponent<eng::Rigidbody>();
    body.setUseGravity(false);
    body.setVelocity({0, 0, 10});
    rocket.addComponent<GetRocket>().BulletSpark = "Spark";
  }
};

TEST(GetRocket, a_rocket_that_strikes_a_crate_adds_a_rocket_hides_the_crate_and_goes_three_seconds_later) {
  Crate c;
  PlayerWapon& gun = c.h.world().create("Gun Station").addComponent<PlayerWapon>();
  auto& rockets = c.h.world().create("Rocket Launcher").addComponent<OstrevaneWeaponSystemTank::TankWeaponLauncher>();
  rockets.Ammo = 2;
  gun.RPGLauncher = &rockets;
  eng::Handle<eng::GameObject> alive = &c.rocket;
  // At 10 m/s half a second is enough for 5 m, and the crate is centred 3 m away.
  c.h.seconds(0.5);
  EXPECT_EQ(rockets.Ammo, 3);
  EXPECT_FALSE(c.crate.activeSelf());
  EXPECT_NE(c.h.world().find("Spark"), nullptr);
  EXPECT_TRUE(alive);
  // The strike came within the first 0.3 s or so, so its three-second delay has run out by 3.5 s.
  c.h.seconds(3.0);
  EXPECT_FALSE(alive);
}

TEST(GetRocket, without_a_gun_station_the_crate_is_still_taken) {
  Crate c;
  c.h.seconds(0.5);
  EXPECT_FALSE(c.crate.activeSelf());
}

}  // namespace
