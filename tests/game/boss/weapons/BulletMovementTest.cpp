// The enemies' simple shots at the boss-mode player.

#include "game/boss/weapons/BulletMovement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/player/Health.h"
#include "tests/support/SimHarness.h"

namespace {

// A firing range along z: projectiles start at the origin and meet a shield tagged as the player.
// The organizer's damage method is replaced by one that only adds up the damage and the number of
// hits.
struct Range {
  // Declared before the wall, whose initializer already needs the world.
  eng::test::SimHarness h;
  eng::GameObject& wall = h.world().create("Player Shield");
  float hurt = 0;
  int hits = 0;

  Range() {
    wall.tag = "Player";
    // The box is 1 deep, so its near face is at z 4.5.
    wall.transform().setPosition({0, 0, 5});
    wall.addComponent<eng::BoxCollider>().setSize({10, 10, 1});
    BossModeOrganizer& organizer = h.world().create("Organizer").addComponent<BossModeOrganizer>();
    // The handler keeps a pointer to this Range, so the Range must stay in place for as long as
    // the organizer can call it.
    organizer.method("applyDamageOnPlayer", [this](const eng::Arg& a) {
      hurt += eng::argFloat(a);
      ++hits;
    });
    BossModeOrganizer::instance = &organizer;
  }
  eng::GameObject& projectile(const char* name) {
    eng::GameObject& o = h.world().create(name);
    o.addComponent<eng::SphereCollider>().setRadius(0.1f);
    // Without gravity a shot keeps to the z axis and cannot drop under its target.
    o.addComponent<eng::Rigidbody>().setUseGravity(false);
    return o;
  }
};

TEST(BulletMovement, an_enemy_bullet_flies_hurts_the_player_by_half_to_one_point_and_goes_after_four_seconds) {
  Range r;
  eng::GameObject& bullet = r.projectile("Enemy Bullet");
  BulletMovement& move = bullet.addComponent<BulletMovement>();
  // At 10 units a second the bullet needs less than half a second to reach the wall, well within
  // the first wait.
  move.Speed = move.SpeedMax = 10.0f;
  // The handle turns false once the object is destroyed, so it can be tested after the bullet has
  // gone.
  eng::Handle<eng::GameObject> alive = &bullet;
  r.h.seconds(1.0);
  EXPECT_GE(r.hits, 1);
  // The number of contacts is not fixed, so the bounds grow with it: 3 hits must hurt between 1.5
  // and 3 points in total.
  EXPECT_GE(r.hurt, 0.5f * r.hits);
  EXPECT_LE(r.hurt, 1.0f * r.hits);
  EXPECT_TRUE(alive) << "a contact does not remove the bullet";
  // 4.2 s in all, just past the four-second life.
  r.h.seconds(3.2);
  EXPECT_FALSE(alive);
}

TEST(BulletMovement, no_damage_once_the_level_is_over) {
  Range r;
  r.h.frames(1);  // the organizer starts its level first
  BossModeOrganizer::bossModeStopped = true;
  eng::GameObject& bullet = r.projectile("Enemy Bullet");
  bullet.addComponent<BulletMovement>().Speed = 10.0f;
  // The same speed and time bring a hit in the test above, so a count of 0 comes from the stopped
  // flag and not from a bullet that fell short.
  r.h.seconds(1.0);
  EXPECT_EQ(r.hits, 0);
}

TEST(TankBullet, a_shell_takes_half_a_point_from_the_health_and_goes_after_its_life) {
  Range r;
  Health& health = r.h.world().create("Rig").addComponent<Health>();
  eng::GameObject& shell = r.projectile("Tank Shell");
  shell.getComponent<eng::Rigidbody>()->setVelocity({0, 0, 10});
  {
    // The life is set while this scope is still open, so the shell does not start with its
    // default.
    eng::World::BuildScope scope(r.h.world());
    shell.addComponent<TankBullet>().life = 2.0f;
  }
  eng::Handle<eng::GameObject> alive = &shell;
  r.h.seconds(1.0);
  EXPECT_LT(health.PlayerHealth, 1500.0f);
  // Health starts at 1500 and halves are exact in a float, so a remainder of 0 proves that the
  // loss is a whole number of half points, however many contacts there were.
  EXPECT_EQ(std::fmod(1500.0f - health.PlayerHealth, 0.5f), 0.0f);
  r.h.seconds(1.2);
  EXPECT_FALSE(alive);
}

TEST(rocketDestroy, a_rocket_vanishes_in_a_truck_trigger_only) {
  Range r;
  eng::GameObject& truck = r.h.world().create("Truck Zone");
  truck.tag = "Truck";
  truck.transform().setPosition({0, 0, 2});
  truck.addComponent<eng::BoxCollider>().setTrigger(true);
  eng::GameObject& rocket = r.projectile("Rocket");
  rocket.addComponent<rocketDestroy>();
  eng::Handle<eng::GameObject> alive = &rocket;
  rocket.getComponent<eng::Rigidbody>()->setVelocity({0, 0, 4});
  // At 4 units a second the rocket is at z 0.8, short of the zone centred on z 2. After 0.8 s it
  // would be at 3.2, through the zone but still short of the wall.
  r.h.seconds(0.2);
  EXPECT_TRUE(alive);
  r.h.seconds(0.6);
  EXPECT_FALSE(alive);
}

}  // namespace

namespace {

TEST(EnemyRocket, a_rocket_entering_the_player_trigger_is_a_rocket_contact_on_the_health) {
  Range r;
  Health& health = r.h.world().create("Rig").addComponent<Health>();
  eng::GameObject& zone = r.h.world().create("Player Zone");
  zone.tag = "Player";
  zone.transform().setPosition({0, 0, 2});
  zone.addComponent<eng::BoxCollider>().setTrigger(true);
  eng::GameObject& rocket = r.projectile("Enemy Rocket");
  rocket.addComponent<EnemyRocket>();
  rocket.getComponent<eng::Rigidbody>()->setVelocity({0, 0, 4});
  // The rocket covers 2.4 units, enough to enter the zone at z 2 but not to reach the wall, which
  // is tagged as the player too. That leaves a single contact: 1500 less 0.5.
  r.h.seconds(0.6);
  EXPECT_FLOAT_EQ(health.PlayerHealth, 1499.5f);
}

}  // namespace
