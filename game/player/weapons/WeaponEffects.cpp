/*
 * Turns hits, shots and blasts into particle bursts, sounds and surface marks. An impact picks an
 * effect object and a sound list by the collider's tag, moves that object to the hit and passes
 * its particle systems to EmitRotatedParticle. That method reads rotateParticle, a member the
 * impact sets first, so the order matters. Marks are chosen separately, with their own tag table
 * and tier check, and come from a pool. Tracers and explosions also reposition existing systems
 * and emit through EmitBurst.
 */
#include "game/player/weapons/WeaponEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/deviceinfo.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/weapons/BrelObjectPool.h"
#include "game/player/body/CameraControl.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/weapons/FadeOutDecals.h"
#include "game/player/weapons/PlayAudioAtPos.h"
#include "game/player/body/PlayerRigLinks.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace {

// Layers that never carry a bullet mark (the package characters' hit zones
// and layer 9), and the tags that refuse one.
bool refusesMark(const eng::GameObject& o) {
  if (o.layer() == 9 || o.layer() == 13) return true;
  // Water and Flesh are refused here although ImpactEffects has particles and sounds for both:
  // such hits splash or bleed without leaving a mark.
  for (const char* tag : {"NoHitMark", "PickUp", "Flesh", "Usable", "Water"})
    if (o.compareTag(tag)) return true;
  return false;
}

// Returns a reference to one of the caller's lists, so both must outlive the result; an empty
// melee list falls back to the other one.
const std::vector<eng::AudioClip>& pick(const std::vector<eng::AudioClip>& melee,
                                        const std::vector<eng::AudioClip>& other, bool meleeAttack) {
  return meleeAttack && !melee.empty() ? melee : other;
}

}  // namespace

void WeaponEffects::awake() { findLinks(); }
void WeaponEffects::start() { findLinks(); }

// Runs from both awake and start. Links already filled are kept, so the second pass only looks for
// what the first did not find.
void WeaponEffects::findLinks() {
  weaponObj = &gameObject();
  if (!PlayerWeaponsComponent) PlayerWeaponsComponent = getComponentInParent<PlayerWeapons>();
  if (!FPSWalkerComponent) FPSWalkerComponent = PlayerRigLinks::find().walker;
}

// Prefers the component reached through the main camera's CameraControl, then falls back to a
// search of the world. The result can be null, so callers must check it.
WeaponEffects* WeaponEffects::findPlayers() {
  if (eng::Camera* cam = eng::Camera::main())
    if (const CameraControl* control = cam->getComponent<CameraControl>())
      if (eng::GameObject* weapons = control->weaponObj.get())
        if (WeaponEffects* fx = weapons->getComponent<WeaponEffects>()) return fx;
  return eng::World::exists() ? eng::World::current().findObjectOfType<WeaponEffects>() : nullptr;
}

// A rate of 12.4 emits 12 particles, while 0.4 rounds to 0 and emits none.
void WeaponEffects::EmitBurst(eng::ParticleSystem& system) { system.emit(eng::math::roundToInt(system.rateOverTime)); }

bool WeaponEffects::ImpactEffects(eng::Collider* hitcol, eng::Vec3 hitPoint, bool /*NpcAttack*/, bool meleeAttack,
                                  eng::Vec3 rayNormal) {
  // Tier 7 passes in any mode, tier 6 only in mode 3. Leaving here keeps hitSound and impactObj
  // from the previous impact.
  if (deviceinfo::deviceLevel <= 6 && LevelSelectionHandlerV2::modeSelected != 3) return false;
  if (const PlayerWeapons* inventory = PlayerWeaponsComponent.get())
    WeaponBehaviorComponent = inventory->CurrentWeaponBehaviorComponent;

  const std::string tag = hitcol ? hitcol->gameObject().tag : std::string();
  // These defaults serve a null collider or a tag without a branch below: default sounds, the
  // metal effect and no turning of particles.
  const std::vector<eng::AudioClip>* sounds = &pick(defaultImpactSoundsMelee, defaultImpactSounds, meleeAttack);
  eng::GameObject* effect = metalImpact.get();
  // The flag is a member and still holds the last hit's value, so it is cleared before the tag is
  // examined.
  rotateParticle = false;
  if (tag == "Stone") {
    effect = stoneImpact.get();
    sounds = &pick(stoneImpactSoundsMelee, stoneImpactSounds, meleeAttack);
    rotateParticle = true;
  } else if (tag == "Dirt") {
    // The sounds stay on the default list, since dirt has none of its own.
    effect = dirtImpact.get();
    rotateParticle = true;
  } else if (tag == "Metal") {
    effect = metalImpact.get();
    sounds = &pick(metalImpactSoundsMelee, metalImpactSounds, meleeAttack);
    rotateParticle = true;
  } else if (tag == "Wood") {
    effect = woodImpact.get();
    sounds = &pick(woodImpactSoundsMelee, woodImpactSounds, meleeAttack);
    rotateParticle = true;
  } else if (tag == "Water") {
    effect = waterImpact.get();
    sounds = &waterImpactSounds;
  } else if (tag == "Flesh") {
    effect = fleshImpact.get();
    sounds = &pick(fleshImpactSoundsMelee, fleshImpactSounds, meleeAttack);
  } else if (tag == "Glass") {
    effect = glassImpact.get();
    sounds = &glassImpactSounds;
  } else if (tag == "HitBox") {
    effect = characterImpact.get();
    sounds = &pick(metalImpactSoundsMelee, metalImpactSounds, meleeAttack);
    rotateParticle = true;
  }

  // The upper bound is exclusive: three clips give indices 0 to 2. An empty list yields an empty
  // clip, which the playback test below rejects.
  hitSound = sounds->empty() ? eng::AudioClip() : (*sounds)[static_cast<size_t>(
                                                     eng::Random::range(0, static_cast<int>(sounds->size())))];
  impactObj = effect;
  // Without an effect object the particles are skipped, but a sound can still play and the result
  // is still true.
  if (effect) {
    effect->setActive(true);
    effect->transform().setPosition(hitPoint);
    for (eng::ParticleSystem* system : effect->getComponentsInChildren<eng::ParticleSystem>())
      EmitRotatedParticle(*system, rayNormal);
  }
  hitVolumeAmt = 1.0f;
  if (eng::Random::range(0, 4) == 0 && hitSound) PlayAudioAtPos::PlayClipAt(hitSound, hitPoint, 1, 0, 1, 3, 500);
  return true;
}

void WeaponEffects::EmitRotatedParticle(eng::ParticleSystem& partSysToRotate, eng::Vec3 direction) {
  // New particles are taken to sit at the end of the list: with 5 alive and a burst of 3, indices
  // 5 to 7 are turned and the older ones keep their course.
  const size_t before = partSysToRotate.particles().size();
  EmitBurst(partSysToRotate);
  partSys = &partSysToRotate;
  numParticlesAlive = partSysToRotate.particleCount();
  if (!rotateParticle || partSysToRotate.particles().size() <= before) return;
  eng::Vec3 along = eng::math::normalized(direction);
  // A local-space system stores velocities in its own axes, so the world direction is converted
  // first.
  if (partSysToRotate.simulationSpace == eng::ParticleSpace::Local)
    along = partSysToRotate.transform().inverseTransformDirection(along);
  std::vector<eng::Particle> particles = partSysToRotate.particles();
  for (size_t i = before; i < particles.size(); ++i) {
    randvel = eng::Random::range(0.0f, 1.0f);
    // Each particle draws its own share, which spreads the burst out: start speed 10 with a draw
    // of 0.25 gives 2.5 along the direction.
    particles[i].velocity = along * partSysToRotate.startSpeed * randvel;
  }
  partSysToRotate.setParticles(std::move(particles));
}

void WeaponEffects::BulletMarks(const eng::RaycastHit& hit, bool meleeAttack) {
  if (!deviceinfo::bulletMarksOn() || !hit.collider) return;
  eng::GameObject& surface = hit.collider->gameObject();
  if (refusesMark(surface)) return;

  const std::string& tag = surface.tag;
  // Dirt marks also serve tags without a branch below.
  const std::vector<int>* slots = &dirtMarksID;
  auto melee = [meleeAttack](const std::vector<int>& m, const std::vector<int>& o) {
    return meleeAttack && !m.empty() ? &m : &o;
  };
  if (tag == "Dirt") {
    slots = melee(dirtMarksMeleeID, dirtMarksID);
  } else if (tag == "Metal") {
    slots = melee(metalMarksMeleeID, metalMarksID);
  } else if (tag == "Wood") {
    eng::Log::info(meleeAttack ? "into bullet Marks wood Malee" : "into bullet Marks wood !Malee");
    slots = melee(woodMarksMeleeID, woodMarksID);
  } else if (tag == "Glass") {
    slots = &glassMarksID;
  } else if (tag == "Stone") {
    slots = &stoneMarksID;
  }
  // This must precede the random index, which needs at least one slot.
  if (slots->empty()) return;
  markObjID = (*slots)[static_cast<size_t>(eng::Random::range(0, static_cast<int>(slots->size())))];

  BrelObjectPool* pool = BrelObjectPool::instance.get();
  const eng::Vec3 normal = eng::math::normalized(hit.normal);
  // The right-hand rotation applies first: it tilts the mark's up axis onto the normal, then the
  // random spin turns it about that normal without changing the tilt.
  const eng::Quat facing =
      eng::math::angleAxis(eng::Random::range(0.0f, 360.0f), normal) * eng::math::fromToRotation(eng::kUp, normal);
  // The 0.025 offset lifts the mark off the surface so the two don't overlap: a floor hit at
  // height 2 places it at 2.025.
  eng::GameObject* mark = pool ? pool->SpawnPooledObj(markObjID, hit.point + normal * 0.025f, facing) : nullptr;
  if (!mark) return;
  // Keeping the world pose also keeps the mark's world scale, whatever the
  // scale of the object hit.
  mark->transform().setParent(&surface.transform(), true);
  refToSelectedBulletMark = mark;
  if (FadeOutDecals* fade = mark->getComponentInChildren<FadeOutDecals>(true)) fade->InitializeDecal();
}

void WeaponEffects::BulletTracers(eng::Vec3 direction, eng::Vec3 position, float tracerDist, float tracerDistSwim,
                                  bool isPlayer) {
  const PlayerRigLinks rig = PlayerRigLinks::find();
  bool thirdPerson = false;
  if (eng::Camera* cam = eng::Camera::main())
    if (const SmoothMouseLook* look = cam->getComponentInParent<SmoothMouseLook>()) thirdPerson = look->thirdPerson;
  // In third person the player's shots use the same system as the characters' shots.
  eng::ParticleSystem* system = isPlayer && !thirdPerson ? playerTracerParticles.get() : npcTracerParticles.get();
  const FPSRigidBodyWalker* walker = FPSWalkerComponent ? FPSWalkerComponent.get() : rig.walker.get();
  const eng::Vec3 dir = eng::math::normalized(direction);

  // Handled before the tracer system is checked, so bubbles appear even when that system is
  // missing.
  if (walker && walker->holdingBreath) {
    eng::ParticleSystem* bubbles = bubbleParticles.get();
    if (!bubbles) return;
    bubbles->transform().setPositionAndRotation(position + dir * tracerDistSwim,
                                                eng::math::fromToRotation(eng::kForward, dir));
    EmitBurst(*bubbles);
    return;
  }
  if (!system) return;
  tracerParticles = system;
  system->transform().setPosition(position + dir * tracerDist);
  const size_t before = system->particles().size();
  EmitBurst(*system);
  // A burst that added nothing must stop here, or back() would redirect an older tracer or read an
  // empty list.
  if (system->particles().size() <= before) return;
  std::vector<eng::Particle> particles = system->particles();
  eng::Vec3 velocity = dir * system->startSpeed;
  if (system->simulationSpace == eng::ParticleSpace::Local)
    velocity = system->transform().inverseTransformDirection(velocity);
  // Only the newest particle is aimed, at the full start speed.
  particles.back().velocity = velocity;
  system->setParticles(std::move(particles));
}

// Unlike impacts and marks, this has no device tier check; without an explosion object it does
// nothing.
void WeaponEffects::ExplosionEffect(eng::Vec3 position) {
  eng::GameObject* blast = explosion.get();
  if (!blast) return;
  blast->transform().setPosition(position);
  explosionObj = blast;
  for (eng::ParticleSystem* system : blast->getComponentsInChildren<eng::ParticleSystem>()) EmitBurst(*system);
}
