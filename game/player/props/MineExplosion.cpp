/*
 * Sets a mine on the ground and blasts once, either when something enters its trigger sphere or
 * when it takes damage. Both ways set detonated and switch the sphere off before they start
 * Detonate; the trigger way also sets triggered, which adds the beep and the wait. Detonate passes
 * the colliders in reach to damageCollider and then starts CleanUp, which destroys the mine when
 * its sound has ended.
 */
#include "game/player/props/MineExplosion.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/player/props/AppleFall.h"
#include "game/player/weapons/ArrowObject.h"
#include "game/player/props/BreakableObject.h"
#include "game/player/npc/CharacterDamage.h"
#include "game/player/props/ExplosiveObject.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/weapons/FadeOutDecals.h"
#include "game/player/weapons/HitScan.h"
#include "game/player/npc/LocationDamage.h"
#include "game/player/body/PlayerRigLinks.h"
#include "game/player/weapons/WeaponEffects.h"

void MineExplosion::awake() {
  method("ApplyDamage", [this](const eng::Arg& a) { ApplyDamage(eng::argFloat(a)); });
  // Registered by name because onTriggerEnter starts the routine by that name on the owner, which
  // may be another mine component.
  routine("Detonate", [this] { return Detonate(); });
}

void MineExplosion::start() {
  myTransform = &transform();
  if (!WeaponEffectsComponent) WeaponEffectsComponent = WeaponEffects::findPlayers();
  if (isRadiusCollider)
    if (const eng::SphereCollider* sphere = getComponentInChildren<eng::SphereCollider>(true)) radius = sphere->radius();
  // Settle on the ground below, up axis along its normal.
  const eng::Vec3 down = -transform().up();
  // The ray runs 2 units along the mine's own down axis, so a tilted mine looks for the surface it
  // leans toward. When nothing is found the mine stays where it was placed and inPosition stays
  // false.
  if (HitScan::firstHit(transform().position(), down, 2.0f, initPosMask, transform(), hitInit)) {
    transform().setPositionAndRotation(
        hitInit.point, eng::math::fromToRotation(transform().up(), hitInit.normal) * transform().rotation());
    inPosition = true;
  }
  if (eng::Random::value() > randomSpawnChance) gameObject().setActive(false);
}

void MineExplosion::onTriggerEnter(eng::Collider& other) {
  // Other trigger volumes do not set the mine off, and neither does a second visitor once it has
  // detonated.
  if (!isRadiusCollider || detonated || other.isTrigger()) return;
  const int layer = other.gameObject().layer();
  // Layers 11 and 13 count even without a rigidbody; a collider on another layer must have one, so
  // plain scenery does not set the mine off.
  if (layer != 11 && layer != 13 && !other.attachedRigidbody()) return;
  // The sphere may sit on a child that carries its own mine component: the
  // parent's mine is the one that blasts.
  MineExplosion* owner = this;
  if (eng::Transform* parent = transform().parent())
    if (MineExplosion* up = parent->gameObject().getComponentInParent<MineExplosion>()) owner = up;
  // Both components are marked, so later damage to either cannot start a second blast. Without a
  // mine above, owner is this one and the loop just sets the same flags twice.
  for (MineExplosion* mine : {this, owner}) {
    mine->triggered = true;
    mine->detonated = true;
  }
  switchOffSphere();
  owner->startRoutine("Detonate");
}

// The amount does not matter. As triggered stays false on this path, Detonate skips the beep and
// the delay.
void MineExplosion::ApplyDamage(float) {
  if (detonated) return;
  detonated = true;
  switchOffSphere();
  startRoutine(Detonate(), "Detonate");
}

void MineExplosion::switchOffSphere() {
  // Solid spheres stay on for now; CleanUp switches them off with the other colliders.
  for (eng::SphereCollider* sphere : getComponentsInChildren<eng::SphereCollider>(true))
    if (sphere->isTrigger()) sphere->setEnabled(false);
}

eng::Routine MineExplosion::Detonate() {
  eng::AudioSource* sound = getComponent<eng::AudioSource>();
  if (triggered) {
    if (sound && beepFx) {
      sound->setClip(beepFx);
      sound->play();
    }
    co_await eng::waitSeconds(damageDelay);
  }
  // Read after the wait, so a mine that was moved in the meantime blasts where it is now.
  explodePos = transform().position();
  if (!WeaponEffectsComponent) WeaponEffectsComponent = WeaponEffects::findPlayers();
  if (WeaponEffects* fx = WeaponEffectsComponent.get()) fx->ExplosionEffect(explodePos);
  if (eng::MeshRenderer* mesh = getComponent<eng::MeshRenderer>()) mesh->setEnabled(false);
  // Looked up again because the audio source may have gone during the wait, which would leave the
  // earlier pointer dangling.
  sound = getComponent<eng::AudioSource>();
  if (sound && explosionFX) {
    sound->setClip(explosionFX);
    sound->pitch = eng::Random::range(0.75f * eng::Time::timeScale(), eng::Time::timeScale());
    sound->play();
    audioPlayed = true;
  }

  std::vector<eng::Handle<eng::Collider>> inRange;
  // With the default radius of 2 the reach is 3 units. The results are kept as handles because a
  // receiver may destroy a collider that is still waiting its turn.
  for (eng::Collider* c : eng::Physics::overlapSphere(explodePos, 1.5f * radius, blastMask)) inRange.emplace_back(c);
  for (const eng::Handle<eng::Collider>& handle : inRange) {
    eng::Collider* target = handle.get();
    if (!target || HitScan::ownCollider(*target, transform())) continue;
    damageCollider(*target, explodePos);
  }
  if (eng::BoxCollider* box = getComponent<eng::BoxCollider>()) box->setEnabled(false);
  startRoutine(CleanUp(), "CleanUp");
}

void MineExplosion::damageCollider(eng::Collider& target, eng::Vec3 centre) {
  const eng::Vec3 toward = target.transform().position();
  // The line from the mine must end on this collider.
  if (eng::math::sqrMagnitude(toward - centre) > 1e-8f) {
    // A blocked line ends the method before the push as well, so a body behind a wall is neither
    // hurt nor moved. A target at the mine's own position skips the test, since there is no line
    // to follow.
    if (!HitScan::firstHitBetween(centre, toward, eng::kDefaultRaycastLayers, transform(), hit)) return;
    if (hit.collider != &target) return;
  }
  eng::GameObject& o = target.gameObject();
  const int layer = o.layer();
  const eng::Vec3 attackDir = eng::math::normalized(toward - centre);
  if (layer == 13) {
    if (CharacterDamage* character = o.getComponent<CharacterDamage>())
      character->ApplyDamage(explosionDamage, attackDir, centre, &transform(), false, true, nullptr, 0.0f);
    if (LocationDamage* zone = o.getComponent<LocationDamage>())
      zone->ApplyDamage(explosionDamage, attackDir, centre, &transform(), false, true);
  } else if (layer == 11) {
    // The player takes the full explosionDamage here, unlike the fixed 1 that an ExplosiveObject
    // deals.
    FPSPlayer* player = o.getComponentInParent<FPSPlayer>();
    if (!player) player = PlayerRigLinks::find().player.get();
    if (player) player->ApplyDamage(explosionDamage, nullptr, false);
  } else if (BreakableObject* breakable = o.getComponent<BreakableObject>()) {
    breakable->ApplyDamage(explosionDamage);
  } else if (ExplosiveObject* explosive = o.getComponent<ExplosiveObject>()) {
    explosive->ApplyDamage(explosionDamage);
  } else if (MineExplosion* mine = o.getComponent<MineExplosion>()) {
    mine->ApplyDamage(explosionDamage);
  } else if (AppleFall* apple = o.getComponent<AppleFall>()) {
    apple->ApplyDamage(explosionDamage);
  }
  // Scaled by mass so that the gain in speed does not depend on it: with a blastForce of 15, a
  // mass of 2 gets an impulse of 30.
  if (eng::Rigidbody* body = target.attachedRigidbody())
    body->addExplosionForce(blastForce * body->mass(), centre, radius, 3.0f, eng::ForceMode::Impulse);
}

eng::Routine MineExplosion::CleanUp() {
  for (eng::Collider* c : getComponentsInChildren<eng::Collider>(true)) c->setEnabled(false);
  if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(false);
  while (true) {
    // Fetched anew on each pass, because the component may disappear during a wait; the loop then
    // ends and the mine is still destroyed.
    const eng::AudioSource* sound = getComponent<eng::AudioSource>();
    if (!sound || !sound->isPlaying()) break;
    co_await eng::waitSeconds(0.5f);
  }
  // Marks and arrows are released first, since destroying the mine would take its children along.
  FadeOutDecals::ReturnStuckDecals(gameObject());
  ArrowObject::LoosenStuckArrows(gameObject());
  world().destroy(&gameObject());
}
