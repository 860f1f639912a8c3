/*
 * Registers builders for the firing range's objects, with most of their strengths taken from the
 * props table. Shared helpers make the solid box, the positional sound and the crate, and each
 * builder then adds the behaviour that sets its object apart. Builders that need the table hold
 * their own copy of it. The character refers to its dead body and dropped gun by template name, so
 * those templates must be defined in the same world before a character needs them.
 */
#include "content/templates/RangeTemplates.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/player/npc/AI.h"
#include "game/player/weapons/AmmoPickup.h"
#include "game/player/props/AppleFall.h"
#include "game/player/props/BreakableObject.h"
#include "game/player/npc/CharacterDamage.h"
#include "game/player/props/ExplosiveObject.h"
#include "game/player/npc/LocationDamage.h"
#include "game/player/props/MineExplosion.h"
#include "game/player/npc/NPCAttack.h"
#include "game/player/weapons/WeaponPickup.h"

namespace content {
namespace {

using eng::AudioClip;
using eng::GameObject;
using eng::World;

// Layers the hit routing relies on.
constexpr int kPropLayer = 0;
constexpr int kCharacterLayer = 13;

// The clip is moved into the source, which stays quiet until a behaviour plays it. Full spatial
// blend makes the sound come from the object's position.
eng::AudioSource& sound(GameObject& o, AudioClip clip) {
  eng::AudioSource& s = o.addComponent<eng::AudioSource>();
  s.playOnAwake = false;
  s.spatialBlend = 1.0f;
  s.setClip(std::move(clip));
  return s;
}

// One name serves as both the object's name and its mesh, so renaming a template constant also
// changes which mesh is asked for. The box collider is centred on the object's origin unless the
// caller moves it.
GameObject& solid(World& w, const char* name, eng::Vec3 size, int layer = kPropLayer) {
  GameObject& o = w.create(name);
  o.setLayer(layer);
  o.addComponent<eng::BoxCollider>().setSize(size);
  o.addComponent<eng::MeshRenderer>().mesh = name;
  return o;
}

// A burst effect: every particle comes from the bursts the game asks for.
eng::ParticleSystem& burst(GameObject& o, float perBurst, float lifetime) {
  eng::ParticleSystem& ps = o.addComponent<eng::ParticleSystem>();
  ps.playOnAwake = false;
  ps.loop = false;
  ps.rateOverTime = perBurst;
  ps.startLifetime = lifetime;
  // World space leaves particles where they were thrown, so they do not follow the object if it
  // moves.
  ps.simulationSpace = eng::ParticleSpace::World;
  return ps;
}

// Both crate templates come through here and differ in name, mesh and hit points: 60 for the plain
// crate and 1000 for the witness by default, so the witness can take far more damage.
GameObject& crate(World& w, const char* name, float hitPoints) {
  // Stacked crates as tall as a man: the eye-level shot reaches them.
  GameObject& o = solid(w, name, {1.0f, 2.4f, 1.0f});
  o.tag = "Wood";
  sound(o, AudioClip("crate break", 0.6f));
  w.create("Crate Lid", &o.transform());
  GameObject& splinters = w.create("Splinters", &o.transform());
  burst(splinters, 12.0f, 0.8f);
  o.addComponent<BreakableObject>().hitPoints = hitPoints;
  return o;
}

void configure(ExplosiveObject& e, const RangeExplosive& tuning) {
  e.hitPoints = tuning.hitPoints;
  e.explosionDamage = tuning.explosionDamage;
  e.radius = tuning.radius;
  e.blastForce = tuning.blastForce;
  e.damageDelay = tuning.damageDelay;
}

}  // namespace

void defineRangeTemplates(World& world, const RangeProps& props) {
  world.defineTemplate(range::kCrate, [props](World& w) -> GameObject& { return crate(w, range::kCrate, props.crateHitPoints); });
  world.defineTemplate(range::kWitness,
                       [props](World& w) -> GameObject& { return crate(w, range::kWitness, props.witnessHitPoints); });

  world.defineTemplate(range::kBarrel, [props](World& w) -> GameObject& {
    GameObject& o = solid(w, range::kBarrel, {0.8f, 2.4f, 0.8f});
    o.tag = "Metal";
    sound(o, AudioClip("barrel blast", 1.2f));
    w.create("Barrel Valve", &o.transform());
    // The barrel uses all five values of its record, hit points included, as the table must supply
    // them for it.
    configure(o.addComponent<ExplosiveObject>(), props.barrel);
    return o;
  });

  world.defineTemplate(range::kMine, [props](World& w) -> GameObject& {
    GameObject& o = solid(w, range::kMine, {0.3f, 0.1f, 0.3f});
    o.tag = "Metal";
    // The source gets no clip here because the mine has two, a beep and a blast, which the
    // behaviour below holds and must choose between.
    o.addComponent<eng::AudioSource>().playOnAwake = false;
    MineExplosion& m = o.addComponent<MineExplosion>();
    m.explosionDamage = props.mineDamage;
    m.radius = props.mineRadius;
    m.damageDelay = props.mineDelay;
    m.beepFx = AudioClip("mine beep", 0.15f);
    m.explosionFX = AudioClip("mine blast", 0.9f);
    return o;
  });

  world.defineTemplate(range::kApple, [](World& w) -> GameObject& {
    GameObject& o = solid(w, range::kApple, {0.2f, 0.2f, 0.2f});
    // With gravity off the apple hangs where it is placed, although it has a body. Leaving gravity
    // on would drop it at once.
    o.addComponent<eng::Rigidbody>().setUseGravity(false);
    sound(o, AudioClip("apple drop", 0.4f));
    o.addComponent<AppleFall>();
    return o;
  });

  world.defineTemplate(range::kAmmoBox, [props](World& w) -> GameObject& {
    GameObject& o = solid(w, range::kAmmoBox, {0.5f, 0.3f, 0.35f});
    o.tag = "PickUp";
    AmmoPickup& p = o.addComponent<AmmoPickup>();
    p.weaponNumber = props.ammoWeapon;
    p.ammoToAdd = props.ammoToAdd;
    p.pickupSound = AudioClip("ammo pickup", 0.4f);
    p.fullSound = AudioClip("ammo full", 0.3f);
    return o;
  });

  world.defineTemplate(range::kDroppedGun, [](World& w) -> GameObject& {
    GameObject& o = solid(w, range::kDroppedGun, {0.1f, 0.2f, 0.6f});
    o.tag = "PickUp";
    // The weapon number is fixed here, unlike the ammunition box's, which the table sets.
    o.addComponent<WeaponPickup>().weaponNumber = 2;
    return o;
  });
  world.defineTemplate(range::kDeadBody, [](World& w) -> GameObject& {
    GameObject& o = solid(w, range::kDeadBody, {0.6f, 0.3f, 1.8f});
    o.tag = "Flesh";
    o.addComponent<eng::Rigidbody>().setMass(70.0f);
    return o;
  });

  world.defineTemplate(range::kCharacter, [props](World& w) -> GameObject& {
    GameObject& o = w.create(range::kCharacter);
    o.setLayer(kCharacterLayer);
    o.tag = "Flesh";
    eng::CapsuleCollider& body = o.addComponent<eng::CapsuleCollider>();
    body.setHeight(2.0f);
    body.setRadius(0.35f);
    // Half of the 2.0 height, so the capsule runs from 0 to 2.0 and the character's origin lies at
    // its feet.
    body.setCenter({0, 1.0f, 0});
    o.addComponent<eng::NavMeshAgent>();
    // One source serves both the AI's voice and the gun, so the two share its settings and its
    // current clip. It starts empty because each user brings its own sounds.
    eng::AudioSource& voice = sound(o, AudioClip());
    AI& ai = o.addComponent<AI>();
    ai.standWatch = true;
    ai.vocalFx = &voice;
    NPCAttack& gun = o.addComponent<NPCAttack>();
    gun.firesnd = AudioClip("npc shot", 0.3f);
    gun.aSource = &voice;
    CharacterDamage& health = o.addComponent<CharacterDamage>();
    health.hitPoints = props.characterHitPoints;
    // These are template names, not objects. They must match the names registered above.
    health.deadReplacement = range::kDeadBody;
    health.gunItem = range::kDroppedGun;
    health.dieSound = AudioClip("npc death", 0.8f);
    // The head zone sits above the body capsule, at the eye height of a
    // player standing on the range.
    GameObject& head = w.create("Head", &o.transform());
    // The layer is set again for the head because the root's setting was made on the root alone.
    head.setLayer(kCharacterLayer);
    head.tag = "Flesh";
    // With a radius of 0.15 the sphere spans 1.90 to 2.20. It overlaps the capsule's top by 0.10
    // and stands 0.20 clear above it, which is the part a head shot can reach. A lower centre
    // would sink it into the body.
    head.transform().setLocalPosition({0, 2.05f, 0});
    head.addComponent<eng::SphereCollider>().setRadius(0.15f);
    LocationDamage& zone = head.addComponent<LocationDamage>();
    zone.damageMultiplier = props.headMultiplier;
    zone.headShot = AudioClip("headshot", 0.5f);
    return o;
  });
}

}  // namespace content
