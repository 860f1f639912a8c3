/*
 * Runs a character's decisions on a slow loop and its shooting on every frame. Enabling it starts
 * SpawnNPC, which waits for the navigation mesh and then starts Think; each pass of Think picks a
 * target if needed, then either attacks or patrols. The two rates meet in the burst state: attack
 * opens a burst by clearing attackFinished and setting burstEnd_, and update aims, fires and
 * closes it. A null TargetAIComponent beside a set target means the target is not another AI,
 * which is how the player is treated.
 */
#include "game/player/npc/AI.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/HudNavigation.h"
#include "game/player/npc/CharacterDamage.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/weapons/HitScan.h"
#include "game/player/npc/NPCAttack.h"
#include "game/player/npc/NPCRegistry.h"
#include "game/player/body/PlayerRigLinks.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace {
/// Seconds after an unsilenced shot during which the player can be heard.
constexpr float kShotHeardFor = 2.0f;
/// Between two decisions of the brain.
constexpr float kReactionTime = 0.3f;
}  // namespace

void AI::awake() {
  myTransform = &transform();
  // Links that are already set are kept; only empty ones are looked up.
  if (!agent) agent = getComponent<eng::NavMeshAgent>();
  if (!NPCAttackComponent) NPCAttackComponent = getComponent<NPCAttack>();
  if (!CharacterDamageComponent) CharacterDamageComponent = getComponent<CharacterDamage>();
  if (!AnimatorComponent) AnimatorComponent = getComponentInChildren<eng::Animator>();
  // Registered by name because start invokes it by that name half a second later.
  method("EnableMAP", [this] {
    if (eng::HudNavElement* marker = getComponentInChildren<eng::HudNavElement>(true)) marker->setEnabled(true);
  });
}

void AI::start() {
  const PlayerRigLinks rig = PlayerRigLinks::find();
  playerObj = rig.playerObj;
  if (eng::GameObject* p = rig.playerObj.get()) playerTransform = &p->transform();
  FPSWalker = rig.walker;
  if (const FPSPlayer* p = rig.player.get()) PlayerWeaponsComponent = p->PlayerWeaponsComponent;
  NPCMgrObj = world().find("NPC Manager");
  if (eng::GameObject* manager = NPCMgrObj.get()) NPCRegistryComponent = manager->getComponent<NPCRegistry>();
  if (NPCRegistry* registry = NPCRegistryComponent.get()) registry->RegisterNPC(*this);
  invoke("EnableMAP", 0.5f);
  startPosition = transform().position();
  spawnTime = eng::Time::time();
  // A draw of 0.7 against a chance of 0.6 switches the character off, while 0.5 keeps it.
  if (eng::Random::value() > randomSpawnChance) gameObject().setActive(false);
}

void AI::onEnable() {
  for (eng::AudioSource* source : {vocalFx.get(), footstepsFx.get()}) {
    if (!source) continue;
    source->spatialBlend = 1.0f;
    source->maxDistance = 10.0f;
  }
  startRoutine(SpawnNPC(), "SpawnNPC");
}

eng::Routine AI::SpawnNPC() {
  // Polls every 0.1 s for as long as it takes, since speed and destinations are of use only once
  // the agent stands on the mesh. The warning is logged once per character.
  while (!agent || !agent->isOnNavMesh()) {
    if (!warnedNoMesh_) {
      eng::Log::warning(fmt::format("AI '{}': no navigation mesh found", gameObject().name));
      warnedNoMesh_ = true;
    }
    co_await eng::waitSeconds(0.1f);
  }
  agent->speed = walkSpeed;
  agent->acceleration = 60.0f;
  // Turns the 1-based setting into an index, so 1 becomes 0; patrolStep clamps whatever falls
  // outside the group.
  curWayPoint = firstWaypoint - 1;
  startRoutine(Think(), "Think");
}

eng::Routine AI::Think() {
  for (;;) {
    // A target is kept until attack drops it, except when hunting: then the choice is repeated
    // each pass, so the player replaces any other target.
    if (!target || huntPlayer) chooseTarget();
    if (target) {
      attack();
    } else {
      patrolStep();
    }
    co_await eng::waitSeconds(kReactionTime);
  }
}

void AI::chooseTarget() {
  if (huntPlayer && playerTransform) {
    target = playerTransform;
    // Cleared so that attack does not check the health of a previous AI target while pursuing the
    // player.
    TargetAIComponent.reset();
    targetEyeHeight = 0.5f;
    pursueTarget = true;
    return;
  }
  NPCRegistry* registry = NPCRegistryComponent.get();
  eng::Transform* candidate = registry ? registry->FindClosestTarget(*this) : nullptr;
  if (!candidate) return;
  AI* other = candidate->gameObject().getComponent<AI>();
  // Set provisionally, because CanSeeTarget and aimPoint read target and targetEyeHeight; the last
  // line takes it back if the candidate goes unnoticed.
  target = candidate;
  TargetAIComponent = other;
  targetEyeHeight = other ? other->eyeHeight : 0.5f;
  // A candidate becomes the target only once the character notices it.
  heardPlayer = !other && playerMadeNoise();
  // Hearing applies only to a candidate without an AI component; another character has to be seen.
  if (!CanSeeTarget() && !heardPlayer) target.reset();
}

bool AI::playerMadeNoise() const {
  const eng::Transform* p = playerTransform.get();
  if (!p || eng::math::distance(p->position(), transform().position()) > listenRange) return false;
  const PlayerWeapons* weapons = PlayerWeaponsComponent.get();
  const WeaponBehavior* w = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
  // A shot started at time 10 is heard until just before 12, and only from a weapon that is not
  // silenced.
  return w && !w->silentShots && eng::Time::time() - w->shootStartTime < kShotHeardFor;
}

eng::Vec3 AI::eyePoint() const { return transform().position() + transform().up() * eyeHeight; }

eng::Vec3 AI::aimPoint() const {
  const eng::Transform* t = target.get();
  // Without a target, the last place one was seen serves as the aim point.
  return t ? t->position() + eng::kUp * targetEyeHeight : lastVisibleTargetPosition;
}

// Also refreshes the distance and direction that attack and update use, even when the answer is
// false because of range or cover. Without a target it returns false and leaves them untouched.
bool AI::CanSeeTarget() {
  const eng::Transform* t = target.get();
  if (!t) return false;
  const eng::Vec3 eye = eyePoint();
  const eng::Vec3 aim = aimPoint();
  targetDistance = eng::math::distance(eye, aim);
  targetDirection = eng::math::normalized(aim - eye);
  targetVisible = false;
  if (targetDistance > attackRange) return false;
  eng::RaycastHit hit;
  // Sight is blocked only if the first hit lies outside the target's hierarchy; hitting nothing
  // counts as a clear view. The ray runs 0.5 past the aim point.
  sightBlocked = HitScan::firstHit(eye, aim - eye, targetDistance + 0.5f, searchMask, transform(), hit) &&
                 !hit.collider->transform().isChildOf(*t);
  targetVisible = !sightBlocked;
  if (targetVisible) {
    lastVisibleTime = eng::Time::time();
    lastVisibleTargetPosition = aim;
  }
  return targetVisible;
}

void AI::attack() {
  const float now = eng::Time::time();
  const CharacterDamage* victim = TargetAIComponent ? TargetAIComponent->CharacterDamageComponent.get() : nullptr;
  // An AI target that is dead or has no health component is dropped at once; a target without an
  // AI component skips this check.
  if (TargetAIComponent && (!victim || victim->hitPoints <= 0.0f)) {
    target.reset();
    return;
  }
  eng::NavMeshAgent* nav = agent.get();
  if (CanSeeTarget()) {
    lostAt_ = -1.0f;
    // With the default ranges, a visible target at 12 m makes the character stop and shoot, while
    // one at 20 m makes it run closer.
    if (targetDistance <= shootRange) {
      if (nav) nav->resetPath();
      // A new burst waits until update has closed the last one. With a 0.5 s burst opened at 10.0,
      // the decision near 10.3 does nothing and the one near 10.6 can open the next.
      if (attackFinished) {
        attackFinished = false;
        attackTime = now;
        burstEnd_ = now + shotDuration;
        if (eng::Animator* animator = AnimatorComponent.get()) animator->setTrigger("Attack");
      }
    } else if (nav) {
      nav->speed = runSpeed;
      nav->setDestination(target->position());
    }
    return;
  }
  // A hunter heads for the player's present position and never reaches the timeout below.
  if (huntPlayer) {
    if (nav) nav->setDestination(target->position());
    return;
  }
  // Lost: search where it was last seen, then give up.
  if (lostAt_ < 0.0f) lostAt_ = now;
  if (nav) nav->setDestination(lastVisibleTargetPosition);
  // lostAt_ holds the time sight was lost, and a negative value means not lost. Lost at 20 with a
  // timeout of 6, the target is dropped at the first decision after 26.
  if (now - lostAt_ > timeout) {
    target.reset();
    pursueTarget = false;
    lostAt_ = -1.0f;
  }
}

// The order of the checks sets the priority: an ordered move suspends everything here, following
// comes before standing watch, and waypoints come last.
void AI::patrolStep() {
  eng::NavMeshAgent* nav = agent.get();
  if (!nav || orderedMove) return;
  if (followPlayer && playerTransform) {
    nav->speed = runSpeed;
    nav->setDestination(playerTransform->position());
    return;
  }
  if (standWatch || waypointGroup.empty()) return;
  const int count = static_cast<int>(waypointGroup.size());
  curWayPoint = eng::math::clamp(curWayPoint, 0, count - 1);
  const eng::Transform* point = waypointGroup[static_cast<size_t>(curWayPoint)].get();
  if (!point) return;
  // Coming within pickNextDestDist counts as arrival. In a group of four, index 3 wraps to 0,
  // unless patrolOnce ends the route there.
  if (eng::math::distance(point->position(), transform().position()) < pickNextDestDist) {
    if (patrolOnce && curWayPoint == count - 1) return;
    curWayPoint = (curWayPoint + 1) % count;
    point = waypointGroup[static_cast<size_t>(curWayPoint)].get();
    if (!point) return;
  }
  nav->speed = walkOnPatrol ? walkSpeed : runSpeed;
  nav->setDestination(point->position());
}

void AI::update() {
  // The player stands behind within reach of a knife.
  if (const eng::Transform* p = playerTransform.get()) {
    // A dot product below -0.5 places the player more than 120 degrees from the facing direction,
    // that is, within 60 degrees of straight behind.
    const eng::Vec3 toPlayer = p->position() - transform().position();
    playerIsBehind = eng::math::magnitude(toPlayer) < 2.0f &&
                     glm::dot(eng::math::normalized(toPlayer), transform().forward()) < -0.5f;
  }
  if (attackFinished) return;
  const float now = eng::Time::time();
  // Losing the target ends a burst early; setting attackFinished is what lets attack open another.
  if (!target || now > burstEnd_) {
    attackFinished = true;
    return;
  }
  // The height is dropped so the body stays upright, and a target straight above or below leaves
  // no direction to turn to. The direction dates from the last CanSeeTarget, so it changes per
  // decision, not per frame.
  const eng::Vec3 flat = eng::Vec3(targetDirection.x, 0.0f, targetDirection.z);
  if (eng::math::sqrMagnitude(flat) > 1e-6f) transform().setRotation(eng::math::lookRotation(flat));
  if (NPCAttack* gun = NPCAttackComponent.get()) gun->Fire();
}

// Only faction 1 obeys. Either way the toggle goes, it also releases the character from an ordered
// move.
void AI::CommandNPC() {
  if (factionNum != 1) return;
  followPlayer = !followPlayer;
  orderedMove = false;
}

void AI::GoToPosition(eng::Vec3 position, bool runToPos) {
  // Stays set after arrival, which keeps patrolStep from sending the character elsewhere until
  // CommandNPC clears it.
  orderedMove = true;
  followPlayer = false;
  if (eng::NavMeshAgent* nav = agent.get()) {
    nav->speed = runToPos ? runSpeed : walkSpeed;
    nav->setDestination(position);
  }
}

void AI::ChangeFaction(int factionChange) {
  factionNum = factionChange;
  // Dropping the target makes the next pass of Think choose again under the new faction.
  target.reset();
  TargetAIComponent.reset();
}
