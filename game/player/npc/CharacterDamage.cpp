/*
 * Takes hits, decides when the character dies and turns it into a corpse. ApplyDamage is the
 * single way in: it may switch the AI's target, lowers hitPoints, stores the attack direction and
 * calls Die once health is used up. Die first takes the AI out of the registry, the spawner and
 * navigation, then picks a ragdoll or a replacement body. Both endings read the stored direction
 * for their push, and both use the RemoveBody method registered in awake, one after a delay and
 * the other at once.
 */
#include "game/player/npc/CharacterDamage.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/npc/AI.h"
#include "game/player/weapons/ArrowObject.h"
#include "game/player/weapons/FadeOutDecals.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/npc/NPCRegistry.h"
#include "game/player/npc/NPCSpawner.h"
#include "game/player/weapons/PlayAudioAtPos.h"
#include "game/player/body/PlayerRigLinks.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/player/weapons/WeaponPickup.h"

namespace {

FPSPlayer* player() { return PlayerRigLinks::find().player.get(); }

// The player holds a melee weapon or is striking with the quick melee.
bool playerMelee() {
  const FPSPlayer* p = player();
  const WeaponBehavior* w = p ? p->WeaponBehaviorComponent.get() : nullptr;
  return w && (w->meleeSwingDelay != 0.0f || w->meleeActive);
}

}  // namespace

void CharacterDamage::awake() {
  myTransform = &transform();
  if (!AIComponent) AIComponent = getComponent<AI>();
  // Registered by name so that ragdollDeath can delay it with invoke and replacementDeath can run
  // it directly. Decals and arrows must be detached before the destroy, or they would go with the
  // object they are stuck to.
  method("RemoveBody", [this] {
    FadeOutDecals::ReturnStuckDecals(gameObject());
    ArrowObject::LoosenStuckArrows(gameObject());
    world().destroy(&gameObject());
  });
}

// Health set before start counts as full health, and the 0.65 retaliation threshold is measured
// against it.
void CharacterDamage::start() { initialHitPoints = hitPoints; }

void CharacterDamage::ApplyDamage(float damage, eng::Vec3 attackDir, eng::Vec3 attackerPos, eng::Transform* attacker,
                                  bool isPlayer, bool isExplosion, eng::Rigidbody* hitBody, float bodyForce) {
  // A ragdoll stays in the world after death and can still be hit; this return keeps Die from
  // running twice.
  if (hitPoints <= 0.0f) return;
  AI* ai = AIComponent.get();

  // Tested before this hit is subtracted. From 100, a hit of 40 leaves 60 without a reaction, and
  // the next hit, seeing 60 < 65, triggers it.
  if (hitPoints < initialHitPoints * 0.65f) retaliate(attacker, isPlayer, isExplosion);

  // The plain damage must leave some health for this branch to be taken, but the multiplied damage
  // may still kill: at 100 health a stab of 10 costs 320, leaves -220 and leads to Die below.
  if (hitPoints - damage > 0.0f && ai && ai->playerIsBehind && isPlayer && playerMelee()) {
    // A backstab.
    hitPoints -= damage * 32.0f;
    if (sloMoBackstab)
      if (FPSPlayer* p = player()) p->ActivateBulletTime(sloMoBackstabTime);
  } else if (damage >= hitPoints) {
    hitPoints = 0.0f;
  } else {
    hitPoints -= damage;
  }

  // Stored before Die, because the death push is computed from attackDir2.
  explosionCheck = isExplosion;
  attackerPos2 = attackerPos;
  attackDir2 = attackDir;
  if (ai) ai->attackedTime = eng::Time::time();
  if (hitPoints <= 0.0f) Die(isPlayer, hitBody, bodyForce);
}

// Points the AI at whoever hurt it. A hit by the player leaves damaged unset, so a later attacker
// can still take over as target; a hit by another character sets it, and while it stays set
// further calls return at the first check.
void CharacterDamage::retaliate(eng::Transform* attacker, bool isPlayer, bool isExplosion) {
  AI* ai = AIComponent.get();
  if (!ai || ai->damaged || ai->huntPlayer || !attacker || isExplosion) return;
  if (isPlayer) {
    if (ai->ignoreFriendlyFire) return;
    const PlayerRigLinks rig = PlayerRigLinks::find();
    if (!rig.playerObj) return;
    ai->target = &rig.playerObj->transform();
    const eng::CharacterController* capsule = rig.playerObj->getComponent<eng::CharacterController>();
    ai->targetEyeHeight = capsule ? capsule->height() * 0.25f : 0.5f;
    ai->TargetAIComponent.reset();
    ai->playerAttacked = true;
    return;
  }
  AI* other = attacker->gameObject().getComponentInParent<AI>();
  // Hits by its own faction, or by itself, never change the target.
  if (!other || other == ai || other->factionNum == ai->factionNum) return;
  ai->target = &other->transform();
  ai->TargetAIComponent = other;
  ai->targetEyeHeight = other->eyeHeight;
  ai->damaged = true;
}

// Expects hitPoints at or below 0 and the attack fields already set by ApplyDamage.
void CharacterDamage::Die(bool isPlayer, eng::Rigidbody* hitBody, float bodyForce) {
  onDie.invoke();
  AI* ai = AIComponent.get();
  if (ai)
    if (eng::AudioSource* voice = ai->vocalFx.get()) voice->stop();
  if (isPlayer && sloMoDeathChance > 0.0f && eng::Random::value() < sloMoDeathChance)
    if (FPSPlayer* p = player()) p->ActivateBulletTime(sloMoDeathTime);

  // Done before the body changes, so the AI and its agent no longer steer the character while it
  // falls or is replaced.
  leaveRegistries();
  if (bodies.size() > 1 && ragdollActive) {
    ragdollDeath(hitBody, bodyForce);
  } else {
    replacementDeath();
  }
}

void CharacterDamage::leaveRegistries() {
  AI* ai = AIComponent.get();
  if (!ai) return;
  if (NPCRegistry* registry = ai->NPCRegistryComponent.get()) registry->UnregisterNPC(*ai);
  if (NPCSpawner* spawner = ai->NPCSpawnerComponent.get()) spawner->UnregisterSpawnedNPC(*ai);
  if (eng::NavMeshAgent* nav = ai->agent.get()) {
    nav->stop();
    nav->setEnabled(false);
  }
  ai->stopAllRoutines();
  ai->setEnabled(false);
}

void CharacterDamage::ragdollDeath(eng::Rigidbody* hitBody, float bodyForce) {
  ragdollState = true;
  // An enabled animator would keep writing the bone poses and fight the physics.
  if (eng::Animator* animator = getComponentInChildren<eng::Animator>()) animator->setEnabled(false);
  for (const eng::Handle<eng::Rigidbody>& part : bodies) {
    if (eng::Rigidbody* b = part.get()) {
      b->setKinematic(false);
      b->setUseGravity(true);
    }
  }
  // An impulse is divided by the part's mass, so the same bodyForce moves a light limb faster than
  // a heavy torso. Parts must be non-kinematic by now, as kinematic bodies ignore forces.
  const eng::Vec3 push = eng::math::normalized(attackDir2);
  if (hitBody && bodyForce > 0.0f) hitBody->addForce(push * bodyForce, eng::ForceMode::Impulse);
  if (removeBody) invoke("RemoveBody", bodyStayTime);
}

void CharacterDamage::replacementDeath() {
  const eng::Vec3 position = transform().position();
  if (dieSound) PlayAudioAtPos::PlayClipAt(dieSound, position, 1.0f, 1.0f, 1.0f, 1.0f, 500.0f);

  // A name without a matching template drops nothing and the death goes on.
  if (!gunItem.empty() && world().hasTemplate(gunItem)) {
    const eng::Vec3 at = gunObj ? gunObj->position() : position + eng::Vec3(0, 1, 0);
    gunInst = world().instantiate(gunItem, at, transform().rotation() * eng::math::euler(gunItemRotation));
    if (eng::GameObject* gun = gunInst.get()) {
      if (gunStayTime >= 0.0f)
        if (WeaponPickup* pickup = gun->getComponent<WeaponPickup>()) pickup->startRoutine(pickup->DestroyWeapon(gunStayTime));
    }
  }

  if (!deadReplacement.empty() && world().hasTemplate(deadReplacement)) {
    dead = world().instantiate(deadReplacement, position, transform().rotation());
    if (eng::GameObject* body = dead.get()) {
      // VelocityChange ignores mass, so each part of the new body gets the same speed change, 2.75
      // with the default attackForce, and the body starts moving as a whole.
      const eng::Vec3 push = eng::math::normalized(attackDir2) * attackForce;
      for (eng::Rigidbody* part : body->getComponentsInChildren<eng::Rigidbody>())
        part->addForce(push, eng::ForceMode::VelocityChange);
      if (removeBody) world().destroy(body, bodyStayTime);
    }
  }
  // Pooled marks and arrows stuck in the character outlive it.
  call("RemoveBody");
}
