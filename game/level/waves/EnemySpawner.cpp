/*
 * Ranks spawn points by distance from the player, sorts them into seen and hidden by their probes,
 * and cuts a soldier total into random groups. The distance helpers append to the shared
 * distanceList, so the searches that use it clear it first, then repeatedly take out its smallest
 * entry together with the matching point. Results hold for the player's position at the time of
 * the call.
 */
#include "game/level/waves/EnemySpawner.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/waves/PlayerVisibilityCalculator.h"
#include "game/player/body/FPSPlayer.h"

namespace {

constexpr size_t kHiddenPointsWanted = 4;
/// The two points nearest the player are never used: a soldier there would
/// appear on the player's doorstep.
constexpr size_t kNearestSkipped = 2;

// A dead point gets the largest float, so it sorts last and the list still holds one distance per
// point.
float distanceTo(const eng::Handle<eng::Transform>& point, const eng::Transform& player) {
  const eng::Transform* p = point.get();
  return p ? glm::distance(p->position(), player.position()) : std::numeric_limits<float>::max();
}

}  // namespace

eng::Transform* EnemySpawner::playerTransform() {
  const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  if (!hub) return nullptr;
  if (FPSPlayer* body = hub->playerData.fpsPlayerScript.get()) return &body->transform();
  // The hub's player object is the fallback while there is no live body script.
  if (eng::GameObject* rig = hub->playerData.player.get()) return &rig->transform();
  return nullptr;
}

// Asking turns a point that has a probe toward the player, so the question itself changes the
// scene.
bool EnemySpawner::visibleFrom(eng::Transform& point) {
  PlayerVisibilityCalculator* probe = point.gameObject().getComponent<PlayerVisibilityCalculator>();
  return !probe || probe->checkPlayerVisibility();
}

void EnemySpawner::setEnemyWavesPlan(int totalEnemies, int maxEnemiesInWave) {
  int remaining = totalEnemies;
  const int cap = std::max(1, maxEnemiesInWave);
  do {
    // The range leaves out its upper bound, hence the plus one. With a total of 5 and a maximum of
    // 3, a first draw of 3 leaves 2, so the next is drawn from 1 to 2. A total of 0 still yields
    // one group of 1.
    const int size = eng::Random::range(1, std::min(cap, std::max(1, remaining)) + 1);
    enemyRandomWavesSizes.push_back(size);
    remaining -= size;
  } while (remaining > 0);
}

void EnemySpawner::getDistanceListOfAll() {
  const eng::Transform* player = playerTransform();
  if (!player) {
    eng::Log::info("player is null");
    return;
  }
  for (const eng::Handle<eng::Transform>& point : spawnPoints) distanceList.push_back(distanceTo(point, *player));
}

void EnemySpawner::getArrangedDistanceListOfAllSpawnPoints() {
  distanceList.clear();
  getDistanceListOfAll();
  remainingPoints = spawnPoints;
  arrangedlist.clear();
  // Without a player there is nothing to measure: the points keep their order.
  if (distanceList.size() != remainingPoints.size()) {
    distanceList.clear();
    arrangedPoints = spawnPoints;
    return;
  }
  // Distances 9, 4, 7 pick index 1, then 9, 7 pick index 1 again, then 9 picks 0: points 1, 2, 0.
  // Both erases use the same index, or distances would no longer match their points.
  for (size_t n = 0; n < spawnPoints.size(); ++n) {
    closestDistIndex = 0;
    for (size_t i = 1; i < distanceList.size(); ++i)
      if (distanceList[i] < distanceList[static_cast<size_t>(closestDistIndex)]) closestDistIndex = static_cast<int>(i);
    arrangedlist.push_back(remainingPoints[static_cast<size_t>(closestDistIndex)]);
    distanceList.erase(distanceList.begin() + closestDistIndex);
    remainingPoints.erase(remainingPoints.begin() + closestDistIndex);
  }
  arrangedPoints = arrangedlist;
}

EnemySpawner::Points EnemySpawner::getNearestInvisiblePoints() {
  getArrangedDistanceListOfAllSpawnPoints();
  nearestSpawnPointsList.clear();
  // The first two are passed over even when hidden. The loop stops at the fourth hit, so points
  // beyond it are neither probed nor turned. With no player, points that have a probe count as
  // hidden.
  for (size_t i = kNearestSkipped; i < arrangedPoints.size() && nearestSpawnPointsList.size() < kHiddenPointsWanted; ++i)
    if (eng::Transform* point = arrangedPoints[i].get(); point && !visibleFrom(*point))
      nearestSpawnPointsList.push_back(arrangedPoints[i]);
  return nearestSpawnPointsList;
}

// Sorts its own copy and leaves the shared lists alone; without a player the copy stays in list
// order.
EnemySpawner::Points EnemySpawner::getArrangedCopyOfSpawnPoints() {
  Points copy = spawnPoints;
  if (const eng::Transform* player = playerTransform())
    std::sort(copy.begin(), copy.end(), [player](const auto& a, const auto& b) {
      return distanceTo(a, *player) < distanceTo(b, *player);
    });
  return copy;
}

EnemySpawner::Points EnemySpawner::getShortListedSpawnPointsForTDM(int numberOfPoints) {
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
  const size_t n = std::min(spawnPoints.size(), static_cast<size_t>(std::max(0, numberOfPoints)));
  return Points(spawnPoints.begin(), spawnPoints.begin() + static_cast<std::ptrdiff_t>(n));
}

EnemySpawner::Points EnemySpawner::getShortListedSpawnPointsForTDM(int numberOfPoints, Points& givenSpawnPoints) {
  const auto n = static_cast<std::ptrdiff_t>(
      std::min(givenSpawnPoints.size(), static_cast<size_t>(std::max(0, numberOfPoints))));
  Points taken(givenSpawnPoints.begin(), givenSpawnPoints.begin() + n);
  // Erasing what was copied keeps successive calls apart: asking a list of 5 for 3 points twice
  // gives 3, then 2.
  givenSpawnPoints.erase(givenSpawnPoints.begin(), givenSpawnPoints.begin() + n);
  return taken;
}

void EnemySpawner::setVisibleSpawnPoints() {
  for (const eng::Handle<eng::Transform>& point : spawnPoints)
    if (eng::Transform* p = point.get(); p && visibleFrom(*p)) visibleSpawnPoints.push_back(point);
}

void EnemySpawner::setInvisibleSpawnPoints() {
  for (const eng::Handle<eng::Transform>& point : spawnPoints)
    if (eng::Transform* p = point.get(); p && !visibleFrom(*p)) invisibleSpawnPoints.push_back(point);
}

void EnemySpawner::getDistanceListOfAllInvisibles() {
  const eng::Transform* player = playerTransform();
  if (!player) return;
  for (const eng::Handle<eng::Transform>& point : invisibleSpawnPoints) distanceList.push_back(distanceTo(point, *player));
}

// The hidden points are gathered before their distances, which must run parallel to them. With no
// player the sizes differ and the result is empty. Picked points leave invisibleSpawnPoints, and
// the two nearest are not skipped here.
void EnemySpawner::setNearestSpawnPoints() {
  setVisibleSpawnPoints();
  setInvisibleSpawnPoints();
  distanceList.clear();
  getDistanceListOfAllInvisibles();
  Points nearest;
  for (size_t n = 0; n < kHiddenPointsWanted && !invisibleSpawnPoints.empty() &&
                     distanceList.size() == invisibleSpawnPoints.size();
       ++n) {
    size_t best = 0;
    for (size_t i = 1; i < distanceList.size(); ++i)
      if (distanceList[i] < distanceList[best]) best = i;
    nearest.push_back(invisibleSpawnPoints[best]);
    invisibleSpawnPoints.erase(invisibleSpawnPoints.begin() + static_cast<std::ptrdiff_t>(best));
    distanceList.erase(distanceList.begin() + static_cast<std::ptrdiff_t>(best));
  }
  nearestSpawnPointsList = nearest;
}
