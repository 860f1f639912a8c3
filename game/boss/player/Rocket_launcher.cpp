/*
 * Launches rockets and handles what projectiles and blasts do on contact. Rocket_launcher::Fire
 * spawns the rocket template at the spawn point and gives it speed; GetRocket and Rocketblast then
 * react separately, each to the collisions of its own object. The extra rocket from a crate goes
 * to the launcher held by PlayerWapon::instance, so it is lost while no gun station exists.
 */
#include "game/boss/player/Rocket_launcher.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/player/BossSounds.h"
#include "game/boss/player/PlayerWapon.h"
#include "game/boss/weapons/TankWeaponLauncher.h"

using namespace eng;

void GetRocket::onCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!other) return;
  World& world = World::current();
  if (other->compareTag("Cube")) {
    // Without a gun station or a rocket launcher there is nothing to fill.
    if (PlayerWapon* gun = PlayerWapon::instance.get())
      if (OstrevaneWeaponSystemTank::TankWeaponLauncher* rockets = gun->RPGLauncher.get()) rockets->Ammo += 1;
    other->setActive(false);
  }
  if (!collision.contacts.empty()) {
    const ContactPoint& contact = collision.contacts.front();
    const std::string& spark = other->compareTag("Enemy") ? bloodSpark : BulletSpark;
    // The spark's up axis is turned onto the surface normal, so it points away from what was hit.
    // A collision without contacts leaves no spark.
    if (!spark.empty()) world.instantiate(spark, contact.point, math::fromToRotation(kUp, contact.normal));
  }
  world.destroy(&gameObject(), 3.0f);
}

// A call by name launches the rocket only; the space key also makes a TankWeaponLauncher found in
// the scene shoot.
Rocket_launcher::Rocket_launcher() { method("Fire", [this] { Fire(); }); }

void Rocket_launcher::update() {
  if (!DeviceInput::current().keyDown("space")) return;
  Fire();
  if (auto* launcher = World::current().findObjectOfType<OstrevaneWeaponSystemTank::TankWeaponLauncher>())
    launcher->Shoot();
}

void Rocket_launcher::Fire() {
  if (Animation* animation = gunAnimation.get()) animation->play(Fireclip);
  playBossSfx(10);
  const Transform* spawn = rocketSpawnPoint.get();
  // Animation and sound have already started here, so they play even when no rocket can be
  // spawned.
  if (!spawn || rocketPrefab.empty()) return;
  GameObject* rocket = World::current().instantiate(rocketPrefab, spawn->position(), spawn->rotation());
  if (!rocket) return;
  if (Rigidbody* body = rocket->getComponent<Rigidbody>()) body->setVelocity(spawn->forward() * bulletSpeed);
  rocket->setActive(true);
}

void Rocketblast::onCollisionEnter(const Collision&) {
  // The soldier component must sit on the collider's own object; a collider on a child object does
  // not lead to it.
  for (Collider* c : Physics::overlapSphere(transform().position(), range))
    if (AiControllor* soldier = c->gameObject().getComponent<AiControllor>()) soldier->call("DamageReaction");
  if (GameObject* blast = Blast.get()) blast->setActive(true);
}
