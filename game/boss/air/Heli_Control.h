#pragma once
// The attack helicopter that drops soldiers. It waits 5 s where it is made,
// then flies its path; at its drop waypoint (`HeliWayPoit`) it slows to 0.7
// while the live director drops soldiers at CharacterSpawn, and 10 s later
// cruises on at 15. A hit takes 10 off its health; the hit that leaves it at
// 0 or below brings it down: its fire and blast effects show, five falling
// bodies drop from its hold, and its model is hidden. It reports no kills
// (the soldiers it dropped report their own).
//
// Named methods: "HeliWayPoit" (the waypoint index), "HelliSpeed".

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/EffectEvent.h"
#include "game/boss/enemies/DamageManager.h"

namespace eng {
class GameObject;
class Slider;
class SplineMover;
class Transform;
}  // namespace eng

namespace VelmontShooting {
class WeaponSystem;
}

class Heli_Control : public VelmontShooting::DamageManager {
 public:
  float Speed = 0.0f;
  eng::Handle<eng::Slider> HealthBar;
  bool isDied = false;
  bool rotateX = false, rotateY = false, rotateZ = false;
  /// Effects shown when it goes down, and its model, hidden then.
  eng::Handle<eng::GameObject> HelliFire, AfterBlastFire, HelliDamage, Helli;
  int Character = 0;
  /// The colours of its health bar (not read).
  std::vector<eng::Vec4> gradient;
  eng::Handle<eng::GameObject> UiStrike, HelliCome;
  /// The drop point, where the falling bodies start too.
  eng::Handle<eng::Transform> CharacterSpawn;
  float CharacterDelay = 5.0f;
  /// The template of a falling body.
  std::string DeathCharacterPrefab;
  float bulletSpeed = 30.0f;
  /// Seconds a falling body lasts.
  float lifeTime = 1.0f;
  eng::Handle<eng::Transform> Enemy_Wapon;
  /// Fires once when it arrives.
  bool heliFire = false;
  eng::Handle<VelmontShooting::WeaponSystem> Weapon;
  /// Raised when it fires on arrival.
  eng::EffectEvent Onfire;
  bool canbeDestroyedNow = true;
  /// Its path mover (the one on its object when not set).
  eng::Handle<eng::SplineMover> pathMover;

  Heli_Control();
  void start() override;
  void update() override;

  void HeliWayPoit(int index);
  void HelliSpeed();
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
  /// The five falling bodies of its crew.
  void deadEnemyFromHeli();
  /// Destroys `o` `delay` seconds of game time later.
  eng::Routine DistroyBulletAfterTime(eng::Handle<eng::GameObject> o, float delay);

 private:
  eng::Routine startFlying();
};
