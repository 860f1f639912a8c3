/*
 * Picks the behaviour that drives a soldier and runs it on two clocks: a timed cycle that thinks,
 * sends destinations and decides melee and sprint, and lateUpdate, which steps the behaviour each
 * frame and starts parkour and dodges. Awake readies navigation, then start builds the combat and
 * idle behaviours and launches one of the two cycles. SetBehaviour chooses among three slots,
 * while SetOverrideBehaviour puts a temporary behaviour in front of them without touching them.
 * canOverrideBehaviour is the shared gate: while it is false, other behaviours are refused until
 * the override is killed or its handle goes empty.
 */
#include "game/level/soldiers/BaseScript.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/soldiers/AnimationScript.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/CustomAIBehaviour.h"
#include "game/level/soldiers/CustomCommand.h"
#include "game/level/soldiers/GunScript.h"
#include "game/level/soldiers/NavmeshInterface.h"
#include "game/level/soldiers/Sight.h"
#include "game/level/soldiers/SoundScript.h"
#include "game/level/soldiers/TargetScript.h"
#include "game/level/soldiers/behaviours/ActionBehaviours.h"
#include "game/level/soldiers/behaviours/Cover.h"
#include "game/level/soldiers/behaviours/MovementBehaviours.h"
#include "game/level/soldiers/behaviours/Skirmish.h"
#include "game/level/tdm/TdmInfoContainer.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/AimAssistTarget.h"
#include "game/player/body/SelectTarget.h"

namespace Marlowen {

BaseScript::BaseScript() {
  method("StopMelee", [this] { StopMelee(); });
}

void BaseScript::awake() {
  myTransform = &transform();
  // A random share of the interval, so soldiers created together do not all try their first dodge
  // at once.
  timeUntilNextDodge = eng::Random::value() * timeBetweenLoSDodges;
  // Squared in place for comparison with squared distances: the default 2 becomes 4. A value
  // assigned after awake must already be squared.
  meleeRange *= meleeRange;
  dodgeClearHeightCheckPos = eng::Vec3(0, dodgingClearHeight, 0);
  // navI has to exist before start, because SetBehaviour there already sends a speed through it.
  navI = navmeshInterfaceClass ? navmeshInterfaceClass.get() : &gameObject().addComponent<NavmeshInterface>();
  navI->Initialize(gameObject());
  // Idle speed is capped by run speed: 3 with a run speed of 5 stays 3, while 7 would become 5.
  idleSpeed = std::min(idleSpeed, runSpeed);
  setAim(false);
}

// For a soldier that is not engaging, the first SetBehaviour finds no idle behaviour yet and the
// second puts it in charge. Both calls are skipped while a locking override is active. Without a
// controller the brain switches itself off and no cycle starts.
void BaseScript::start() {
  combatBehaviour = GetCombatBehaviour();
  if (canOverrideBehaviour) SetBehaviour();
  idleBehaviour = GetIdleBehaviour();
  if (canOverrideBehaviour) SetBehaviour();
  ControllerScript* controller = ControllerScript::currentController.get();
  if (!controller) {
    setEnabled(false);
    return;
  }
  layerMask = controller->GetLayerMask();
  cyclePhase_ = controller->NextCyclePhase();
  // The mode is read once to choose the cycle, so changing it later does not move a running
  // soldier to the other routine.
  if (ControllerScript::pMode) {
    startRoutine(PerformanceAICycle(), "PerformanceAICycle");
  } else {
    startRoutine(AICycle(), "AICycle");
  }
}

// Custom yields null, and start stores that null in the slot. A behaviour of one's own therefore
// has to be handed to SetCombatBehaviour after start has run.
CustomAIBehaviour* BaseScript::GetCombatBehaviour() {
  switch (myAIType) {
    case AIType::Berserker: return GetNewBehaviour(AIBehaviour::GoToMoveTarget);
    case AIType::Tactical: return GetNewBehaviour(AIBehaviour::Cover);
    case AIType::Skirmish: return GetNewBehaviour(AIBehaviour::Skirmish);
    case AIType::Custom: break;
  }
  return nullptr;
}

CustomAIBehaviour* BaseScript::GetIdleBehaviour() {
  switch (myIdleBehaviour) {
    case IdleBehaviour::Search: return GetNewBehaviour(AIBehaviour::Search);
    case IdleBehaviour::Patrol: return GetNewBehaviour(AIBehaviour::Patrolling);
    case IdleBehaviour::Wander: return GetNewBehaviour(AIBehaviour::Wander);
    case IdleBehaviour::MoveToTransform: return GetNewBehaviour(AIBehaviour::MoveToTransform);
    case IdleBehaviour::Custom: break;
  }
  return nullptr;
}

// Each call attaches a new component, even if the caller then fails to install it. Callers
// therefore test canOverrideBehaviour before they ask for an override, since SetOverrideBehaviour
// refuses silently and would leave the component behind.
CustomAIBehaviour* BaseScript::GetNewBehaviour(AIBehaviour t) {
  CustomAIBehaviour* b = nullptr;
  eng::GameObject& o = gameObject();
  switch (t) {
    case AIBehaviour::GoToMoveTarget: b = &o.addComponent<ChargeTarget>(); break;
    case AIBehaviour::Cover: b = &o.addComponent<Cover>(); break;
    case AIBehaviour::Search: b = &o.addComponent<Search>(); break;
    case AIBehaviour::Dodging: b = &o.addComponent<Dodge>(); break;
    case AIBehaviour::Patrolling: b = &o.addComponent<Patrol>(); break;
    case AIBehaviour::Wander: b = &o.addComponent<Wander>(); break;
    case AIBehaviour::UseDynamicObject: b = &o.addComponent<DynamicObject>(); break;
    case AIBehaviour::InvestigateSound: b = &o.addComponent<InvestigateSound>(); break;
    case AIBehaviour::MoveToTransform: b = &o.addComponent<MoveToTransform>(); break;
    case AIBehaviour::RunFromGrenade: b = &o.addComponent<RunAwayFromGrenade>(); break;
    case AIBehaviour::Skirmish: b = &o.addComponent<Marlowen::Skirmish>(); break;
    case AIBehaviour::Parkour: b = &o.addComponent<Marlowen::Parkour>(); break;
    case AIBehaviour::Stagger: b = &o.addComponent<Marlowen::Stagger>(); break;
    case AIBehaviour::ThrowGrenade: b = &o.addComponent<Marlowen::ThrowGrenade>(); break;
    case AIBehaviour::Custom: return nullptr;
  }
  // The link to the brain is set before Initiate, so the behaviour can already use it there.
  b->baseScript = this;
  b->Initiate();
  return b;
}

void BaseScript::SetIdleBehaviour(CustomAIBehaviour* c) {
  idleBehaviour = c;
  if (canOverrideBehaviour) SetBehaviour();
}

void BaseScript::SetCombatBehaviour(CustomAIBehaviour* c) {
  combatBehaviour = c;
  if (canOverrideBehaviour) SetBehaviour();
}

// StartEngage comes first and may briefly put the combat behaviour in charge; the SetBehaviour
// below then replaces it. Passing null empties the slot, and the choice falls back to combat.
void BaseScript::SetTacticalBehaviour(CustomAIBehaviour* c) {
  if (!engaging) StartEngage();
  tacticalBehaviour = c;
  if (canOverrideBehaviour) SetBehaviour();
}

// A tactical behaviour wins even when the soldier is not engaging; combat counts only while
// engaging, and idle fills what is left. An engaged soldier with neither of the first two
// therefore runs its idle behaviour. The outgoing behaviour gets OnEndBehaviour even when the same
// one is chosen again. If all three are empty, lateUpdate tries again next frame.
void BaseScript::SetBehaviour() {
  SetProperSpeed();
  if (CustomAIBehaviour* cur = currentBehaviour.get()) cur->OnEndBehaviour();
  CustomAIBehaviour* next = tacticalBehaviour.get();
  if (!next && engaging) next = combatBehaviour.get();
  if (!next) next = idleBehaviour.get();
  SetCurrentBehaviour(next);
}

void BaseScript::SetCurrentBehaviour(CustomAIBehaviour* c) { currentBehaviour = c; }

// With b true the override locks out SetBehaviour's guarded callers and further overrides. With b
// false it takes over but stays replaceable, as for staggers and heard sounds.
void BaseScript::SetOverrideBehaviour(CustomAIBehaviour* c, bool b) {
  if (!canOverrideBehaviour) return;
  usingOverrideBehaviour = true;
  if (CustomAIBehaviour* cur = currentBehaviour.get()) cur->OnEndBehaviour();
  canOverrideBehaviour = !b;
  SetCurrentBehaviour(c);
}

// Reopens the gate without choosing a successor; lateUpdate does that once the killed behaviour's
// handle is empty, unless another override is installed first.
void BaseScript::KillOverrideBehaviour() {
  if (!usingOverrideBehaviour) return;
  if (CustomAIBehaviour* cur = currentBehaviour.get()) cur->KillBehaviour();
  usingOverrideBehaviour = false;
  canOverrideBehaviour = true;
}

void BaseScript::SetMyTarget(eng::Transform* currentEnemyTransform, eng::Transform* losTargetTransform) {
  targetTransform = currentEnemyTransform;
  if (GunScript* gun = gunScript.get()) gun->AssignTarget(currentEnemyTransform, losTargetTransform);
}

void BaseScript::StartEngage() {
  if (AnimationScript* anim = animationScript.get()) anim->SetEngaging();
  if (SoundScript* voice = audioScript.get()) voice->PlaySpottedAudio();
  // Set before SetBehaviour, which reads it to pick the combat behaviour and the run speed.
  engaging = true;
  if (canOverrideBehaviour) SetBehaviour();
  // SetBehaviour is skipped under a locking override, so the speed is raised here as well.
  SetSpeed(runSpeed);
  if (!usingDynamicObject && !isMeleeing) setAim(true);
}

void BaseScript::EndEngage() {
  setAim(false);
  // Cleared before SetBehaviour so that the choice falls past the combat slot. A tactical
  // behaviour still in its slot stays in charge.
  engaging = false;
  if (AnimationScript* anim = animationScript.get()) anim->SetDisengage();
  if (canOverrideBehaviour) SetBehaviour();
  if (GunScript* gun = gunScript.get()) gun->EndEngage();
}

void BaseScript::SetSpeed(float x) {
  if (NavmeshInterface* nav = navI.get()) nav->SetSpeed(x);
}

void BaseScript::SetSprintSpeed() {
  SetSpeed(sprintSpeed);
  isSprinting = true;
}

// Changes the speed alone. Code that ends a sprint must also clear isSprinting.
void BaseScript::SetProperSpeed() { SetSpeed(engaging ? runSpeed : idleSpeed); }

void BaseScript::setAim(bool on) {
  if (eng::Behaviour* aim = headLookScript.get()) aim->setEnabled(on);
}

eng::Vec3 BaseScript::position() const { return transform().position(); }

// Falls back to the root's position when there is no awareness or no eye transform.
eng::Vec3 BaseScript::GetEyePos() const {
  const TargetScript* awareness = myTargetScript.get();
  const eng::Transform* eye = awareness ? awareness->eyeTransform.get() : nullptr;
  return eye ? eye->position() : position();
}

std::vector<int> BaseScript::GetEnemyTeamIDs() const {
  const TargetScript* awareness = myTargetScript.get();
  return awareness ? awareness->enemyTeamsIDs : std::vector<int>{};
}

eng::NavMeshAgent* BaseScript::GetAgent() const {
  const NavmeshInterface* nav = navI.get();
  return nav ? nav->agent.get() : nullptr;
}

bool BaseScript::HaveCover() const { return static_cast<bool>(currentCoverNodeScript) || foundDynamicCover; }

void BaseScript::SetOrigStoppingDistance() {
  if (NavmeshInterface* nav = navI.get()) nav->SetStoppingDistance(origAgentStoppingDist);
}

// Sends a destination only when the behaviour's target has moved since the last call, by about
// 0.00001 m or more (1e-10 squared), so an unchanged goal does not trigger a new path request each
// cycle.
void BaseScript::MoveAI() {
  CustomAIBehaviour* cur = currentBehaviour.get();
  if (!enabled() || !cur) return;
  if (eng::math::sqrMagnitude(cur->targetVector - vectorLast) >= 1e-10f)
    if (NavmeshInterface* nav = navI.get()) nav->SetDestination(cur->targetVector);
  vectorLast = cur->targetVector;
}

eng::Routine BaseScript::AICycle() {
  // Staggers the squad: with a cycle of 0.2 s and a phase of 0.5, the first thought comes after
  // 0.1 s.
  if (cyclePhase_ > 0.0f) co_await eng::waitSeconds(cycleTime * cyclePhase_);
  while (enabled()) {
    if (CustomAIBehaviour* cur = currentBehaviour.get()) {
      // An exception leaving the behaviour would end this routine and the soldier would stop
      // thinking for good, so it is logged and the cycle goes on.
      try {
        cur->AICycle();
      } catch (const std::exception& e) {
        eng::Log::info(std::string("Null Ref Exception Caught Safely: ") + e.what());
      }
    }
    const eng::Transform* target = targetTransform.get();
    // Fetched again because the behaviour's own AICycle may have replaced or ended it.
    CustomAIBehaviour* cur = currentBehaviour.get();
    if (!isDodging) {
      // Melee is tested before sprinting and rules it out for this pass. With the default range, a
      // target 1.5 m away gives 2.25, below 4, and is struck; one at 2.5 m gives 6.25 and is not.
      if (target && canMelee && !isMeleeing && eng::math::sqrMagnitude(target->position() - position()) < meleeRange) {
        isSprinting = false;
        if (AnimationScript* anim = animationScript.get()) anim->StopSprinting();
        SetProperSpeed();
        startRoutine(MeleeAttack(), "MeleeAttack");
      } else if (!isMeleeing && cur && canSprint && engaging &&
                 eng::math::sqrMagnitude(position() - cur->targetVector) > distFromTargetToSprint) {
        // The sprint threshold is a squared distance: the default 25 means 5 m, so a destination 6
        // m away (36) starts a sprint and one 4 m away (16) ends it below. The aim is off while
        // running.
        if (AnimationScript* anim = animationScript.get()) anim->StartSprinting();
        SetSprintSpeed();
        setAim(false);
      }
    }
    MoveAI();
    cur = currentBehaviour.get();
    if (!targetTransform && !engaging) {
      isSprinting = false;
      if (AnimationScript* anim = animationScript.get()) anim->StopSprinting();
    } else if (engaging && !isDodging && cur &&
               eng::math::sqrMagnitude(position() - cur->targetVector) < distFromTargetToSprint) {
      if (AnimationScript* anim = animationScript.get()) anim->StopSprinting();
      // The sprint ends here too: a soldier left marked as sprinting would
      // never fire a volley or dodge again.
      if (isSprinting) {
        // The speed is reset only at this change. Doing it on every pass would undo the zero speed
        // that MeleeAttack sets.
        isSprinting = false;
        SetProperSpeed();
      }
      if (!usingDynamicObject && !isMeleeing && !inParkour) setAim(true);
    }
    co_await eng::waitSeconds(cycleTime);
  }
}

// The cheaper cycle: it thinks and moves, but starts neither melee nor sprint, which are decided
// in AICycle alone. At the default 2 s, a phase of 0.5 delays the first pass by 1 s.
eng::Routine BaseScript::PerformanceAICycle() {
  if (cyclePhase_ > 0.0f) co_await eng::waitSeconds(perfCycleTime * cyclePhase_);
  while (enabled()) {
    if (CustomAIBehaviour* cur = currentBehaviour.get()) {
      try {
        cur->AICycle();
      } catch (const std::exception& e) {
        eng::Log::info(std::string("Null Ref Exception Caught Safely: ") + e.what());
      }
    }
    setAim(targetTransform && engaging && !usingDynamicObject && !isMeleeing && !inParkour && isDodging);
    MoveAI();
    co_await eng::waitSeconds(perfCycleTime);
  }
}

// Starts the strike and deals its damage but does not end it. The soldier stays at speed zero with
// isMeleeing set until StopMelee is called, which also keeps the cycle from starting a second
// strike.
eng::Routine BaseScript::MeleeAttack() {
  isMeleeing = true;
  setAim(false);
  SetSpeed(0.0f);
  if (AnimationScript* anim = animationScript.get()) anim->StartMelee();
  co_await eng::waitSeconds(timeUntilMeleeDamageIsDealt);
  // Looked up after the wait, because the target may have changed or vanished meanwhile. One that
  // has moved out of range takes no damage.
  const eng::Transform* target = targetTransform.get();
  // meleeRange was squared when the soldier was made: compare once.
  if (target && eng::math::sqrMagnitude(target->position() - position()) <= meleeRange)
    if (TargetScript* awareness = myTargetScript.get())
      if (TargetScript* enemy = awareness->currentEnemyTarget.targetScript.get()) enemy->ApplyDamage(meleeDamage);
}

// Lifts the zero speed and clears the flag, so the next AICycle pass may strike again if the
// target is still in range.
void BaseScript::StopMelee() {
  SetProperSpeed();
  isMeleeing = false;
  setAim(true);
}

void BaseScript::lateUpdate() {
  if (CustomAIBehaviour* cur = currentBehaviour.get()) {
    cur->EachFrame();
  } else {
    // The behaviour in charge is gone, for instance a finished override. The gate is reopened
    // here, since a lock left by a vanished override would refuse every later one.
    canOverrideBehaviour = true;
    usingOverrideBehaviour = false;
    SetBehaviour();
  }
  NavmeshInterface* nav = navI.get();
  const bool onLink = nav && nav->OnNavmeshLink();
  if (onLink && !inParkour && canParkour) StartParkour();
  if (!inCover && !ControllerScript::pMode && !inParkour && !isDodging && !isMeleeing && !isStaggered && !onLink &&
      targetTransform && shouldTryAndDodge && engaging) {
    // The timer runs only while all the conditions above hold and otherwise pauses. It is drawn
    // again after each check, whether or not a dodge followed, between 0 and 4 s by default.
    if (timeUntilNextDodge < 0.0f) {
      CheckToSeeIfWeShouldDodge();
      timeUntilNextDodge = eng::Random::range(0.0f, timeBetweenLoSDodges);
    } else {
      timeUntilNextDodge -= eng::Time::deltaTime();
    }
  }
}

// A dodge gives way to the link crossing, but another locking override does not. inParkour is set
// only once the override is sure to be accepted, so a refused attempt leaves no flag behind and
// lateUpdate can try again next frame.
void BaseScript::StartParkour() {
  if (isDodging) KillOverrideBehaviour();
  if (!canOverrideBehaviour) return;
  inParkour = true;
  SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::Parkour), true);
}

// The line starts dodgingClearHeight above the root, 1 m by default. That offset is computed in
// awake, so later changes to the height have no effect.
bool BaseScript::targetInClearLine() const {
  const eng::Transform* target = targetTransform.get();
  return target && !sight::blocked(position() + dodgeClearHeightCheckPos, target->position(), layerMask,
                                   {&transform(), target});
}

// Repeats the state checks lateUpdate made, because other code can call this directly. The soldier
// dodges only in clear sight of a target farther off than minDistToDodge, and not while its gun is
// firing.
void BaseScript::CheckToSeeIfWeShouldDodge() {
  const eng::Transform* target = targetTransform.get();
  if (!shouldTryAndDodge || !target || inCover || isDodging || isSprinting || isStaggered) return;
  if (!targetInClearLine()) return;
  if (eng::math::distance(target->position(), position()) <= minDistToDodge) return;
  if (const GunScript* gun = gunScript.get(); gun && gun->IsFiring()) return;
  if (!canOverrideBehaviour) return;
  SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::Dodging), true);
  startRoutine(DodgeCoolDown(), "DodgeCoolDown");
}

// Closes the dodge check for the dodge itself plus the interval: 4 + 0.5 = 4.5 s by default.
// lateUpdate's timer stands still during that time.
eng::Routine BaseScript::DodgeCoolDown() {
  shouldTryAndDodge = false;
  co_await eng::waitSeconds(timeBetweenLoSDodges + dodgingTime);
  shouldTryAndDodge = true;
}

void BaseScript::StaggerAgent() {
  const NavmeshInterface* nav = navI.get();
  if (isDodging || isMeleeing || inParkour || isStaggered || (nav && nav->OnNavmeshLink()) ||
      (useAdvancedCover && inCover))
    return;
  // Only when a behaviour may take over: a stagger flag with no stagger
  // behaviour to clear it would lock the soldier out of every later one.
  if (!canOverrideBehaviour) return;
  isStaggered = true;
  // Installed as a replaceable override, so a grenade warning or a change of engagement can cut
  // the stagger short.
  SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::Stagger), false);
}

void BaseScript::WarnOfGrenade(eng::Transform* t, float d) {
  if (!canOverrideBehaviour || !shouldRunFromGrenades) return;
  // Stored before the behaviour is created, so both values are in place when Initiate runs.
  transformToRunFrom = t;
  distToRunFromGrenades = d;
  SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::RunFromGrenade), true);
}

void BaseScript::ThrowGrenade(const std::string& grenadeTemplate, eng::Vec3 tPos, eng::Transform* spawnPos) {
  const NavmeshInterface* nav = navI.get();
  if (isDodging || isMeleeing || inParkour || isStaggered || (nav && nav->OnNavmeshLink()) ||
      (useAdvancedCover && inCover) || !canOverrideBehaviour)
    return;
  // The template, target and spawn point are set first for the same reason: GetNewBehaviour
  // initiates the throw behaviour at once.
  grenadePrefab = grenadeTemplate;
  targetPos = tPos;
  grenadeSpawn = spawnPos;
  SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::ThrowGrenade), true);
}

// True means the use has begun, not that it is finished. On false nothing was created or changed,
// so the caller may ask again later.
bool BaseScript::SetDynamicObject(eng::Transform* obj, const std::string& anim, const std::string& method,
                                  bool requireEngaging, float timeToWait) {
  if (isDodging || (requireEngaging && !engaging) || !canOverrideBehaviour || !obj) return false;
  auto* use = static_cast<DynamicObject*>(GetNewBehaviour(AIBehaviour::UseDynamicObject));
  // Installed before the use starts, so the outgoing behaviour has ended by the time the object
  // takes over.
  SetOverrideBehaviour(use, true);
  use->StartDynamicObject(obj, anim, method, timeToWait);
  return true;
}

eng::Routine BaseScript::HearSound(eng::Vec3 s) {
  co_await eng::waitSeconds(0.1f);
  // The position is remembered even when a locking override prevents the investigation.
  lastHeardNoisePos = s;
  if (canOverrideBehaviour) SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::InvestigateSound), false);
}

// Reports the death, then leaves the visible body behind while the soldier's own object is
// destroyed. The enabled check makes it run once per soldier, so a death is not counted twice.
void BaseScript::KillAI(bool headShotStatus) {
  if (!enabled()) {
    eng::Log::info("baseScript Disabled on " + gameObject().name);
    return;
  }
  AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  // Two kills in three drop a pickup, never the last soldier's: the
  // soldier's pickup generator answers "ActivatePickup" where it carries one.
  const int draw = eng::Random::range(0, 3);
  // Read before this death is reported: with 10 soldiers, the last is the one who falls when the
  // count stands at 9. Without a hub nobody counts as last.
  const bool last = hub && hub->aiDeathCount >= hub->totalSoldiers - 1;
  if (draw != 1 && !last) gameObject().broadcastMessage("ActivatePickup", {}, eng::SendOptions::DontRequireReceiver);
  if (GunScript* gun = gunScript.get())
    if (eng::GameObject* flash = gun->muzzleFlash.get()) flash->setActive(false);

  const bool wasEnemy = !compareTag("Player");
  if (hub) {
    if (LevelSelectionHandlerV2::modeSelected == 2) {
      eng::Log::info("tdm pre death count update");
      const TdmInfoContainer* info = getComponent<TdmInfoContainer>();
      const TDMPlayerInfo* tpi = info ? info->tpi.get() : nullptr;
      hub->DeathCountUpdate(headShotStatus, wasEnemy, tpi ? tpi->index : 0);
    } else if (const CustomCommand* command = getComponent<CustomCommand>(); command && command->isExtraEnemy) {
      // Extra enemies are not reported to the hub, so their deaths leave its count alone.
      eng::Log::info("Extra Enemy");
    } else {
      hub->DeathCountUpdate(headShotStatus, wasEnemy, 1);
    }
  }
  if (CustomAIBehaviour* b = combatBehaviour.get()) b->KillBehaviour();
  if (CustomAIBehaviour* b = idleBehaviour.get()) b->KillBehaviour();
  // Sent while the soldier still exists, so receivers can use its components.
  gameObject().sendMessage("OnAIDeath", {}, eng::SendOptions::DontRequireReceiver);
  if (AnimationScript* anim = animationScript.get())
    if (eng::Transform* body = anim->myAIBodyTransform.get()) {
      // The body was detached from the root, so destroying the soldier does not remove it; it gets
      // its own delayed removal.
      world().destroy(&body->gameObject(), timeUntilBodyIsDestroyedAfterDeath);
      // A body that can dissolve answers "invokeDisolveMethod".
      body->gameObject().broadcastMessage("invokeDisolveMethod", {}, eng::SendOptions::DontRequireReceiver);
    }
  // The calls after this still use the soldier and its children, so they depend on the destruction
  // not happening at once.
  world().destroy(&gameObject());
  unRegFromAimAssist();
  // The brain is off from here: a second kill of the same soldier logs its
  // name instead of reporting again.
  setEnabled(false);
}

// Takes the soldier's aim point out of the player's list of targets. The selector is looked for
// above the player's camera first, then in the whole world; without a selector or an aim point
// there is nothing to remove.
void BaseScript::unRegFromAimAssist() {
  SelectTarget* selector = nullptr;
  if (const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get())
    if (const eng::Camera* cam = hub->playerData.mainCamera.get()) selector = cam->getComponentInParent<SelectTarget>();
  if (!selector) selector = world().findObjectOfType<SelectTarget>(true);
  if (!selector) return;
  const AimAssistTarget* point = getComponentInChildren<AimAssistTarget>(true);
  if (!point) return;
  const eng::Transform* t = &point->transform();
  // Entries are matched by transform, so every duplicate of this soldier's point goes and other
  // soldiers' entries stay.
  std::erase_if(selector->enemies, [t](const eng::Handle<eng::Transform>& h) { return h.get() == t; });
}

}  // namespace Marlowen
