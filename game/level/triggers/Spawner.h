#pragma once
// A stand-alone enemy spawner with four patterns: Normal keeps totalEnemy
// alive (one spawn a frame), Once spawns totalEnemy in all, Wave spawns
// totalWaves waves of totalEnemy (the next when the last is gone), and
// TimedWave a wave every waveTimer seconds. Spawned enemies get the message
// "setName" with the spawner's identity; the scene's messages "killEnemy",
// "enableSpawner" and "disableSpawner" act only with that identity.
//
// The identity is drawn when the spawner starts and drawn again while
// another spawner of the scene holds it, so messages reach one spawner.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class Spawner : public eng::Behaviour {
 public:
  enum class SpawnTypes { Normal = 0, Once = 1, Wave = 2, TimedWave = 3 };
  enum class EnemyLevels { Easy = 0, Medium = 1, Hard = 2, Boss = 3 };

  eng::Vec4 gizmoColor{1, 0, 0, 1};
  EnemyLevels enemyLevel = EnemyLevels::Easy;
  /// Templates by name for the four levels; empty: none loaded.
  std::string EasyEnemy, MediumEnemy, HardEnemy, BossEnemy;
  int totalEnemy = 10;
  int numEnemy = 0;
  int spawnedEnemy = 0;
  int SpawnID = 0;
  bool waveSpawn = false;
  bool Spawn = true;
  SpawnTypes spawnType = SpawnTypes::Normal;
  float waveTimer = 30.0f;
  float timeTillWave = 0.0f;
  int totalWaves = 5;
  int numWaves = 0;

  Spawner();
  void start() override;
  void update() override;

  void killEnemy(int sID);
  void enableSpawner(int sID);
  void disableSpawner(int sID);
  void enableTrigger();
  float TimeTillWave() const { return timeTillWave; }

 private:
  void spawnEnemy();
};
