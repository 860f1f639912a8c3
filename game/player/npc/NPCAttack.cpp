/*
 * Fires single shots for a character and routes the damage by the layer of what was hit. Fire
 * limits its own rate, picks an origin and a scattered aim point, plays sound and tracer, then
 * casts a ray. The first thing hit is pushed, marked with an impact effect and given a random
 * amount of damage through the component that fits its layer. Shots at other characters end in
 * CharacterDamage, directly or through a LocationDamage zone, and carry this transform so that the
 * victim can turn on the shooter.
 */
#include "game/player/npc/NPCAttack.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/npc/AI.h"
#include "game/player/props/AppleFall.h"
#include "game/player/props/BreakableObject.h"
#include "game/player/npc/CharacterDamage.h"
#include "game/player/props/ExplosiveObject.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/weapons/HitScan.h"
#include "game/player/body/LeanColliderDamage.h"
#include "game/player/npc/LocationDamage.h"
#include "game/player/props/MineExplosion.h"
#include "game/player/body/PlayerRigLinks.h"
#include "game/player/weapons/WeaponEffects.h"

void NPCAttack::awake() {
  myTransform = &transform();
  if (!AIComponent) AIComponent = getComponent<AI>();
  if (!aSource) aSource = getComponent<eng::AudioSource>();
}

void NPCAttack::start() {
  const PlayerRigLinks rig = PlayerRigLinks::find();
  FPSWalker = rig.walker;
  playerObj = rig.playerObj;
  if (!WeaponEffectsComponent) WeaponEffectsComponent = WeaponEffects::findPlayers();
}

void NPCAttack::Fire() {
  const float now = eng::Time::time();
  // Calls that come too early are dropped, not queued: with fireRate 0.097 and a shot at 10.00, a
  // call at 10.05 does nothing and one at 10.10 fires. The initial shootStartTime of -16 lets the
  // first call through.
  if (now - shootStartTime < fireRate) return;
  shootStartTime = now;
  const AI* ai = AIComponent.get();
  // Without a muzzle object the shot leaves from eye height, or 1.6 above the root when there is
  // no AI either.
  const eng::Vec3 origin = muzzleFlash ? muzzleFlash->transform().position()
                                       : transform().position() + transform().up() * (ai ? ai->eyeHeight : 1.6f);
  // Without an AI the aim point lies one unit ahead, inside the 2.5 limit below, so such a shot is
  // not scattered.
  targetPos = ai ? ai->lastVisibleTargetPosition : origin + transform().forward();
  if (eng::math::distance(origin, targetPos) > 2.5f)
    targetPos += eng::Vec3(eng::Random::range(-inaccuracy, inaccuracy), eng::Random::range(-inaccuracy, inaccuracy),
                           eng::Random::range(-inaccuracy, inaccuracy));
  const eng::Vec3 direction = eng::math::normalized(targetPos - origin);

  if (eng::AudioSource* sound = aSource.get(); sound && firesnd) {
    sound->pitch = eng::Random::range(fireFxRandPitch, 1.0f);
    sound->playOneShot(firesnd);
  }
  // Sound and tracer come before the ray test, so a shot that hits nothing is still seen and
  // heard.
  WeaponEffects* fx = WeaponEffectsComponent.get();
  if (fx) fx->BulletTracers(direction, origin, 1.0f, 0.5f, false);

  eng::RaycastHit hit;
  if (!HitScan::firstHit(origin, direction, range, eng::kDefaultRaycastLayers, transform(), hit)) return;
  eng::GameObject& o = hit.collider->gameObject();
  const int layer = o.layer();
  // The push grows as the physics step shrinks: force 20 gives 20 / (0.02 * 100) = 10 at a step of
  // 0.02, and 20 at 0.01. Kinematic bodies are skipped since forces do not move them.
  if (eng::Rigidbody* body = hit.rigidbody; body && !body->isKinematic())
    body->addForceAtPosition(direction * force / (eng::Time::fixedDeltaTime() * 100.0f), hit.point);
  // Runs before the damage, which can disable the collider that was hit, as BreakableObject does
  // when it breaks. The player's two layers get no impact mark.
  if (fx && layer != 11 && layer != 20) fx->ImpactEffects(hit.collider, hit.point, true, false, hit.normal);

  // Rolled once per hit; a damage of 10 gives 10 to 20.
  damageAmt = eng::Random::range(damage, 2.0f * damage);
  if (layer == 11) {
    FPSPlayer* player = o.getComponentInParent<FPSPlayer>();
    // Covers a player-layer collider that does not sit below the FPSPlayer in the hierarchy.
    if (!player) player = PlayerRigLinks::find().player.get();
    if (player) player->ApplyDamage(damageAmt, &transform(), isMeleeAttack);
  } else if (layer == 20) {
    if (LeanColliderDamage* lean = o.getComponent<LeanColliderDamage>()) lean->ApplyDamage(damageAmt);
  } else if (layer == 13) {
    // isPlayer is false here, so a zone's multiplier does not apply and the victim treats the
    // shooter as another character.
    if (CharacterDamage* character = o.getComponent<CharacterDamage>())
      character->ApplyDamage(damageAmt, direction, origin, &transform(), false, false, nullptr, 0.0f);
    if (LocationDamage* zone = o.getComponent<LocationDamage>())
      zone->ApplyDamage(damageAmt, direction, origin, &transform(), false, false);
  } else if (layer == 0) {
    // Only the first matching component takes the damage, in this order.
    if (BreakableObject* breakable = o.getComponent<BreakableObject>()) {
      breakable->ApplyDamage(damageAmt);
    } else if (ExplosiveObject* explosive = o.getComponent<ExplosiveObject>()) {
      explosive->ApplyDamage(damageAmt);
    } else if (MineExplosion* mine = o.getComponent<MineExplosion>()) {
      mine->ApplyDamage(damageAmt);
    } else if (AppleFall* apple = o.getComponent<AppleFall>()) {
      apple->ApplyDamage(damageAmt);
    }
  }
}
