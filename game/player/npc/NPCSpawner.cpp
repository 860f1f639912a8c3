/*
 * Runs a countdown in update and creates a character when it ends, as long as the limits allow.
 * Npcs holds the living ones and shrinks when CharacterDamage unregisters a dead one, while
 * spawnedNpcAmt only grows, so deaths free a place but do not restore the total.
 */
#include "game/player/npc/NPCSpawner.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/player/npc/AI.h"

void NPCSpawner::start() { timeLeft = spawnDelay; }

void NPCSpawner::update() {
  std::erase_if(Npcs, [](const eng::Handle<AI>& h) { return !h; });
  if (pauseSpawning) return;
  // The countdown stands still while the place is full. With one place and spawnTime 30, a
  // replacement comes 30 seconds after the death, not 30 seconds after the last spawn.
  if (static_cast<int>(Npcs.size()) >= maxActiveNpcs) return;
  if (!unlimitedSpawning && spawnedNpcAmt >= NpcsToSpawn) return;
  timeLeft -= eng::Time::deltaTime();
  if (timeLeft > 0.0f) return;
  timeLeft = spawnTime;
  spawn();
}

void NPCSpawner::spawn() {
  if (!world().hasTemplate(NPCPrefab)) {
    eng::Log::warning(fmt::format("NPCSpawner '{}': unknown character template '{}'", gameObject().name, NPCPrefab));
    // Pausing stops the same warning from being logged again at every interval.
    pauseSpawning = true;
    return;
  }
  NPCInstance = world().instantiate(NPCPrefab, transform().position(), transform().rotation());
  eng::GameObject* npc = NPCInstance.get();
  AI* ai = npc ? npc->getComponent<AI>() : nullptr;
  if (!ai) return;
  ++spawnedNpcAmt;
  ai->spawned = true;
  ai->waypointGroup = waypointGroup;
  ai->firstWaypoint = firstWaypoint;
  ai->huntPlayer = huntPlayer;
  // This link lets the death code find its way back to UnregisterSpawnedNPC and free the place.
  ai->NPCSpawnerComponent = this;
  AIcomponent = ai;
  Npcs.emplace_back(ai);
}

void NPCSpawner::UnregisterSpawnedNPC(AI& npc) {
  std::erase_if(Npcs, [&npc](const eng::Handle<AI>& h) { return !h || h.get() == &npc; });
}
