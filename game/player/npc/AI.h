#pragma once
// A first-person package character: a navigation-mesh character that
// patrols its waypoints or stands watch, hears and sees targets, and attacks
// them with its gun (NPCAttack). Its health is CharacterDamage, its hit
// zones LocationDamage (layer 13).
//
// Factions: characters of factionNum 1 are the player's side and leave the
// player alone unless the player attacks them; any other faction takes the
// player as a target. Characters of different factions fight each other.
// With huntPlayer set a character always takes the player as its target and
// pursues it without seeing or hearing it (the level trigger
// "AIAlert_Trigger" sets it).
//
// The brain decides every 0.3 s (reaction time); the navigation agent moves
// it every frame.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Layers.h"

namespace eng {
class Animator;
class AudioSource;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace eng

class CharacterDamage;
class FPSRigidBodyWalker;
class NPCAttack;
class NPCRegistry;
class NPCSpawner;
class PlayerWeapons;

class AI : public eng::Behaviour {
 public:
  // --- links ----------------------------------------------------------------
  /// Placed by a spawner.
  bool spawned = false;
  eng::Handle<eng::GameObject> playerObj;
  eng::Handle<eng::Transform> playerTransform;
  eng::Handle<eng::GameObject> NPCMgrObj;
  eng::Handle<FPSRigidBodyWalker> FPSWalker;
  eng::Handle<NPCAttack> NPCAttackComponent;
  eng::Handle<PlayerWeapons> PlayerWeaponsComponent;
  eng::Handle<CharacterDamage> TargetCharacterDamageComponent;
  eng::Handle<CharacterDamage> CharacterDamageComponent;
  eng::Handle<NPCSpawner> NPCSpawnerComponent;
  eng::Handle<NPCRegistry> NPCRegistryComponent;
  eng::Handle<AI> TargetAIComponent;
  eng::Handle<eng::NavMeshAgent> agent;
  eng::Handle<eng::Animator> AnimatorComponent;
  /// Chance that the character is present at all.
  float randomSpawnChance = 1.0f;

  // --- movement (m/s) ---------------------------------------------------------
  float runSpeed = 4.0f;
  float walkSpeed = 1.5f;
  float speedAmt = 1.5f;

  // --- allegiance ---------------------------------------------------------------
  int factionNum = 1;
  bool ignoreFriendlyFire = false;
  bool playerAttacked = false;
  float attackedTime = -16.0f;

  // --- orders -----------------------------------------------------------------------
  eng::Handle<eng::Transform> myTransform;
  bool huntPlayer = false;
  bool patrolOnce = false;
  bool walkOnPatrol = true;
  int curWayPoint = 0;
  std::vector<eng::Handle<eng::Transform>> waypointGroup;
  /// 1-based first waypoint.
  int firstWaypoint = 1;
  bool standWatch = false;
  bool followPlayer = false;
  bool orderedMove = false;
  float pickNextDestDist = 2.5f;
  eng::Vec3 startPosition{0};
  float spawnTime = 0.0f;

  // --- voice ----------------------------------------------------------------------------
  float vocalVol = 0.7f;
  std::vector<eng::AudioClip> alertSnds;
  float alertVol = 0.7f;
  eng::Handle<eng::AudioSource> vocalFx;
  eng::Handle<eng::AudioSource> footstepsFx;

  // --- combat -----------------------------------------------------------------------------
  float shootRange = 15.0f;
  float attackRange = 30.0f;
  float listenRange = 30.0f;
  /// Seconds a burst lasts.
  float shotDuration = 0.5f;
  /// Eye height above the root.
  float eyeHeight = 1.6f;
  eng::Handle<eng::Transform> target;
  bool targetVisible = false;
  float lastVisibleTime = -16.0f;
  eng::Vec3 targetPos{0};
  float attackTime = 0.0f;
  bool attackFinished = true;
  float targetDistance = 0.0f;
  eng::Vec3 targetDirection{0};
  bool sightBlocked = false;
  /// The player stands behind the character (backstab).
  bool playerIsBehind = false;
  float targetEyeHeight = 0.0f;
  bool pursueTarget = false;
  eng::Vec3 lastVisibleTargetPosition{0};
  /// Seconds a lost target is searched for.
  float timeout = 6.0f;
  bool heardPlayer = false;
  bool heardTarget = false;
  bool damaged = false;
  float lastDamageTime = 0.0f;
  /// Layers that block the character's sight.
  eng::LayerMask searchMask = eng::kDefaultRaycastLayers;

  void awake() override;
  void start() override;
  void onEnable() override;
  void update() override;

  /// Toggles following the player (the use key of the package).
  void CommandNPC();
  /// Walks (or runs) to a position and holds there.
  void GoToPosition(eng::Vec3 position, bool runToPos);
  void ChangeFaction(int factionChange);
  /// Waits for the navigation mesh, then starts the brain.
  eng::Routine SpawnNPC();
  /// Sees the current target (or, without one, hears the player).
  bool CanSeeTarget();
  /// The world point the character aims at: the target's eye point.
  eng::Vec3 aimPoint() const;
  /// A character of this faction takes the player as a target.
  bool hostileToPlayer() const { return factionNum != 1 || playerAttacked; }

 private:
  eng::Routine Think();
  void chooseTarget();
  void attack();
  void patrolStep();
  bool playerMadeNoise() const;
  eng::Vec3 eyePoint() const;
  float burstEnd_ = 0.0f;
  float lostAt_ = -1.0f;
  bool warnedNoMesh_ = false;
};
