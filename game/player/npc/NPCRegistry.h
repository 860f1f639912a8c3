#pragma once
// The list of package characters, on the scene object "NPC Manager": they
// register when they start and leave when they die.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class AI;
class FPSRigidBodyWalker;

class NPCRegistry : public eng::Behaviour {
 public:
  eng::Handle<FPSRigidBodyWalker> FPSWalker;
  std::vector<eng::Handle<AI>> Npcs;
  eng::Handle<eng::GameObject> playerObj;
  eng::Handle<eng::Transform> playerTransform;
  float nearestNpcDist = 0.0f;
  float NpcDist = 0.0f;
  float playerDist = 0.0f;
  /// The player counts this much farther than it is (characters prefer each other).
  float playerDistMod = 0.0f;

  void start() override;
  void RegisterNPC(AI& npc);
  void UnregisterNPC(AI& npc);
  /// The nearest enemy of `npc` within its attack range: a character of
  /// another faction, or the player when the character is hostile to it.
  /// Null when none is in range.
  eng::Transform* FindClosestTarget(const AI& npc);
  /// Characters following the player walk toward it.
  void MoveFolowingNpcs(eng::Vec3 position);
};
