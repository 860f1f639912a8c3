#pragma once
// The ground vehicles of boss mode as targets: a stepped hit, a wreck, and
// the kills they stand for reported once, to the directors each lists.
// `enemiesContain` is the crew on board; killing a carrier before it
// unloads counts them as killed. Beside their hits they react to the route
// markers they drive through ("Cube" and "cube", told apart exactly) and
// keep their health bars up to date; the troop truck's and the star jeep's
// unloading belong to their drivers (Jeep, Star_Jeep).
//
// Named methods beside the base's: "enableDestruction",
// "destructionEnablingWithdelay" (JeepShot1); "EnableTruck" (MiniTank);
// "Tankdrop" (Tankfromheli); "HeliWayPoit" (int), "HelliSpeed", "fire",
// "Log" (tankmovement), whose "DistroyBulletAfterTime" routine takes an
// object and a delay.

#include <string>

#include "engine/core/Object.h"
#include "game/boss/enemies/DamageManager.h"

namespace eng {
class Animation;
class Behaviour;
class Collider;
class GameObject;
class Rigidbody;
class Slider;
class Transform;
}  // namespace eng

/// The armed jeep: hit step 1; kills to the live director. At a "Cube"
/// marker it stops for good.
class JeepShot : public VelmontShooting::DamageManager {
 public:
  /// The live director's aim point when it was created (else the template's).
  eng::Handle<eng::Transform> player;
  bool isDied = false;
  eng::Handle<eng::GameObject> damageStep1, damageStep2;
  eng::Handle<eng::Slider> HealthBar;
  eng::Handle<eng::GameObject> jeep;
  /// Not read for any effect.
  bool EnemyDrop = false;
  /// Not read.
  eng::Handle<eng::Rigidbody> Rocket;
  int enemiesContain = 1;
  void awake() override;
  void onTriggerEnter(eng::Collider& other) override;
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};

/// The troop truck: hit step 1; at its death the soldiers still on board
/// (its driver Jeep's enemiesInTheTruck) are kills for the live director.
/// It dies only while canbeDestroyedNow is set.
class JeepShot1 : public VelmontShooting::DamageManager {
 public:
  eng::Handle<eng::GameObject> damageStep1;
  bool isDied = false;
  eng::Handle<eng::GameObject> damageStep2;
  eng::Handle<eng::Slider> HealthBar;
  eng::Handle<eng::GameObject> jeep;
  /// Not read.
  eng::Handle<eng::Rigidbody> Rocket;
  /// Not read: the truck reports its driver's count.
  int enemiesContain = 1;
  bool canbeDestroyedNow = true;

  JeepShot1();
  void update() override;
  void enableDestruction() { canbeDestroyedNow = true; }
  /// enableDestruction, 5 s later.
  void destructionEnablingWithdelay();
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};

/// The star jeep: hit step 1; kills to WavesSystem5, the live director,
/// WavesSystem4, WavesSystem6 and WavesSystem7. Once its Star_Jeep has
/// dropped its soldiers it stands for its driver alone.
class JeepShot2 : public VelmontShooting::DamageManager {
 public:
  eng::Handle<eng::Transform> player;
  eng::Handle<eng::GameObject> damageStep1;
  bool isDied = false;
  eng::Handle<eng::GameObject> damageStep2;
  eng::Handle<eng::Slider> HealthBar;
  eng::Handle<eng::GameObject> jeep;
  /// Not read.
  eng::Handle<eng::Rigidbody> Rocket;
  int enemiesContain = 1;
  void update() override;
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};

/// The wave tank: hit step 1; one kill to the live director. It takes the
/// live director's hit marker when it is created.
class Level_4Tank : public VelmontShooting::DamageManager {
 public:
  eng::Handle<eng::GameObject> damageStep1;
  bool isDied = false;
  eng::Handle<eng::GameObject> damageStep2;
  eng::Handle<eng::Slider> healthBar;
  /// Not read: the tank always reports one.
  int enemiesContain = 1;
  eng::Handle<eng::GameObject> Level4Tank;
  void awake() override;
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};

/// The mini tank: hit step 1; its crew's kills only while it still carries
/// them, to WavesSystem1, WavesSystem5, the live director, WavesSystem3,
/// WavesSystem6 and WavesSystem7.
///
/// At a "Cube" marker it stops, the fixed wave scripts present unload
/// soldiers at JeepCharacterSpawn, and it drives on 2.9 s of real time
/// later; at a "cube" marker it is removed.
class MiniTank : public VelmontShooting::DamageManager {
 public:
  /// Not read.
  eng::Handle<eng::Rigidbody> rb;
  eng::Handle<eng::GameObject> truck;
  eng::Handle<eng::Transform> player;
  eng::Handle<eng::Animation> DoorAnmi;
  eng::Handle<eng::Transform> JeepCharacterSpawn;
  eng::Handle<eng::GameObject> damageStep1;
  bool isDied = false;
  eng::Handle<eng::GameObject> damageStep2, jeep;
  eng::Handle<eng::Slider> healthBar;
  /// Not read.
  eng::Handle<eng::Rigidbody> Rocket;
  int enemiesContain = 1;
  bool enemiesDrop = false;

  MiniTank();
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;
  /// Drives on 2.9 s of real time later.
  eng::Routine EnableTruck();
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};

/// The tank a helicopter brings: hit step 10; kills to WavesSystem3,
/// WavesSystem1, the live director and WavesSystem6, each of which takes
/// this tank's hit marker as its own.
///
/// Tankdrop lets it go: its body falls and it drives off.
class Tankfromheli : public VelmontShooting::DamageManager {
 public:
  eng::Handle<eng::Rigidbody> rb;
  eng::Handle<eng::GameObject> damageStep1, damageStep2, tank;
  /// Not read.
  eng::Handle<eng::GameObject> Fire;
  bool isDied = false;
  eng::Handle<eng::Slider> HealthBar;
  int enemiesContain = 1;
  /// Not read.
  bool EnemyDrop = false;
  /// What frees it from the carrying helicopter, switched on at the drop.
  eng::Handle<eng::Behaviour> detachParant;

  Tankfromheli();
  void update() override;
  /// The body falls with gravity; the release, the driver, the anti-roll
  /// bar, the self-righting and the car are switched on.
  void Tankdrop();
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};

/// The boss vehicle: hit step 1; kills to WavesSystem5, WavesSystem3,
/// WavesSystem6, WavesSystem4 and the live director.
class Boss_Level_3 : public VelmontShooting::DamageManager {
 public:
  bool isDied = false;
  int enemiesContain = 1;
  eng::Handle<eng::GameObject> damageStep1, damageStep2, jeep;
  /// Shows its health each frame.
  eng::Handle<eng::Slider> healthBar;
  void update() override;
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};

/// The spline-path tank: it waits 15 s of game time, then follows its path
/// (a SplineMover on the same object); at each waypoint whose event calls
/// HeliWayPoit it stops, fires one shell and moves on 10 s later at speed
/// 15. Hit step 10; a hit that leaves its health at 0 or below blows it up
/// (it stands for no kill of any director).
class tankmovement : public VelmontShooting::DamageManager {
 public:
  /// Not read.
  eng::Handle<eng::Transform> Player;
  bool isDied = false;
  /// Not read.
  float fireDelay = 5.0f;
  /// The shell template.
  std::string bulletPrefab;
  eng::Handle<eng::GameObject> TankFire, AfterBlastFire;
  eng::Handle<eng::Transform> bulletSpawnPoint;
  eng::Handle<eng::GameObject> TankDamage, Tank;
  eng::Handle<eng::Slider> tankPower;
  float bulletSpeed = 10.0f;
  eng::Handle<eng::GameObject> Dust, UiStrike;

  tankmovement();
  void awake() override;
  void start() override;
  void update() override;
  /// At the path mover's current waypoint: stop, fire, speed back in 10 s.
  void HeliWayPoit(int index);
  void HelliSpeed();
  void fire();
  /// No caller; does nothing.
  void Log(const std::string& /*text*/) {}
  eng::Routine DistroyBulletAfterTime(eng::Handle<eng::GameObject> object, float delay);
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }

 private:
  eng::Routine moveLater();
};
