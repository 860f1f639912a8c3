/*
 * Flies an arrow, sticks it into what it hits and returns it to the pool. InitializeProjectile
 * readies a copy for flight; update then casts a ray ahead and calls HitTarget, which fixes the
 * arrow under a holder object on the target and deals the damage. If the target's collider goes
 * away, fall lets the arrow drop. The hit flag stays set through that fall, so the waitDuration
 * timer still runs out and the arrow is recycled.
 */
#include "game/player/weapons/ArrowObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/player/npc/AI.h"
#include "game/player/weapons/AmmoPickup.h"
#include "game/player/props/AppleFall.h"
#include "game/player/props/BreakableObject.h"
#include "game/player/weapons/BrelObjectPool.h"
#include "game/player/npc/CharacterDamage.h"
#include "game/player/props/ExplosiveObject.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/weapons/HitScan.h"
#include "game/player/npc/LocationDamage.h"
#include "game/player/props/MineExplosion.h"
#include "game/player/body/PlayerRigLinks.h"
#include "game/player/weapons/WeaponEffects.h"

namespace {
/// The collider keeps this share of its flight size once the arrow has
/// stuck: only the shaft that sticks out can be touched.
constexpr float kStuckColliderShare = 0.5f;
}  // namespace

void ArrowObject::awake() {
  // Scale and collider size are stored before a flight can change them; InitializeProjectile
  // restores both for every shot.
  scale = transform().localScale();
  findComponents();
  if (const eng::BoxCollider* box = myBoxCol.get()) initialColSize = box->size();
}

// Fills just the links that are still unset, so it can run again at each launch and pick up a
// player who was not there at awake.
void ArrowObject::findComponents() {
  if (!myRigidbody) myRigidbody = getComponent<eng::Rigidbody>();
  if (!myMeshRenderer) myMeshRenderer = getComponentInChildren<eng::MeshRenderer>(true);
  if (!myBoxCol) myBoxCol = getComponent<eng::BoxCollider>();
  if (!AmmoPickupComponent) AmmoPickupComponent = getComponent<AmmoPickup>();
  if (!FPSPlayerComponent) FPSPlayerComponent = PlayerRigLinks::find().player;
}

void ArrowObject::InitializeProjectile() {
  hit = false;
  falling = false;
  findComponents();
  if (AmmoPickup* pickup = AmmoPickupComponent.get()) pickup->setEnabled(false);
  // Hidden until update sees that visibleDelay has passed since startTime.
  if (eng::MeshRenderer* mesh = myMeshRenderer.get()) mesh->setEnabled(false);
  if (eng::BoxCollider* box = myBoxCol.get()) {
    box->setSize(initialColSize);
    box->setTrigger(false);
  }
  startTime = eng::Time::time();
  startState = true;
  if (eng::Rigidbody* body = myRigidbody.get()) {
    body->setKinematic(false);
    body->interpolation = eng::RigidbodyInterpolation::Interpolate;
  }
  gameObject().tag = "Untagged";
  if (BrelObjectPool* pool = BrelObjectPool::instance.get()) transform().setParent(&pool->transform(), true);
  // Set after the change of parent, because keeping the world pose can alter the local scale.
  transform().setLocalScale(scale);
}

void ArrowObject::DeleteEmptyObj() {
  if (eng::GameObject* holder = emptyObject.get()) {
    // The arrow leaves the holder first; as its child it would be destroyed along with it.
    transform().setParent(nullptr, true);
    world().destroy(holder);
  }
  emptyObject.reset();
}

void ArrowObject::update() {
  const float now = eng::Time::time();
  if (eng::MeshRenderer* mesh = myMeshRenderer.get(); mesh && !mesh->enabled() && now - startTime >= visibleDelay)
    mesh->setEnabled(true);

  if (hit) {
    if (now - hitTime > waitDuration) {
      // The holder must go before the arrow returns to the pool, or it would stay behind on the
      // target.
      DeleteEmptyObj();
      if (BrelObjectPool* pool = BrelObjectPool::instance.get()) pool->RecyclePooledObj(objectPoolIndex, &gameObject());
      hit = false;
      return;
    }
    const eng::Collider* stuckIn = hitCol.get();
    // Covers a collider that was destroyed, disabled or made inactive. The falling flag lets this
    // happen once per hit.
    if (!falling && (!stuckIn || !stuckIn->isActiveAndEnabled())) fall();
    return;
  }
  // An arrow recycled during its fall has hit cleared but falling still set; it does not look for
  // targets until InitializeProjectile runs.
  if (falling) return;

  // A faster arrow looks farther ahead: with a hitCheckDist of 1, a velFactor of 0 gives 1, 0.5
  // gives 2.5 and 1 gives 4.
  const float reach = hitCheckDist + hitCheckDist * 3.0f * velFactor;
  if (HitScan::firstHit(transform().position(), transform().forward(), reach, rayMask, transform(), arrowRayHit)) {
    HitTarget(arrowRayHit);
    return;
  }
  if (eng::Rigidbody* body = myRigidbody.get()) {
    const eng::Vec3 v = body->velocity();
    // Turned where the body really is: the drawn (interpolated) pose lags
    // it, and turning the transform there would pull the body back.
    if (eng::math::magnitude(v) > 0.01f)
      transform().setPositionAndRotation(body->position(), eng::math::lookRotation(v));
  }
}

// Detaches the arrow and gives it back to physics with a solid collider, so that it can land. The
// holder is left for DeleteEmptyObj, and the tag keeps the arrow usable.
void ArrowObject::fall() {
  transform().setParent(nullptr, true);
  if (eng::Rigidbody* body = myRigidbody.get()) {
    body->setKinematic(false);
    body->interpolation = eng::RigidbodyInterpolation::Interpolate;
  }
  if (eng::BoxCollider* box = myBoxCol.get()) box->setTrigger(false);
  gameObject().tag = "Usable";
  falling = true;
}

void ArrowObject::HitTarget(const eng::RaycastHit& target) {
  if (!target.collider) return;
  eng::GameObject& o = target.collider->gameObject();
  // The player's own collider is never hit.
  const FPSPlayer* player = FPSPlayerComponent.get();
  // Returns before any state changes, so the arrow simply flies on.
  if (player && o.transform().isChildOf(player->transform())) return;

  hitCol = target.collider;
  hit = true;
  if (eng::Rigidbody* body = myRigidbody.get()) {
    // The speed is cleared while the body is still dynamic, before it is made kinematic.
    body->setVelocity(eng::Vec3(0));
    body->setKinematic(true);
  }
  gameObject().tag = "Usable";
  // Worked out from the flight size and not the current one, so repeated hits do not shrink the
  // collider further.
  if (eng::BoxCollider* box = myBoxCol.get()) box->setSize(initialColSize * kStuckColliderShare);
  if (AmmoPickup* pickup = AmmoPickupComponent.get()) pickup->setEnabled(true);
  transform().setPosition(target.point);

  eng::Rigidbody* struck = target.rigidbody;
  // A collider without a body of its own passes the push to a body on its direct parent.
  if (!struck)
    if (eng::Transform* parent = o.transform().parent()) struck = parent->gameObject().getComponent<eng::Rigidbody>();
  if (struck && !struck->isKinematic())
    struck->addForceAtPosition(transform().forward() * force, target.point, eng::ForceMode::Impulse);

  eng::GameObject& holder = world().create("Arrow Holder");
  // The holder takes the target's rotation, so its axes line up with the target's and an uneven
  // scale there does not skew the arrow.
  holder.transform().setPositionAndRotation(target.point, o.transform().rotation());
  holder.transform().setParent(&o.transform(), true);
  emptyObject = &holder;
  transform().setParent(&holder.transform(), true);

  // Damage comes after the arrow is attached, so a target that releases its stuck arrows when it
  // breaks can find this one too.
  damageTarget(o);
  if (WeaponEffects* fx = WeaponEffects::findPlayers()) fx->ImpactEffects(target.collider, target.point, false, false, target.normal);
  hitTime = eng::Time::time();
}

void ArrowObject::damageTarget(eng::GameObject& o) {
  const float amount = damage + damageAddAmt;
  FPSPlayer* player = FPSPlayerComponent.get();
  eng::Transform* shooter = player ? &player->transform() : nullptr;
  // Receivers are told the shooter's position; without a player the arrow's own position stands
  // in.
  const eng::Vec3 from = shooter ? shooter->position() : transform().position();
  const eng::Vec3 along = transform().forward();
  auto marker = [player] {
    if (player) player->UpdateHitTime();
  };
  switch (o.layer()) {
    case 13: {
      CharacterDamage* character = o.getComponent<CharacterDamage>();
      // A character whose AI is missing or disabled takes no damage and gives no hit marker.
      if (character && character->AIComponent && character->AIComponent->enabled()) {
        character->ApplyDamage(amount, along, from, shooter, true, false, nullptr, 0.0f);
        marker();
      }
      LocationDamage* zone = o.getComponent<LocationDamage>();
      if (zone && zone->AIComponent && zone->AIComponent->enabled()) {
        zone->ApplyDamage(amount, along, from, shooter, true, false);
        marker();
      }
      break;
    }
    case 1:
      if (BreakableObject* breakable = o.getComponent<BreakableObject>()) breakable->ApplyDamage(amount);
      break;
    case 0:
      // Stands outside the chain below, so an object with AppleFall and one of the other receivers
      // has both called.
      if (AppleFall* apple = o.getComponent<AppleFall>()) apple->ApplyDamage(amount);
      if (BreakableObject* breakable = o.getComponent<BreakableObject>()) {
        breakable->ApplyDamage(amount);
        marker();
      } else if (ExplosiveObject* explosive = o.getComponent<ExplosiveObject>()) {
        explosive->ApplyDamage(amount);
      } else if (MineExplosion* mine = o.getComponent<MineExplosion>()) {
        mine->ApplyDamage(amount);
      }
      break;
    default:
      break;
  }
}

void ArrowObject::LoosenStuckArrows(eng::GameObject& obj) {
  for (ArrowObject* arrow : obj.getComponentsInChildren<ArrowObject>(true)) {
    // The search includes obj itself, which may be an arrow being picked up; that one must not be
    // sent falling.
    if (&arrow->gameObject() == &obj) continue;
    arrow->hitCol.reset();
    // Once detached, the arrow survives the destruction of obj, and its own timer recycles it
    // later.
    arrow->fall();
  }
}
