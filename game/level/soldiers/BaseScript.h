#pragma once
// The soldier's brain: the decision cycle ("AICycle" every cycleTime, or
// "PerformanceAICycle" every perfCycleTime in performance mode; the first
// after the phase the controller gives it, so squads think in turns), the choice
// of the behaviour in charge (tactical, combat while engaging, idle; and
// overrides for dodges, staggers, grenades, sounds, parkour and dynamic
// objects), speeds, sprinting, melee, dodging, staggering, the grenade throw
// and warning, hearing, scripted dynamic objects, and the kill step that
// reports to the level hub.
//
// Named methods: "StopMelee" (the melee's end, from the soldier's
// animation). The cover finder and squad orders hook in through
// coverFinderScript, SetTacticalBehaviour and the setters below; each is
// skipped where it is absent.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Layers.h"

namespace eng {
class NavMeshAgent;
class Transform;
}  // namespace eng

namespace Marlowen {

class AnimationScript;
class CoverFinderScript;
class CoverNodeScript;
class CustomAIBehaviour;
class GunScript;
class NavmeshInterface;
class SoundScript;
class TargetScript;

class BaseScript : public eng::Behaviour {
 public:
  enum class AIType { Berserker = 0, Tactical = 1, Custom = 2, Skirmish = 3 };
  enum class IdleBehaviour { Search = 1, Patrol = 2, Wander = 3, MoveToTransform = 4, Custom = 5 };
  enum class AIBehaviour {
    GoToMoveTarget = 0, Cover = 1, Search = 2, Dodging = 3, Patrolling = 4, Wander = 5, UseDynamicObject = 6,
    InvestigateSound = 7, Custom = 8, MoveToTransform = 9, RunFromGrenade = 10, Skirmish = 11, Parkour = 12,
    Stagger = 13, ThrowGrenade = 14
  };

  BaseScript();

  eng::Handle<GunScript> gunScript;
  eng::Handle<SoundScript> audioScript;
  /// Upper-body aim (switched on while engaging).
  eng::Handle<eng::Behaviour> headLookScript;
  eng::Handle<AnimationScript> animationScript;
  eng::Handle<CoverFinderScript> coverFinderScript;
  /// The enemy to fight.
  eng::Handle<eng::Transform> targetTransform;
  eng::LayerMask layerMask = eng::kDefaultRaycastLayers;
  /// A replacement navigation wrapper; one is added when absent.
  eng::Handle<NavmeshInterface> navmeshInterfaceClass;
  eng::Handle<NavmeshInterface> navI;
  eng::Handle<eng::Transform> myTransform;
  eng::Handle<TargetScript> myTargetScript;
  float origAgentStoppingDist = 0.0f;
  float sprintSpeed = 6.0f;
  float runSpeed = 5.0f;
  float alertSpeed = 4.0f;
  float idleSpeed = 3.0f;
  AIType myAIType = AIType::Tactical;
  IdleBehaviour myIdleBehaviour = IdleBehaviour::Wander;
  bool engaging = false;
  float cycleTime = 0.2f;
  float radiusToCallOffSearch = 5.0f;
  eng::Vec3 lastHeardNoisePos{0};
  bool inCover = false;
  eng::Handle<CoverNodeScript> currentCoverNodeScript;
  float timeBetweenSafetyChecks = 1.0f;
  eng::Vec3 currentCoverNodePos{0};
  eng::Vec3 currentCoverNodeFiringPos{0};
  float maxTimeInCover = 10.0f;
  float minTimeInCover = 5.0f;
  bool shouldFireFromCover = true;
  bool foundDynamicCover = false;
  float minDistToTargetIfNotInCover = 5.0f;
  bool useAdvancedCover = false;
  float dodgingSpeed = 6.0f;
  float dodgingTime = 0.5f;
  float dodgingClearHeight = 1.0f;
  eng::Vec3 dodgeClearHeightCheckPos{0};
  float origAcceleration = 0.0f;
  float timeUntilNextDodge = 0.0f;
  float timeBetweenLoSDodges = 4.0f;
  bool shouldTryAndDodge = true;
  bool isDodging = false;
  float minDistToDodge = 5.0f;
  float closeEnoughToPatrolNodeDist = 5.0f;
  std::vector<eng::Handle<eng::Transform>> patrolNodes;
  float wanderDiameter = 50.0f;
  float distToChooseNewWanderPoint = 4.0f;
  eng::Handle<eng::Transform> keyTransform;
  bool canMelee = false;
  float meleeDamage = 100.0f;
  float timeBetweenMelees = 2.0f;
  /// Squared when created.
  float meleeRange = 2.0f;
  float timeUntilMeleeDamageIsDealt = 0.2f;
  bool isMeleeing = false;
  bool canSprint = false;
  /// Compared with the squared distance to the behaviour's destination.
  float distFromTargetToSprint = 25.0f;
  float minSkirmishDistFromTarget = 7.0f;
  float maxSkirmishDistFromTarget = 20.0f;
  bool canCrossBehindTarget = true;
  float maxTimeToWaitAtEachSkirmishPoint = 3.0f;
  float perfCycleTime = 2.0f;
  eng::Handle<CustomAIBehaviour> currentBehaviour;
  bool canOverrideBehaviour = true;
  eng::Handle<CustomAIBehaviour> idleBehaviour;
  eng::Handle<CustomAIBehaviour> combatBehaviour;
  eng::Handle<CustomAIBehaviour> tacticalBehaviour;
  bool usingOverrideBehaviour = false;
  eng::Vec3 vectorLast{0};
  bool isSprinting = false;
  eng::Handle<eng::Transform> transformToRunFrom;
  float distToRunFromGrenades = 10.0f;
  bool shouldRunFromGrenades = true;
  eng::Handle<eng::Transform> movementTargetTransform;
  std::string methodToCall;
  std::string dynamicObjectAnimation;
  AIBehaviour lastBehavior = AIBehaviour::GoToMoveTarget;
  bool usingDynamicObject = false;
  bool canUseDynamicObject = true;
  /// Seconds the dead body lies before it is removed.
  float timeUntilBodyIsDestroyedAfterDeath = 60.0f;
  bool inParkour = false;
  bool canParkour = false;
  bool isStaggered = false;
  float staggerSpeed = 4.0f;
  float staggerTime = 1.5f;
  float minDistRequiredToStagger = 2.0f;
  /// The grenade template thrown by hand.
  std::string grenadePrefab;
  eng::Vec3 targetPos{0};
  eng::Handle<eng::Transform> grenadeSpawn;
  float grenadeDelay = 0.25f;
  float remainingAnimDelay = 0.25f;

  void awake() override;
  void start() override;
  void lateUpdate() override;

  void SetIdleBehaviour(CustomAIBehaviour* c);
  void SetCombatBehaviour(CustomAIBehaviour* c);
  void SetTacticalBehaviour(CustomAIBehaviour* c);
  void SetBehaviour();
  void SetOverrideBehaviour(CustomAIBehaviour* c, bool b);
  void KillOverrideBehaviour();
  bool hasOverrideBehaviour() const { return !canOverrideBehaviour; }
  /// Adds the component of that kind, initiated; none for Custom.
  CustomAIBehaviour* GetNewBehaviour(AIBehaviour t);
  void SetMyTarget(eng::Transform* currentEnemyTransform, eng::Transform* losTargetTransform);
  void RemoveMyTarget() { targetTransform = nullptr; }
  void StartEngage();
  void EndEngage();
  void SetSpeed(float x);
  void SetAlertSpeed() { SetSpeed(alertSpeed); }
  void SetSprintSpeed();
  void SetProperSpeed();
  void CheckToSeeIfWeShouldDodge();
  void StopMelee();
  void WarnOfGrenade(eng::Transform* t, float d);
  bool SetDynamicObject(eng::Transform* obj, const std::string& anim, const std::string& method, bool requireEngaging,
                        float timeToWait = 0.0f);
  /// Started by the awareness: investigates the sound 0.1 s later.
  eng::Routine HearSound(eng::Vec3 s);
  void KillAI(bool headShotStatus);
  void unRegFromAimAssist();
  void StaggerAgent();
  void ThrowGrenade(const std::string& grenadeTemplate, eng::Vec3 tPos, eng::Transform* spawnPos);
  bool CanStartCommand() const { return !isStaggered && !isDodging && !inParkour && !usingDynamicObject; }

  void ShouldFireFromCover(bool b) { shouldFireFromCover = b; }
  bool UsingDynamicObject() const { return usingDynamicObject; }
  bool HaveCover() const;
  eng::Transform* GetTranform() const { return myTransform.get(); }
  bool IsEnaging() const { return engaging; }
  float MaxSpeed() const { return runSpeed; }
  eng::Vec3 GetCurrentCoverNodePos() const { return currentCoverNodePos; }
  eng::LayerMask GetLayerMask() const { return layerMask; }
  bool isCurrentlyActive() const { return enabled(); }
  std::vector<int> GetEnemyTeamIDs() const;
  eng::NavMeshAgent* GetAgent() const;
  float GetWanderDiameter() const { return wanderDiameter; }
  float GetDistToChooseNewWanderPoint() const { return distToChooseNewWanderPoint; }
  eng::Vec3 GetEyePos() const;
  void SetTargetObj(eng::Transform* x) { keyTransform = x; }
  void SetOrigStoppingDistance();
  /// The soldier's position on the ground.
  eng::Vec3 position() const;

 private:
  CustomAIBehaviour* GetCombatBehaviour();
  CustomAIBehaviour* GetIdleBehaviour();
  void SetCurrentBehaviour(CustomAIBehaviour* c);
  eng::Routine AICycle();
  eng::Routine PerformanceAICycle();
  eng::Routine MeleeAttack();
  eng::Routine DodgeCoolDown();
  void MoveAI();
  void StartParkour();
  void setAim(bool on);
  bool targetInClearLine() const;

  /// The share of a cycle the first one waits (the controller's turn).
  float cyclePhase_ = 0.0f;
};

}  // namespace Marlowen
