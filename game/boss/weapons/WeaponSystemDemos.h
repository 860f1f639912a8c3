#pragma once
// The scene components that come with the weapon system and drive a
// WeaponController1 on their object or below it: AILook (a turret that
// turns on the nearest target of its tags and fires), GunHanddle (fire and
// switch by buttons), TankMover and TankMover2D (a driven launcher rig),
// TankHUD (the rig's weapon read-out) and EnemySpawner (spawns enemies that
// grow tougher with each spawn).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace OstrevaneWeaponSystemTank {

class WeaponController1;

class AILook : public eng::Behaviour {
 public:
  std::vector<std::string> TargetTag{"Player"};
  float Distance = 1000.0f;
  eng::Handle<eng::GameObject> Target;
  int indexWeapon = 0;
  float timeAIattack = 0.0f;

  void start() override;
  void update() override;

 private:
  eng::Handle<WeaponController1> controller_;
};

class GunHanddle : public eng::Behaviour {
 public:
  void start() override;
  void update() override;

 protected:
  eng::Handle<WeaponController1> controller_;
};

class TankMover : public GunHanddle {
 public:
  float Speed = 20.0f;
  float TurnSpeed = 100.0f;
  void update() override;
};

class TankMover2D : public eng::Behaviour {
 public:
  float Speed = 20.0f;
  float TurnSpeed = 100.0f;
  void start() override;
  void update() override;

 private:
  eng::Handle<WeaponController1> controller_;
};

class TankHUD : public eng::Behaviour {
 public:
  void start() override;
  void update() override;

 private:
  eng::Handle<WeaponController1> controller_;
};

class EnemySpawner : public eng::Behaviour {
 public:
  /// The enemy template.
  std::string ObjectSpawn;
  int ObjectCount = 0;
  /// Half the side of the square spawn area, whole metres.
  int Radiun = 0;
  float ScaleMult = 1.0f;
  bool RandomScale = true;
  float TimeSpawn = 20.0f;
  float Delay = 3.0f;
  int spawnCount = 0;

  void start() override;
  void update() override;

 private:
  float lastSpawn_ = 0.0f;
};

}  // namespace OstrevaneWeaponSystemTank
