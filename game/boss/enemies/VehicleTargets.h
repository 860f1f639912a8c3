#pragma once
// The ground vehicles of boss mode as targets: a stepped hit, a wreck, and
// the kills they stand for reported once, to the directors each lists.
// `enemiesContain` is the crew on board; killing a carrier before it
// unloads counts them as killed. Their driving and unloading belong to the
// vehicles themselves; here they are targets that stand where they spawn.

#include "engine/core/Object.h"
#include "game/boss/enemies/DamageManager.h"

namespace eng {
class GameObject;
class Slider;
}  // namespace eng

/// The armed jeep: hit step 1; kills to the live director.
class JeepShot : public VelmontShooting::DamageManager {
 public:
  bool isDied = false;
  int enemiesContain = 1;
  eng::Handle<eng::Slider> healthBar;
  eng::Handle<eng::GameObject> damageStep1, damageStep2, jeep;
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};

/// The star jeep: hit step 1; kills to WavesSystem5, the live director,
/// WavesSystem4, WavesSystem6 and WavesSystem7.
class JeepShot2 : public VelmontShooting::DamageManager {
 public:
  bool isDied = false;
  int enemiesContain = 1;
  eng::Handle<eng::GameObject> damageStep1, damageStep2, jeep;
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};

/// The wave tank: hit step 1; one kill to the live director.
class Level_4Tank : public VelmontShooting::DamageManager {
 public:
  bool isDied = false;
  eng::Handle<eng::Slider> healthBar;
  eng::Handle<eng::GameObject> damageStep1, damageStep2, Level4Tank;
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};

/// The mini tank: hit step 1; its crew's kills only while it still carries
/// them, to WavesSystem1, WavesSystem5, the live director, WavesSystem3,
/// WavesSystem6 and WavesSystem7.
class MiniTank : public VelmontShooting::DamageManager {
 public:
  bool isDied = false;
  int enemiesContain = 1;
  bool enemiesDrop = false;
  eng::Handle<eng::GameObject> damageStep1, damageStep2, jeep;
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};

/// The tank a helicopter brings: hit step 10; kills to WavesSystem3,
/// WavesSystem1, the live director and WavesSystem6, each of which takes
/// this tank's hit marker as its own.
class Tankfromheli : public VelmontShooting::DamageManager {
 public:
  bool isDied = false;
  int enemiesContain = 1;
  eng::Handle<eng::GameObject> damageStep1, damageStep2, tank;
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
