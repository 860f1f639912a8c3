// The level hub's classic waves: the plan 1.5 s into the level, then one
// group at a time, one soldier every 0.5 s at points the player cannot see.
// The kill report (AccessibleObjectsHandlerResults.cpp) starts each next
// group once the running one has lost as many soldiers as it had.

#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/waves/EnemySpawner.h"

namespace {

constexpr float kPlanDelay = 1.5f;
constexpr float kSpawnInterval = 0.5f;
constexpr int kMaxGroupSize = 3;

/// Where a wave goes when no hidden point is left: the spawn point farthest
/// from the player, or the spawner itself in a level without spawn points.
eng::Transform& farthestPoint(EnemySpawner& spawner) {
  const eng::Transform* player = EnemySpawner::playerTransform();
  eng::Transform* best = nullptr;
  float bestDistance = -1.0f;
  for (const eng::Handle<eng::Transform>& point : spawner.spawnPoints) {
    eng::Transform* p = point.get();
    if (!p) continue;
    const float d = player ? glm::distance(p->position(), player->position()) : 0.0f;
    if (d > bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return best ? *best : spawner.transform();
}

}  // namespace

eng::Routine AccessibleObjectsHandler::initEnemiesWave() {
  co_await eng::waitSeconds(kPlanDelay);
  EnemySpawner* spawner = enemySpawner.get();
  if (!spawner) co_return;
  spawner->setEnemyWavesPlan(totalSoldiers, kMaxGroupSize);
  spawner->currentEnemyWave = 0;
  startRoutine(SpawnSoldierWaveGroup(spawner->enemyRandomWavesSizes.front()), "SpawnSoldierWaveGroup");
}

eng::Routine AccessibleObjectsHandler::SpawnSoldierWaveGroup(int numOfSoldiersForCrntWave) {
  EnemySpawner* spawner = enemySpawner.get();
  if (!spawner) co_return;
  spawner->currentWaveKilledEnemies = 0;
  spawner->numOfEnemiesSpawnedForCrntWave = 0;
  spawnPoints = spawner->getNearestInvisiblePoints();

  while (spawner->numOfEnemiesSpawnedForCrntWave < numOfSoldiersForCrntWave) {
    co_await eng::waitSeconds(kSpawnInterval);
    spawner = enemySpawner.get();
    if (!spawner) co_return;

    eng::Transform* at = nullptr;
    if (!spawnPoints.empty()) {
      const int count = static_cast<int>(spawnPoints.size());
      int i = eng::Random::range(0, count);
      if (i == EnemySpawner::previousRandom) i = i + 1 >= count ? 0 : i + 1;
      EnemySpawner::previousRandom = i;
      at = spawnPoints[static_cast<size_t>(i)].get();
      // The player may have come round the corner since the search.
      if (!at || EnemySpawner::visibleFrom(*at)) {
        spawnPoints = spawner->getNearestInvisiblePoints();
        at = spawnPoints.empty()
                 ? nullptr
                 : spawnPoints[static_cast<size_t>(eng::Random::range(0, static_cast<int>(spawnPoints.size())))].get();
      }
    }
    if (!at) {
      at = &farthestPoint(*spawner);
      eng::Log::warning("wave group: no hidden spawn point, the soldier comes at the farthest point \"" +
                        at->gameObject().name + "\"");
    }

    const std::string soldier = SelectSoldier();
    if (soldier.empty())
      eng::Log::warning("wave group: the level has no soldier templates");
    else if (eng::GameObject* spawned = world().instantiate(soldier, at->position(), at->rotation()))
      spawned->setActive(true);
    ++soldierIndex;
    ++spawner->numOfEnemiesSpawnedForCrntWave;
  }
}

std::string AccessibleObjectsHandler::SelectSoldier() {
  if (levelsData.aISoldier.empty()) return {};
  return levelsData.aISoldier[static_cast<size_t>(eng::Random::range(0, static_cast<int>(levelsData.aISoldier.size())))];
}
