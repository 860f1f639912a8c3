/*
 * Spawns at most one enemy per update, by the chosen pattern, while Spawn is on. numEnemy rises
 * with each spawn and falls with killEnemy, while spawnedEnemy only rises. The patterns compare
 * these counts with totalEnemy, so kills have to be reported with this spawner's identity.
 */
#include "game/level/triggers/Spawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {
constexpr int kFirstId = 1;
constexpr int kLastId = 499;
// Same order as EnemyLevels, whose value is the index; the template list in spawnEnemy must match
// too.
constexpr const char* kNoTemplate[] = {"ERROR: No easy enemy Prefab loaded", "ERROR: No medium enemy Prefab loaded",
                                       "ERROR: No hard enemy Prefab loaded", "ERROR: No boss enemy Prefab loaded"};
}  // namespace

Spawner::Spawner() {
  method("killEnemy", [this](const eng::Arg& a) { killEnemy(eng::argInt(a)); });
  method("enableSpawner", [this](const eng::Arg& a) { enableSpawner(eng::argInt(a)); });
  method("disableSpawner", [this](const eng::Arg& a) { disableSpawner(eng::argInt(a)); });
  method("enableTrigger", [this] { enableTrigger(); });
}

void Spawner::start() {
  const auto taken = [this](int id) {
    for (const Spawner* other : world().findObjectsOfType<Spawner>(true))
      if (other != this && other->SpawnID == id) return true;
    return false;
  };
  // 499 identities: a scene with fewer spawners always finds a free one.
  int id = eng::Random::range(kFirstId, kLastId + 1);
  // Spawners not yet started hold 0, outside 1 to 499, and so block no draw. The limit of 4990
  // redraws keeps a crowded scene from looping forever.
  for (int tries = 0; taken(id) && tries < 10 * kLastId; ++tries) id = eng::Random::range(kFirstId, kLastId + 1);
  SpawnID = id;
}

void Spawner::spawnEnemy() {
  const std::string* templ[] = {&EasyEnemy, &MediumEnemy, &HardEnemy, &BossEnemy};
  const int level = static_cast<int>(enemyLevel);
  if (!templ[level]->empty()) {
    if (eng::GameObject* enemy = world().instantiate(*templ[level], transform().position(), eng::kIdentity))
      enemy->sendMessage("setName", SpawnID, eng::SendOptions::DontRequireReceiver);
  } else {
    eng::Log::error(kNoTemplate[level]);
  }
  // Counted even when no template is set; otherwise Normal and Once would log the error on every
  // frame without end.
  ++numEnemy;
  ++spawnedEnemy;
}

void Spawner::update() {
  if (!Spawn) return;
  switch (spawnType) {
    case SpawnTypes::Normal:
      if (numEnemy < totalEnemy) spawnEnemy();
      break;
    case SpawnTypes::Once:
      if (spawnedEnemy < totalEnemy)
        spawnEnemy();
      else
        Spawn = false;
      break;
    case SpawnTypes::Wave:
      // The first pass finds no enemies and opens wave 1. With 5 waves, the end of the fifth
      // raises numWaves to 6 and the pattern stops.
      if (numWaves < totalWaves + 1) {
        if (waveSpawn) spawnEnemy();
        if (numEnemy == 0) {
          waveSpawn = true;
          ++numWaves;
        }
        if (numEnemy == totalEnemy) waveSpawn = false;
      }
      break;
    case SpawnTypes::TimedWave:
      // With 5 waves of 30 s, the first opens after 30 s and the fifth after 150 s; at 180 s the
      // count reaches 6 and the next update switches Spawn off.
      if (numWaves > totalWaves) {
        Spawn = false;
        break;
      }
      timeTillWave += eng::Time::deltaTime();
      if (waveSpawn) spawnEnemy();
      if (timeTillWave >= waveTimer) {
        timeTillWave = 0.0f;
        waveSpawn = true;
        ++numWaves;
        // Survivors of the last wave no longer count, so the new one comes in full size.
        numEnemy = 0;
      }
      if (numEnemy >= totalEnemy) waveSpawn = false;
      break;
  }
}

void Spawner::killEnemy(int sID) {
  if (sID == SpawnID) --numEnemy;
}
void Spawner::enableSpawner(int sID) {
  if (sID == SpawnID) Spawn = true;
}
void Spawner::disableSpawner(int sID) {
  if (sID == SpawnID) Spawn = false;
}
void Spawner::enableTrigger() { Spawn = true; }
