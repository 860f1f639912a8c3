/*
 * Turns one weapon hit into sound, physics push, damage, hit marker, slow motion and impact
 * effects. HitObject runs the steps in a fixed order and hands results on through shared state:
 * weapon.damageAmt carries the damage to route and soldierHit, and
 * AccessibleObjectsHandler::slowmo tells soldierHit whether to delay the blood. Both must
 * therefore be written before route runs. The small lookups at the top try the weapon's own handle
 * before wider sources and may still return null, which their callers check.
 */
#include "game/player/weapons/HitResolver.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/boss/enemies/DamageManager.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/core/deviceinfo.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/soldiers/CustomDamage.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/level/soldiers/HitBox.h"
#include "game/level/tdm/TDMManager.h"
#include "game/level/tdm/TdmInfoContainer.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/npc/AI.h"
#include "game/player/props/AppleFall.h"
#include "game/player/props/BreakableObject.h"
#include "game/player/npc/CharacterDamage.h"
#include "game/player/props/ExplosiveObject.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/InputControl.h"
#include "game/player/npc/LocationDamage.h"
#include "game/player/props/MineExplosion.h"
#include "game/player/body/PlayerRigLinks.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/player/weapons/WeaponEffects.h"

namespace {

AccessibleObjectsHandler* hub() { return AccessibleObjectsHandler::Instance.get(); }

// Tries the weapon's own camera, then the hub's, then the engine's main camera. Null means none of
// the three exists.
eng::Transform* mainCamera(const WeaponBehavior& weapon) {
  if (eng::Transform* t = weapon.mainCamTransform.get()) return t;
  if (const AccessibleObjectsHandler* h = hub())
    if (eng::Camera* cam = h->playerData.mainCamera.get()) return &cam->transform();
  eng::Camera* cam = eng::Camera::main();
  return cam ? &cam->transform() : nullptr;
}

FPSPlayer* player(const WeaponBehavior& weapon) {
  if (FPSPlayer* p = weapon.FPSPlayerComponent.get()) return p;
  if (const AccessibleObjectsHandler* h = hub())
    if (FPSPlayer* p = h->playerData.fpsPlayerScript.get()) return p;
  return PlayerRigLinks::find().player.get();
}

WeaponEffects* effects(const WeaponBehavior& weapon) {
  if (WeaponEffects* fx = weapon.WeaponEffectsComponent.get()) return fx;
  if (WeaponEffects* fx = weapon.getComponentInParent<WeaponEffects>()) return fx;
  return WeaponEffects::findPlayers();
}

void hitMarker(const WeaponBehavior& weapon) {
  if (FPSPlayer* p = player(weapon)) p->UpdateHitTime();
}

// A weapon with a swing delay counts as melee for every hit; one without counts only while a quick
// strike is active.
bool isMelee(const WeaponBehavior& weapon) { return weapon.meleeSwingDelay != 0.0f || weapon.meleeActive; }

// The hit box's soldier health: on the soldier's root, above its hit boxes.
Marlowen::HealthScript* healthOf(const Marlowen::HitBox& box) {
  return box.gameObject().getComponentInParent<Marlowen::HealthScript>();
}

// Copies field by field, so a setting not listed here keeps its default on the copy. loop,
// playOnAwake and stopAction are left out because createBloodParticle sets its own values for
// them.
void copySettings(const eng::ParticleSystem& from, eng::ParticleSystem& to) {
  to.duration = from.duration;
  to.startDelay = from.startDelay;
  to.startLifetime = from.startLifetime;
  to.startSpeed = from.startSpeed;
  to.startSize = from.startSize;
  to.startColor = from.startColor;
  to.gravityModifier = from.gravityModifier;
  to.maxParticles = from.maxParticles;
  to.simulationSpace = from.simulationSpace;
  to.useUnscaledTime = from.useUnscaledTime;
  to.emissionEnabled = from.emissionEnabled;
  to.rateOverTime = from.rateOverTime;
  to.bursts = from.bursts;
  to.shapeAngle = from.shapeAngle;
}

// The team-deathmatch bookkeeping of a soldier hit: the soldier's record
// remembers the player as its last attacker and the player's record counts
// the damage.
void creditTeamDeathmatch(const Marlowen::HitBox& box, float damageAmt) {
  const TDMManager* match = TDMManager::Instance.get();
  const TdmInfoContainer* soldier = box.gameObject().getComponentInParent<TdmInfoContainer>();
  // The player's record is taken to be the last entry of playerTeamInfoList, so the order of that
  // list matters here.
  TDMPlayerInfo* playerRecord =
      match && !match->playerTeamInfoList.empty() ? match->playerTeamInfoList.back().get() : nullptr;
  TDMPlayerInfo* soldierRecord = soldier ? soldier->tpi.get() : nullptr;
  // Both records must exist before either is written, so a hit is credited on both sides or not at
  // all.
  if (!playerRecord || !soldierRecord) {
    eng::Log::info(std::string("null ref exception safely cought: ") +
                   (!match ? "no team-deathmatch match" : !playerRecord ? "no player record" : "no soldier record"));
    return;
  }
  soldierRecord->lastBulletFromIndex = playerRecord->index;
  // damageAmt is already doubled for this mode: a gun of 30 damage adds 60.
  playerRecord->damage += damageAmt;
}

void soldierHit(WeaponBehavior& weapon, const eng::RaycastHit& hit, Marlowen::HitBox& box) {
  AccessibleObjectsHandler* h = hub();
  if (deviceinfo::bloodOnHitsOn()) {
    // The blood waits only for a hit marked as slow motion while more than one soldier remains by
    // this count. With ten soldiers that means aiDeathCount 0 to 8. A slomoDelay of 2 makes the
    // wait 0.5 s.
    if (h && h->aiDeathCount < h->totalSoldiers - 1 && AccessibleObjectsHandler::slowmo) {
      weapon.startRoutine(HitResolver::bloodParticleCoroutine(&weapon, hit.point, h->slomoDelay * 0.25f),
                          "bloodParticleCoroutine");
    } else {
      HitResolver::createBloodParticle(weapon, hit.point);
    }
  }

  Marlowen::HealthScript* health = healthOf(box);
  // A soldier without health left takes no further damage and cannot start bullet time, but the
  // blood above and the marker below still happen.
  if (health && health->health > 0.0f) {
    WeaponBehavior::lastHitEnemyHealthScript = health;
    if (LevelSelectionHandlerV2::modeSelected == 2) creditTeamDeathmatch(box, weapon.damageAmt);
    box.call("Damage", weapon.damageAmt);

    // Bullet time may follow a body hit that leaves the soldier at 40..100.
    const float left = health->health;
    const bool midHealth = left >= 40.0f && left <= 100.0f;
    // Manual fire needs only the health band and a held trigger. Auto-shoot also needs the hub, a
    // body hit, and a gun of at most 99 damage. That limit reads weapon.damage, not the doubled
    // damageAmt, so a gun of 60 still qualifies in team deathmatch.
    if (!WeaponBehavior::autoShoot) {
      if (midHealth && InputControl::isFiring) HitResolver::activateSlowMo(weapon, hit);
    } else if (!h) {
      eng::Log::info("Null Ref Exception Caught Safely no level hub");
    } else if (!box.isHead && midHealth && h->isAutoFiring && weapon.damage <= 99) {
      HitResolver::activateSlowMo(weapon, hit);
    }
  }
  hitMarker(weapon);
}

// The damage goes to the receiver the collider carries, chosen by its layer.
void route(WeaponBehavior& weapon, const eng::RaycastHit& hit, eng::Vec3 directionArg) {
  eng::GameObject& o = hit.collider->gameObject();
  const int layer = o.layer();
  if (layer == 13) {
    // The receivers get the camera's position as the origin of the attack; the weapon's own
    // position stands in when there is no camera.
    const eng::Transform* cam = mainCamera(weapon);
    const eng::Vec3 from = cam ? cam->position() : weapon.transform().position();
    CharacterDamage* character = o.getComponent<CharacterDamage>();
    if (character && character->AIComponent && character->AIComponent->enabled()) {
      character->ApplyDamage(weapon.damageAmt, directionArg, from, &weapon.transform(), true, false, nullptr, 0.0f);
      hitMarker(weapon);
    }
    // This is a second, independent test: an object carrying both components takes the damage
    // through each.
    LocationDamage* zone = o.getComponent<LocationDamage>();
    if (zone && zone->AIComponent && zone->AIComponent->enabled()) {
      zone->ApplyDamage(weapon.damageAmt, directionArg, from, &weapon.transform(), true, false);
      hitMarker(weapon);
    }
    return;
  }
  if (layer == 1) {
    if (BreakableObject* breakable = o.getComponent<BreakableObject>()) {
      breakable->ApplyDamage(weapon.damageAmt);
      hitMarker(weapon);
    }
    return;
  }
  if (layer != 0) return;

  if (AppleFall* apple = o.getComponent<AppleFall>()) {
    apple->ApplyDamage(weapon.damageAmt);
    hitMarker(weapon);
  }
  // Fetched ahead of the chain so that its enabled state can be part of the condition; a disabled
  // CustomDamage lets the search go on to the receivers below it.
  CustomDamage* custom = o.getComponent<CustomDamage>();
  if (BreakableObject* breakable = o.getComponent<BreakableObject>()) {
    breakable->ApplyDamage(weapon.damageAmt);
  } else if (ExplosiveObject* explosive = o.getComponent<ExplosiveObject>()) {
    explosive->ApplyDamage(weapon.damageAmt);
  } else if (MineExplosion* mine = o.getComponent<MineExplosion>()) {
    mine->ApplyDamage(weapon.damageAmt);
  } else if (custom && custom->enabled()) {
    // A sniper target loses one per hit, whatever the gun.
    custom->call("ApplyDamage", 1.0f);
  } else if (AiControllor* boss = o.getComponent<AiControllor>()) {
    boss->call("DamageReactionWithSniper");
    // The early returns from here on skip the shared hit marker at the end. A soldier's hit box
    // has had its marker from soldierHit by then, and a surface without a receiver gets none.
    WeaponBehavior::lastHitEnemyAiController = boss;
    return;
  } else if (VelmontShooting::DamageManager* target = o.getComponent<VelmontShooting::DamageManager>()) {
    // A boss-mode vehicle or prop takes one step per hit, whatever the gun.
    target->ApplyDamage();
    return;
  } else if (Marlowen::HitBox* box = o.getComponent<Marlowen::HitBox>()) {
    soldierHit(weapon, hit, *box);
    return;
  } else {
    return;
  }
  hitMarker(weapon);
}

}  // namespace

void HitResolver::HitObject(WeaponBehavior& weapon, const eng::RaycastHit& hit, eng::Vec3 directionArg,
                            bool isSecondCast) {
  if (!hit.collider) return;
  eng::GameObject& o = hit.collider->gameObject();

  if (weapon.meleeSnd)
    if (eng::AudioSource* fire = weapon.firefx.get()) {
      // Reached only when the weapon carries a meleeSnd clip; the sound plays before any receiver
      // is looked up, so a wall sounds the same as a soldier.
      fire->setClip(weapon.meleeSnd);
      fire->playOneShot(weapon.meleeSnd, 1.0f);
    }

  // Rewritten on every hit, so a body hit clears the mark left by an earlier headshot. It must
  // precede route, where soldierHit reads it.
  AccessibleObjectsHandler::slowmo = checkSlowMo(hit);

  // The kill camera's marker.
  if (eng::Transform* marker = WeaponBehavior::lastHitPointRef.get())
    marker->setPosition(LevelSelectionHandlerV2::modeSelected == 3 ? o.transform().position() : hit.point);
  if (Marlowen::HealthScript* health = o.getComponent<Marlowen::HealthScript>()) {
    WeaponBehavior::lastHitEnemyHealthScript = health;
  } else if (const AiControllor* boss = o.getComponent<AiControllor>()) {
    // Overrides the marker position set just above: for this receiver the marker goes to its
    // actionBulletTarget, or to its own position when it has none.
    if (eng::Transform* marker = WeaponBehavior::lastHitPointRef.get())
      marker->setPosition(boss->actionBulletTarget ? boss->actionBulletTarget->position() : boss->transform().position());
  }

  // The divisor follows the physics step. With force 10, a 0.02 s step gives 10 / 2 = 5 and a 0.01
  // s step gives 10 / 1 = 10, so force times step stays 0.1.
  if (eng::Rigidbody* body = hit.rigidbody; body && body->useGravity())
    body->addForceAtPosition(directionArg * (static_cast<float>(weapon.force) / (eng::Time::fixedDeltaTime() * 100.0f)),
                             hit.point);

  // Computed afresh from the weapon's base numbers on each hit, so the doubling below never builds
  // up over the pellets of a shot.
  weapon.damageAmt = weapon.meleeActive ? weapon.offhandMeleeDamage : static_cast<float>(weapon.damage);
  if (LevelSelectionHandlerV2::modeSelected == 2) weapon.damageAmt *= 2.0f;

  route(weapon, hit, directionArg);

  // The second ray has dealt its damage by now; only the visuals are skipped.
  if (isSecondCast) return;
  WeaponEffects* fx = effects(weapon);
  if (!fx) return;
  const bool meleeAttack = isMelee(weapon);
  if (o.compareTag("Flesh")) {
    // The count runs across calls, so the caller must zero it before each shot. Of eight pellets
    // in flesh, the first three draw an effect.
    weapon.hitCount += 1;
    if (weapon.hitCount <= 3) {
      const eng::Transform* cam = mainCamera(weapon);
      // Pulls the effect 0.2 units back towards the camera from the hit point. Without a camera it
      // stays on the point.
      const eng::Vec3 back = cam ? cam->forward() * 0.2f : eng::Vec3(0);
      fx->ImpactEffects(hit.collider, hit.point - back, false, meleeAttack, hit.normal);
    }
    return;
  }
  fx->ImpactEffects(hit.collider, hit.point, false, meleeAttack, hit.normal);
  if (!hit.collider->isTrigger()) fx->BulletMarks(hit, meleeAttack);
}

bool HitResolver::checkSlowMo(const eng::RaycastHit& hit) {
  const Marlowen::HitBox* box = hit.collider ? hit.collider->getComponent<Marlowen::HitBox>() : nullptr;
  const AccessibleObjectsHandler* h = hub();
  // Every condition is required, so a missing hub or a hit outside a head box reads as no slow
  // motion.
  if (!box || !box->isHead || !h || !h->thereShouldBeSlomo) return false;
  const eng::Camera* cam = h->playerData.mainCamera ? h->playerData.mainCamera.get() : eng::Camera::main();
  return cam && eng::math::distance(hit.point, cam->transform().position()) > 3.0f;
}

// Each test can refuse, and the offer goes to the player only after all have passed. The random
// draw comes before the ammunition and death-count tests, so a lucky draw alone is not enough.
void HitResolver::activateSlowMo(WeaponBehavior& weapon, const eng::RaycastHit& hit) {
  const AccessibleObjectsHandler* h = hub();
  if (weapon.isReloading || !h || !h->thereShouldBeSlomo) return;
  if (eng::Random::value() <= 0.5f) return;
  if (weapon.bulletsLeft < 6) return;
  // Only death counts divisible by three pass, and not the last soldier. With ten soldiers, 0, 3
  // and 6 pass, while 9 fails because it reaches totalSoldiers - 1.
  if (h->aiDeathCount % 3 != 0 || h->aiDeathCount >= h->totalSoldiers - 1) return;
  if (!hit.collider || !hit.collider->getComponent<Marlowen::HitBox>()) return;
  if (const TDMManager* match = TDMManager::Instance.get(); match && match->matchEnded) return;
  if (FPSPlayer* p = player(weapon)) p->ActivateBulletTime(0.9f);
}

void HitResolver::createBloodParticle(WeaponBehavior& weapon, eng::Vec3 position) {
  const eng::ParticleSystem* prototype = weapon.bloodParticle.get();
  // The setting is tested again here because the delayed blood arrives without a fresh check of
  // its own.
  if (!deviceinfo::bloodOnHitsOn() || !prototype) return;
  eng::World& world = weapon.world();
  eng::GameObject* blood = nullptr;
  {
    // Fields first: the copy plays once when it wakes.
    eng::World::BuildScope scope(world);
    blood = &world.create(prototype->gameObject().name);
    blood->transform().setPositionAndRotation(position, prototype->transform().rotation());
    eng::ParticleSystem& copy = blood->addComponent<eng::ParticleSystem>();
    copySettings(*prototype, copy);
    // Looping must be off for the effect to finish and trigger its stop action. The timed destroy
    // below also counts on a single cycle: delay 0, duration 1 and lifetime 0.5 give 2.5 s with
    // the extra second.
    copy.loop = false;
    copy.playOnAwake = true;
    copy.stopAction = eng::ParticleStopAction::Destroy;
  }
  // A copy that is stopped without finishing (switched off) still goes.
  world.destroy(blood, prototype->startDelay + prototype->duration + prototype->startLifetime + 1.0f);
}

// Takes a handle and a copied position because the weapon may be destroyed during the wait; the
// handle is resolved only afterwards, and a lost weapon means no blood.
eng::Routine HitResolver::bloodParticleCoroutine(eng::Handle<WeaponBehavior> weapon, eng::Vec3 position, float delay) {
  co_await eng::waitSeconds(delay);
  if (WeaponBehavior* w = weapon.get()) createBloodParticle(*w, position);
}
