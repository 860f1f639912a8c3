/*
 * Keeps the shared list of characters and answers which enemy is closest to one of them. Entries
 * are handles, so a destroyed character reads as null and is skipped until the next unregistration
 * sweeps it out. The search compares other characters first and the player last, leaving its
 * distances in the member fields, which each new search overwrites.
 */
#include "game/player/npc/NPCRegistry.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/player/npc/AI.h"
#include "game/player/npc/CharacterDamage.h"
#include "game/player/body/PlayerRigLinks.h"

void NPCRegistry::start() {
  const PlayerRigLinks rig = PlayerRigLinks::find();
  FPSWalker = rig.walker;
  playerObj = rig.playerObj;
  if (eng::GameObject* p = rig.playerObj.get()) playerTransform = &p->transform();
}

void NPCRegistry::RegisterNPC(AI& npc) {
  // Registering twice is harmless; a duplicate entry would make the loops handle the character
  // twice.
  for (const eng::Handle<AI>& h : Npcs)
    if (h.get() == &npc) return;
  Npcs.emplace_back(&npc);
}

void NPCRegistry::UnregisterNPC(AI& npc) {
  std::erase_if(Npcs, [&npc](const eng::Handle<AI>& h) { return !h || h.get() == &npc; });
}

eng::Transform* NPCRegistry::FindClosestTarget(const AI& npc) {
  const eng::Vec3 from = npc.transform().position();
  eng::Transform* best = nullptr;
  nearestNpcDist = std::numeric_limits<float>::infinity();
  for (const eng::Handle<AI>& h : Npcs) {
    AI* other = h.get();
    if (!other || other == &npc || other->factionNum == npc.factionNum || !other->isActiveAndEnabled()) continue;
    const CharacterDamage* health = other->CharacterDamageComponent.get();
    // A character without a health component counts as alive.
    if (health && health->hitPoints <= 0.0f) continue;
    NpcDist = eng::math::distance(from, other->transform().position());
    // The strict comparison keeps the earlier entry when two are equally far.
    if (NpcDist < nearestNpcDist) {
      nearestNpcDist = NpcDist;
      best = &other->transform();
    }
  }
  if (eng::Transform* p = playerTransform.get(); p && npc.hostileToPlayer()) {
    playerDist = eng::math::distance(from, p->position());
    // With playerDistMod 5, a player at 10 counts as 15 and loses to a character at 12. The raised
    // value is also what the range check below sees, so an attackRange of 12 would not reach that
    // player even when alone.
    if (playerDist + playerDistMod < nearestNpcDist) {
      nearestNpcDist = playerDist + playerDistMod;
      best = p;
    }
  }
  // With no candidate the distance is still infinite and the result is null.
  return nearestNpcDist <= npc.attackRange ? best : nullptr;
}

void NPCRegistry::MoveFolowingNpcs(eng::Vec3 position) {
  for (const eng::Handle<AI>& h : Npcs) {
    AI* npc = h.get();
    if (!npc || !npc->followPlayer) continue;
    if (eng::NavMeshAgent* nav = npc->agent.get()) nav->setDestination(position);
  }
}
