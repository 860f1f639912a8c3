#pragma once
// The helicopters of boss mode as targets: a stepped hit, a wreck, and the
// kills they stand for reported once. A carrier that has dropped its
// soldiers (enemiesDrop) reports none: they report their own deaths. Their
// flight belongs to the helicopters themselves; here they hold where they
// spawn.

#include "engine/core/Object.h"
#include "game/boss/enemies/DamageManager.h"

namespace eng {
class GameObject;
class Slider;
}  // namespace eng

/// The fire helicopter: hit step 1; on its death it falls, turning half
/// round in 1 s; kills to the live director.
class Helli_Fire : public VelmontShooting::DamageManager {
 public:
  bool isDied = false;
  int enemiesContain = 1;
  eng::Handle<eng::Slider> healthSlider;
  eng::Handle<eng::GameObject> damageStep1, damageStep2, jeep;
  /// The rotor spinner, switched on when it goes down.
  eng::Handle<eng::Behaviour> tiremove;
  /// Its path mover, stopped when it goes down.
  eng::Handle<eng::Behaviour> pathMover;
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }

 private:
  eng::Routine turnAsItFalls();
};

/// The soldier-dropping helicopter; dies only while canbeDestroyedNow.
/// Kills to WavesSystem1, WavesSystem5, the live director, WavesSystem3,
/// WavesSystem6 and WavesSystem7.
class Helli_Parashot_Enemy : public VelmontShooting::DamageManager {
 public:
  bool isDied = false;
  int enemiesContain = 5;
  bool enemiesDrop = false;
  bool canbeDestroyedNow = true;
  eng::Handle<eng::GameObject> damageStep1, damageStep2, jeep;
  eng::Handle<eng::Behaviour> pathMover;
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};

/// The helicopter with soldiers: as the soldier-dropping helicopter.
class Helli_With_Enemies : public VelmontShooting::DamageManager {
 public:
  bool isDied = false;
  int enemiesContain = 1;
  bool enemiesDrop = false;
  bool canbeDestroyedNow = true;
  eng::Handle<eng::GameObject> damageStep1, damageStep2, jeep;
  eng::Handle<eng::Behaviour> pathMover;
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};

/// The exploding barrel: hit step 4; it blows 0.9 s after the first hit,
/// hitting every wave soldier within `range`.
class BarelExplosed : public VelmontShooting::DamageManager {
 public:
  bool isDied = false;
  float range = 6.0f;
  eng::Handle<eng::GameObject> BarrelFire, Barrier, brokenBarrierPrefab;
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};
