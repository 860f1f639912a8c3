#pragma once
// The visible and audible side of hits, on the player's weapon object:
// impact particles and sounds by surface tag, bullet marks from the pool,
// tracers and the explosion particles. The player's weapon, the explosive
// props, the mines and the package characters call it.
//
// Device tier gates: impact particles and sounds above tier 6 (always in the
// sniper mode); bullet marks from tier 9. Impact and explosion objects are
// single scene objects moved to each hit and made to emit a burst.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Collider;
class GameObject;
class ParticleSystem;
struct Particle;
struct RaycastHit;
}  // namespace eng

class FPSRigidBodyWalker;
class PlayerWeapons;
class WeaponBehavior;

class WeaponEffects : public eng::Behaviour {
 public:
  eng::Handle<PlayerWeapons> PlayerWeaponsComponent;
  /// The current weapon (taken from the inventory at each impact).
  eng::Handle<WeaponBehavior> WeaponBehaviorComponent;
  eng::Handle<FPSRigidBodyWalker> FPSWalkerComponent;
  eng::Handle<eng::GameObject> weaponObj;

  // Impact objects by surface.
  eng::Handle<eng::GameObject> dirtImpact, metalImpact, woodImpact, waterImpact, glassImpact, fleshImpact,
      stoneImpact, characterImpact;
  eng::Handle<eng::GameObject> explosion;
  eng::Handle<eng::GameObject> explosionObj;
  // Authored water effects.
  eng::Handle<eng::GameObject> waterSplash, rippleEffect, bubblesEffect, splashTrail;
  int impactObjID = 0;
  eng::Handle<eng::GameObject> impactObj;  ///< the impact object in use

  // Tracers.
  eng::Handle<eng::ParticleSystem> npcTracerParticles;
  eng::Handle<eng::ParticleSystem> playerTracerParticles;
  eng::Handle<eng::ParticleSystem> bubbleParticles;  ///< the tracer under water

  // Bullet-mark pool slots per surface (one is drawn at random).
  std::vector<int> dirtMarksID, metalMarksID, woodMarksID, glassMarksID, stoneMarksID;
  std::vector<int> dirtMarksMeleeID, metalMarksMeleeID, woodMarksMeleeID;
  int markObjID = 0;

  // Impact sounds per surface; a melee list is used only when it has entries.
  std::vector<eng::AudioClip> defaultImpactSounds, metalImpactSounds, woodImpactSounds, waterImpactSounds,
      glassImpactSounds, fleshImpactSounds, stoneImpactSounds;
  std::vector<eng::AudioClip> defaultImpactSoundsMelee, metalImpactSoundsMelee, woodImpactSoundsMelee,
      fleshImpactSoundsMelee, stoneImpactSoundsMelee;
  eng::AudioClip hitSound;  ///< the clip chosen for the last impact
  float hitVolumeAmt = 1.0f;

  eng::Handle<eng::ParticleSystem> partSys;
  eng::Handle<eng::ParticleSystem> tracerParticles;
  int numparticles = 0;
  int numParticlesAlive = 0;
  /// Impact particles are turned to fly along the surface normal (set per
  /// surface by ImpactEffects).
  bool rotateParticle = false;
  float randvel = 0.0f;
  eng::Handle<eng::GameObject> refToSelectedBulletMark;

  void awake() override;
  void start() override;

  /// Particles and (one time in four) a sound at a hit, by the collider's
  /// tag. False when the device tier draws no impacts.
  bool ImpactEffects(eng::Collider* hitcol, eng::Vec3 hitPoint, bool NpcAttack, bool meleeAttack,
                     eng::Vec3 rayNormal);
  /// A pooled bullet mark stuck to the surface hit.
  void BulletMarks(const eng::RaycastHit& hit, bool meleeAttack);
  /// One tracer particle (or bubbles under water) flying along `direction`.
  void BulletTracers(eng::Vec3 direction, eng::Vec3 position, float tracerDist, float tracerDistSwim, bool isPlayer);
  /// The explosion object moves to `position` and each of its particle
  /// systems emits a burst.
  void ExplosionEffect(eng::Vec3 position);
  /// One burst of `partSysToRotate`; with rotateParticle its new particles
  /// fly along `direction` at a random share of the start speed.
  void EmitRotatedParticle(eng::ParticleSystem& partSysToRotate, eng::Vec3 direction);

  /// One burst: as many particles as the system's constant emission rate, to
  /// the nearest whole number.
  static void EmitBurst(eng::ParticleSystem& system);
  /// The player's weapon effects: on the main camera's weapon object.
  static WeaponEffects* findPlayers();

 private:
  void findLinks();
};
