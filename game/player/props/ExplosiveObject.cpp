/*
 * Turns lost hit points into a single delayed blast. ApplyDamage counts the points down and starts
 * Blast, which waits, shows the effect, hands the colliders in range to damageCollider and then
 * starts CleanUp. CleanUp waits for the sound to end and either resets the object for the pool or
 * destroys it. The detonated flag is set before the blast starts, so props that blast one another
 * do not go round in a loop; resetForReuse clears it for the next use.
 */
#include "game/player/props/ExplosiveObject.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/level/soldiers/CustomDamage.h"
#include "game/level/soldiers/HitBox.h"
#include "game/player/props/AppleFall.h"
#include "game/player/weapons/ArrowObject.h"
#include "game/player/props/BreakableObject.h"
#include "game/player/weapons/BrelObjectPool.h"
#include "game/player/npc/CharacterDamage.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/weapons/FadeOutDecals.h"
#include "game/player/weapons/HitScan.h"
#include "game/player/npc/LocationDamage.h"
#include "game/player/props/MineExplosion.h"
#include "game/player/body/PlayerRigLinks.h"
#include "game/player/weapons/WeaponEffects.h"

void ExplosiveObject::awake() {
  method("ApplyDamage", [this](const eng::Arg& a) { ApplyDamage(eng::argFloat(a)); });
}

void ExplosiveObject::start() {
  myTransform = &transform();
  // Taken before damage has changed the value, because resetForReuse gives a pooled copy this many
  // points back.
  initialHitPoints = hitPoints;
  if (!aSource) aSource = getComponent<eng::AudioSource>();
  if (!WeaponEffectsComponent) WeaponEffectsComponent = WeaponEffects::findPlayers();
}

// Damage after the points have run out is dropped, so hits that land during damageDelay change
// nothing. Two hits of 60 on 100 points leave 40, then -20: the second one starts the blast.
void ExplosiveObject::ApplyDamage(float damage) {
  if (hitPoints <= 0.0f) return;
  hitPoints -= damage;
  if (hitPoints > 0.0f || detonated) return;
  detonated = true;
  startRoutine(Blast(), "Blast");
}

eng::Routine ExplosiveObject::Blast() {
  co_await eng::waitSeconds(damageDelay);
  const eng::Vec3 centre = transform().position();
  if (!WeaponEffectsComponent) WeaponEffectsComponent = WeaponEffects::findPlayers();
  if (WeaponEffects* fx = WeaponEffectsComponent.get()) fx->ExplosionEffect(centre);
  if (eng::MeshRenderer* mesh = getComponent<eng::MeshRenderer>()) mesh->setEnabled(false);
  if (eng::AudioSource* sound = aSource.get()) {
    // The pitch follows the time scale, so slow motion deepens the sound: at a scale of 0.5 it
    // lies between 0.375 and 0.5.
    sound->pitch = eng::Random::range(0.75f * eng::Time::timeScale(), eng::Time::timeScale());
    sound->play();
    audioPlayed = true;
  }

  // Receivers may destroy what they are: hold the colliders by handle.
  std::vector<eng::Handle<eng::Collider>> inRange;
  for (eng::Collider* c : eng::Physics::overlapSphere(centre, radius, blastMask)) inRange.emplace_back(c);
  for (const eng::Handle<eng::Collider>& handle : inRange) {
    eng::Collider* target = handle.get();
    // A handle comes back empty when an earlier receiver in this loop has destroyed its collider.
    if (!target || HitScan::ownCollider(*target, transform())) continue;
    damageCollider(*target, centre);
  }
  if (eng::Collider* own = getComponent<eng::Collider>()) own->setEnabled(false);
  startRoutine(CleanUp(), "CleanUp");
}

void ExplosiveObject::damageCollider(eng::Collider& target, eng::Vec3 centre) {
  const eng::Vec3 toward = target.transform().position();
  // The line of sight: a ray from the centre toward the collider, up to
  // twice the radius, on the default layers. A collider at the very centre
  // is in sight.
  eng::RaycastHit sight;
  bool sightCast = false;
  bool inSight = false;
  auto castSight = [&] {
    sightCast = true;
    // Closer than about 0.0001 units there is no usable ray direction, so the target itself is
    // entered as the hit and passes the test below.
    if (eng::math::sqrMagnitude(toward - centre) < 1e-8f) {
      sight.collider = &target;
      return true;
    }
    return HitScan::firstHit(centre, toward - centre, 2.0f * radius, eng::kDefaultRaycastLayers, transform(), sight);
  };
  if (!hightRange) {
    inSight = castSight();
    // Without hightRange, a ray that meets nothing ends the work here, push included. A ray that
    // meets some other collider goes on: no damage, but the body is still pushed.
    if (!inSight) return;
  }

  hitCollider = &target;
  // The sphere can touch a large collider whose position lies beyond the radius; the clamp then
  // gives 0 instead of a negative damage. At 5.25 m with the defaults the result is 200 x 0.25 =
  // 50.
  explosionDamageAmt = explosionDamage * eng::math::clamp(1.0f - eng::math::distance(centre, toward) / radius, 0.0f, 1.0f);

  // With the defaults the limit of 1 falls at 6.965 m, since 200 x (1 - 6.965 / 7) = 1. Farther
  // out the target needs the line of sight.
  bool damages = hightRange && explosionDamageAmt >= 1.0f;
  if (!damages) {
    // A high-range blast has not looked along this line yet: it does now.
    if (!sightCast) inSight = castSight();
    damages = inSight && sight.collider == &target;
  }

  eng::GameObject& o = target.gameObject();
  if (damages) {
    const int layer = o.layer();
    if (layer == 13) {
      if (CharacterDamage* character = o.getComponent<CharacterDamage>())
        character->ApplyDamage(explosionDamageAmt, eng::Vec3(0), centre, &transform(), false, true, nullptr, 0.0f);
      if (LocationDamage* zone = o.getComponent<LocationDamage>())
        zone->ApplyDamage(explosionDamageAmt, eng::Vec3(0), centre, &transform(), false, true);
    } else if (layer == 12) {
      FPSPlayer* player = o.getComponentInParent<FPSPlayer>();
      if (!player) player = PlayerRigLinks::find().player.get();
      if (player) player->ApplyDamage(1.0f, nullptr, false);
    } else if (layer == 0) {
      // The first receiver found takes the hit and the rest of the chain is not asked, so the
      // order decides for an object that carries several. CustomDamage gets a fixed 2 whatever the
      // distance.
      if (CustomDamage* custom = o.getComponent<CustomDamage>()) {
        custom->call("ApplyDamage", 2.0f);
      } else if (BreakableObject* breakable = o.getComponent<BreakableObject>()) {
        breakable->ApplyDamage(explosionDamageAmt);
      } else if (AppleFall* apple = o.getComponent<AppleFall>()) {
        apple->ApplyDamage(explosionDamageAmt);
      } else if (ExplosiveObject* explosive = o.getComponent<ExplosiveObject>()) {
        explosive->ApplyDamage(explosionDamageAmt);
      } else if (MineExplosion* mine = o.getComponent<MineExplosion>()) {
        mine->ApplyDamage(explosionDamageAmt);
      } else if (Marlowen::HitBox* box = o.getComponent<Marlowen::HitBox>()) {
        box->call("SingleHitBoxDamage", explosionDamageAmt);
      }
    } else if (CustomDamage* custom = o.getComponent<CustomDamage>()) {
      custom->call("ApplyDamage", 2.0f);
    }
  }

  // The push needs no line of sight beyond the one the blast already asked for.
  eng::Rigidbody* body = target.attachedRigidbody();
  if (body && !body->gameObject().compareTag("Player") && !o.compareTag("Player")) {
    hitRigidbody = body;
    // The impulse grows with the mass so that light and heavy bodies gain the same speed: with a
    // blastForce of 15, masses of 3 and 6 get 15 and 30, which is 5 units a second for both at
    // full strength.
    body->addExplosionForce(blastForce * body->mass() / 3.0f, centre, radius, 3.0f, eng::ForceMode::Impulse);
  }
}

eng::Routine ExplosiveObject::CleanUp() {
  for (eng::Collider* c : getComponentsInChildren<eng::Collider>(true)) c->setEnabled(false);
  if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(false);
  while (aSource && aSource->isPlaying()) co_await eng::waitSeconds(0.2f);

  if (objectPoolIndex != 0) {
    // The reset comes before the hand-over, so the pool receives a copy that is ready for its next
    // use. If there is no pool or it refuses the copy, the code below destroys it.
    resetForReuse();
    if (BrelObjectPool* pool = BrelObjectPool::instance.get()) {
      if (pool->RecyclePooledObj(objectPoolIndex, &gameObject())) co_return;
    }
    // Not a copy the pool knows: it goes as any other object would.
  }
  FadeOutDecals::ReturnStuckDecals(gameObject());
  ArrowObject::LoosenStuckArrows(gameObject());
  world().destroy(&gameObject());
}

// Undoes what ApplyDamage, Blast and CleanUp changed. State added to those methods must be put
// back here as well, or a reused copy starts with it.
void ExplosiveObject::resetForReuse() {
  hitPoints = initialHitPoints;
  detonated = false;
  audioPlayed = false;
  if (eng::MeshRenderer* mesh = getComponent<eng::MeshRenderer>()) mesh->setEnabled(true);
  // The next throw of this copy needs its colliders and its effect object.
  for (eng::Collider* c : getComponentsInChildren<eng::Collider>(true)) c->setEnabled(true);
  if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(true);
}
