#pragma once
// The spawn-point selector of a gameplay scene, beside its level organiser.
// It plans a classic level's waves (the soldier total split at random into
// groups of one to three), counts the running group's spawns and kills, and
// finds the spawn points the player cannot see. Team deathmatch takes its
// spawn lists from here too.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class EnemySpawner : public eng::Behaviour {
 public:
  using Points = std::vector<eng::Handle<eng::Transform>>;

  /// Planned group sizes, in spawn order.
  std::vector<int> enemyRandomWavesSizes;
  /// The running group, the kills counted toward it, the soldiers it spawned.
  int currentEnemyWave = 0;
  int currentWaveKilledEnemies = 0;
  int numOfEnemiesSpawnedForCrntWave = 0;
  /// Soldier template reference; the waves draw from the hub's list.
  eng::Handle<eng::GameObject> enemy;
  Points visibleSpawnPoints;
  Points invisibleSpawnPoints;
  /// Scratch: distances from the player, parallel to the list being sorted.
  std::vector<float> distanceList;
  /// Every spawn point of the level; the organiser sets them.
  Points spawnPoints;
  /// The last hidden-point search's result.
  Points nearestSpawnPointsList;
  /// Every spawn point, nearest to the player first.
  Points arrangedPoints;
  Points arrangedlist;
  Points remainingPoints;
  int closestDistIndex = 0;
  /// The candidate index any wave group drew last (kept across levels).
  static inline int previousRandom = 0;

  /// The player the spawn points are measured from and probed for: the
  /// live hub's player body; null outside a level.
  static eng::Transform* playerTransform();

  /// Appends group sizes, each drawn from 1 to min(maxEnemiesInWave, what is
  /// left), until they sum to `totalEnemies`.
  void setEnemyWavesPlan(int totalEnemies, int maxEnemiesInWave);
  /// Up to 4 hidden points, nearest first, past the two nearest points.
  Points getNearestInvisiblePoints();
  /// Sorts every spawn point by distance from the player into arrangedPoints
  /// (a stable selection: of equal distances the earlier point comes first).
  void getArrangedDistanceListOfAllSpawnPoints();
  /// Appends each spawn point's distance from the player to distanceList.
  void getDistanceListOfAll();
  /// A copy of spawnPoints sorted by distance from the player.
  Points getArrangedCopyOfSpawnPoints();
  /// The first `numberOfPoints` spawn points.
  Points getShortListedSpawnPointsForTDM(int numberOfPoints);
  /// The first `numberOfPoints` of `givenSpawnPoints`, which are removed there.
  Points getShortListedSpawnPointsForTDM(int numberOfPoints, Points& givenSpawnPoints);

  void setVisibleSpawnPoints();
  void setInvisibleSpawnPoints();
  void getDistanceListOfAllInvisibles();
  /// The 4 hidden points nearest the player into nearestSpawnPointsList.
  void setNearestSpawnPoints();
  void removeShortListFromList(const Points&) {}
  void spawnEnemy() {}
  void selectSpawnPoint() {}

  /// Whether the probe on `point` sees the player (a point without a probe
  /// counts as seen: it is never a hidden point).
  static bool visibleFrom(eng::Transform& point);
};
