#pragma once
// Places package characters from a template at its position: up to
// maxActiveNpcs at a time, NpcsToSpawn in all unless unlimitedSpawning, one
// every spawnTime seconds unless paused.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class AI;

class NPCSpawner : public eng::Behaviour {
 public:
  /// Template name of the character.
  std::string NPCPrefab;
  /// Seconds before the first character.
  float spawnDelay = 0.0f;
  float spawnTime = 30.0f;
  eng::Handle<eng::GameObject> NPCInstance;
  std::vector<eng::Handle<AI>> Npcs;
  float timeLeft = 0.0f;
  std::vector<eng::Handle<eng::Transform>> waypointGroup;
  int firstWaypoint = 1;
  eng::Handle<AI> AIcomponent;
  bool unlimitedSpawning = false;
  bool huntPlayer = false;
  int maxActiveNpcs = 1;
  int NpcsToSpawn = 1;
  int spawnedNpcAmt = 0;
  bool pauseSpawning = false;

  void start() override;
  void update() override;
  void UnregisterSpawnedNPC(AI& npc);

 private:
  void spawn();
};
