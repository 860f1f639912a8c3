/*
 * Reads the soldier's tuning file into one checked record and registers builders for the soldier,
 * its bullet, its grenade and the grenade's explosion. The soldier is assembled from child objects
 * first, then from behaviours on the root that are wired to those parts and to each other by
 * pointer. The shots are linked by template name instead: the gun names the bullet and grenade,
 * and the grenade names the explosion. All four builders work from copies of the same tuning, so
 * the file is not read again for each spawn.
 */
#include "content/templates/SoldierTemplate.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/DataRecord.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/level/soldiers/AnimationScript.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/BulletScript.h"
#include "game/level/soldiers/CoverFinderScript.h"
#include "game/level/soldiers/Dessolve.h"
#include "game/level/soldiers/ExplosionScript.h"
#include "game/level/soldiers/GrenadeScript.h"
#include "game/level/soldiers/GunScript.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/level/soldiers/HitBox.h"
#include "game/level/soldiers/PickupChooser.h"
#include "game/level/soldiers/PickupGenerator.h"
#include "game/level/soldiers/RotateToAimGunScript.h"
#include "game/level/soldiers/SoundScript.h"
#include "game/level/soldiers/TargetScript.h"
#include "game/level/tdm/TdmInfoContainer.h"
#include "game/player/body/AimAssistTarget.h"

namespace content {
namespace {

using eng::GameObject;
using eng::World;
using Marlowen::BaseScript;

// Carries the checked values from the file to the builders. The loader overwrites every field, so
// changing a default here does not change a soldier; the file does. A new field needs a default, a
// key in the matching allow list, a read in loadTuning and a use in a builder.
struct Tuning {
  float health = 100, shields = 0, staggerOdds = 0.5f;
  bool shieldsBlockDamage = false, canStagger = false;
  float head = 2, chest = 1, pelvis = 1, legs = 0.75f;
  BaseScript::AIType type = BaseScript::AIType::Tactical;
  BaseScript::IdleBehaviour idle = BaseScript::IdleBehaviour::Wander;
  float sprintSpeed = 6, runSpeed = 5, alertSpeed = 4, idleSpeed = 3;
  bool canSprint = false;
  float wanderDiameter = 50, minTimeInCover = 5, maxTimeInCover = 10, bodyTime = 60;
  float fieldOfView = 130, losInterval = 0.5f, loseAwareness = 35;
  float bulletDamage = 16, rateOfFire = 2, reloadTime = 2, inaccuracy = 1, oddsToSecondaryFire = 0.1f, soundRadius = 7;
  int bulletsUntilReload = 60;
  float fuse = 3, blastRadius = 5, blastDamage = 200;
  float sprintCheckCoolDown = 1;
  float minCoverDistFromEnemy = 10, maxCoverDistFromEnemy = 50;
  float wallScanReach = 30;
};

// Reads the records one by one and throws at the first problem. The caller decides what that
// means: soldierTuningError turns it into text, while defineSoldierTemplates lets it through.
Tuning loadTuning(const std::string& file) {
  const eng::data::Json j = eng::data::readDocument(file);
  eng::data::Record top(file, "soldier", j);
  top.allow({"about", "health", "hitBoxes", "brain", "awareness", "gun", "grenade", "cover", "pickup"});
  Tuning t;
  const eng::data::Record h(file, "health", top.require("health"));
  h.allow({"health", "shields", "shieldsBlockDamage", "canStagger", "staggerOdds"});
  t.health = h.number("health", 0, 1e6f, true);
  t.shields = h.number("shields", 0, 1e6f);
  t.shieldsBlockDamage = h.flag("shieldsBlockDamage");
  t.canStagger = h.flag("canStagger");
  t.staggerOdds = h.number("staggerOdds", 0, 1);
  const eng::data::Record b(file, "hitBoxes", top.require("hitBoxes"));
  b.allow({"head", "chest", "pelvis", "legs"});
  t.head = b.number("head", 0, 100);
  t.chest = b.number("chest", 0, 100);
  t.pelvis = b.number("pelvis", 0, 100);
  t.legs = b.number("legs", 0, 100);
  const eng::data::Record r(file, "brain", top.require("brain"));
  r.allow({"type", "idle", "sprintSpeed", "runSpeed", "alertSpeed", "idleSpeed", "canSprint", "wanderDiameter",
           "minTimeInCover", "maxTimeInCover", "timeUntilBodyIsDestroyedAfterDeath"});
  const std::string type = r.oneOf("type", {"Berserker", "Tactical", "Skirmish"});
  // The name has already been limited to the three listed, so the last branch can only mean
  // Tactical. A type added to the list without a branch here would silently become Tactical too.
  t.type = type == "Berserker" ? BaseScript::AIType::Berserker
           : type == "Skirmish" ? BaseScript::AIType::Skirmish
                                : BaseScript::AIType::Tactical;
  const std::string idle = r.oneOf("idle", {"Search", "Patrol", "Wander", "MoveToTransform"});
  // The same pattern applies here: the last branch stands for MoveToTransform, the one allowed
  // name not tested.
  t.idle = idle == "Search"   ? BaseScript::IdleBehaviour::Search
           : idle == "Patrol" ? BaseScript::IdleBehaviour::Patrol
           : idle == "Wander" ? BaseScript::IdleBehaviour::Wander
                              : BaseScript::IdleBehaviour::MoveToTransform;
  t.sprintSpeed = r.number("sprintSpeed", 0, 20);
  t.runSpeed = r.number("runSpeed", 0, 20);
  t.alertSpeed = r.number("alertSpeed", 0, 20);
  t.idleSpeed = r.number("idleSpeed", 0, 20);
  t.canSprint = r.flag("canSprint");
  t.wanderDiameter = r.number("wanderDiameter", 0, 500);
  t.minTimeInCover = r.number("minTimeInCover", 0, 600);
  // The minimum just read is the lower bound here, so it must be read first. With a minimum of 5,
  // a maximum of 4 is out of range, and the brain gets an ordered pair.
  t.maxTimeInCover = r.number("maxTimeInCover", t.minTimeInCover, 600);
  t.bodyTime = r.number("timeUntilBodyIsDestroyedAfterDeath", 0, 600);
  const eng::data::Record a(file, "awareness", top.require("awareness"));
  a.allow({"fieldOfView", "timeBetweenLOSChecks", "distToLoseAwareness"});
  t.fieldOfView = a.number("fieldOfView", 0, 360, true);
  t.losInterval = a.number("timeBetweenLOSChecks", 0, 60, true);
  t.loseAwareness = a.number("distToLoseAwareness", 0, 1000);
  const eng::data::Record g(file, "gun", top.require("gun"));
  g.allow({"bulletDamage", "rateOfFire", "bulletsUntilReload", "reloadTime", "inaccuracy", "oddsToSecondaryFire",
           "soundRadius"});
  t.bulletDamage = g.number("bulletDamage", 0, 1e5f);
  t.rateOfFire = g.number("rateOfFire", 0, 100, true);
  // At least one bullet, so a magazine is never empty by definition.
  t.bulletsUntilReload = g.integer("bulletsUntilReload", 1, 10000);
  t.reloadTime = g.number("reloadTime", 0, 60);
  t.inaccuracy = g.number("inaccuracy", 0, 45);
  t.oddsToSecondaryFire = g.number("oddsToSecondaryFire", 0, 1);
  t.soundRadius = g.number("soundRadius", 0, 500);
  const eng::data::Record n(file, "grenade", top.require("grenade"));
  n.allow({"timeTilExplode", "explosionRadius", "damage"});
  t.fuse = n.number("timeTilExplode", 0, 60);
  t.blastRadius = n.number("explosionRadius", 0, 100, true);
  t.blastDamage = n.number("damage", 0, 1e5f);
  const eng::data::Record c(file, "cover", top.require("cover"));
  c.allow({"minCoverDistFromEnemy", "maxCoverDistFromEnemy", "wallScanReach"});
  t.minCoverDistFromEnemy = c.number("minCoverDistFromEnemy", 0, 500);
  // Also bounded below by its partner: a minimum of 10 allows 10 to 1000. Reading the two in the
  // other order would compare against the struct's default.
  t.maxCoverDistFromEnemy = c.number("maxCoverDistFromEnemy", t.minCoverDistFromEnemy, 1000);
  t.wallScanReach = c.number("wallScanReach", 1, 1000);
  const eng::data::Record p(file, "pickup", top.require("pickup"));
  p.allow({"coolDownTimeForSpeedHandler"});
  t.sprintCheckCoolDown = p.number("coolDownTimeForSpeedHandler", 0, 60);
  return t;
}

/// Seconds of the melee blow; the soldier's animation ends the melee after it.
constexpr float kMeleeLength = 0.8f;

// The body's states: each action plays once and hands back to the idle
// loop; the soldier's animation component times the melee and the use of a
// dynamic object itself.
std::shared_ptr<const eng::AnimatorController> bodyController() {
  // Builds a fresh controller on each call, so every soldier built gets its own. The result is
  // handed out as const, and changes to the graph belong in this function.
  auto c = std::make_shared<eng::AnimatorController>();
  c->name = "Soldier Body";
  using eng::AnimParamType;
  // "Dynamic Object" is a Bool and "DynamicObject" a Trigger. They are separate parameters, and
  // only the trigger starts a state below. The floats and Bools drive no transition in this graph;
  // they are declared so that they exist under these names.
  c->parameters = {{.name = "Forwards", .type = AnimParamType::Float},   {.name = "Horizontal", .type = AnimParamType::Float},
                   {.name = "Engaging", .type = AnimParamType::Bool},    {.name = "Crouching", .type = AnimParamType::Bool},
                   {.name = "Sprinting", .type = AnimParamType::Bool},   {.name = "Dynamic Object", .type = AnimParamType::Bool},
                   {.name = "Cover", .type = AnimParamType::Bool},       {.name = "CoverCenter", .type = AnimParamType::Bool},
                   {.name = "CoverRight", .type = AnimParamType::Bool},  {.name = "CoverLeft", .type = AnimParamType::Bool},
                   {.name = "Fire", .type = AnimParamType::Trigger},     {.name = "Reloading", .type = AnimParamType::Trigger},
                   {.name = "Melee", .type = AnimParamType::Trigger},    {.name = "DodgeLeft", .type = AnimParamType::Trigger},
                   {.name = "DodgeRight", .type = AnimParamType::Trigger}, {.name = "Stagger", .type = AnimParamType::Trigger},
                   {.name = "Grenade", .type = AnimParamType::Trigger},  {.name = "Leap", .type = AnimParamType::Trigger},
                   {.name = "Vault", .type = AnimParamType::Trigger},     {.name = "DynamicObject", .type = AnimParamType::Trigger}};
  eng::AnimLayerDef layer;
  // Idle alone loops. The melee length is shared with the animation component, so the state and
  // the component's timer end together; changing one number changes both. The reload length is
  // fixed here and does not follow the tuned reloadTime.
  layer.states = {{.name = "Idle", .length = 1.0f, .loop = true},
                  {.name = "Fire", .length = 0.15f},
                  {.name = "Reload", .length = 2.0f},
                  {.name = "Melee", .length = kMeleeLength},
                  {.name = "Dodge Left", .length = 0.5f},
                  {.name = "Dodge Right", .length = 0.5f},
                  {.name = "Stagger", .length = 1.5f},
                  {.name = "Grenade", .length = 0.5f},
                  {.name = "DynamicObject", .length = 1.2f},
                  {.name = "Leap", .length = 0.8f},
                  {.name = "Vault", .length = 0.8f}};
  // Pairs each trigger with the state it starts. The spellings differ in places, such as
  // "Reloading" for "Reload" and "DodgeLeft" for "Dodge Left", so both sides must be kept exact.
  // These transitions name no source state, unlike the return paths below.
  for (const auto& [trigger, state] : std::vector<std::pair<const char*, const char*>>{
           {"Fire", "Fire"}, {"Reloading", "Reload"}, {"Melee", "Melee"}, {"DodgeLeft", "Dodge Left"},
           {"DodgeRight", "Dodge Right"}, {"Stagger", "Stagger"}, {"Grenade", "Grenade"}, {"DynamicObject", "DynamicObject"},
           {"Leap", "Leap"}, {"Vault", "Vault"}})
    layer.transitions.push_back({.to = state, .conditions = {{.parameter = trigger}}, .duration = 0.05f});
  // The way back has no condition, just an exit time, so an action plays out before it blends into
  // Idle. A state added above but left out of this list would have no route back.
  for (const char* state : {"Fire", "Reload", "Melee", "Dodge Left", "Dodge Right", "Stagger", "Grenade", "DynamicObject",
                            "Leap", "Vault"})
    layer.transitions.push_back({.from = state, .to = "Idle", .hasExitTime = true, .duration = 0.1f});
  c->layers = {layer};
  return c;
}

// The position is set after parenting, so it is measured from the parent and not from the world.
GameObject& child(World& w, const char* name, GameObject& parent, eng::Vec3 local) {
  GameObject& o = w.create(name, &parent.transform());
  o.transform().setLocalPosition(local);
  return o;
}

// Returns the component so the caller can adjust it, as the head does. The factor comes from the
// tuning: with the struct's defaults, 2 for the head and 0.75 for a leg.
Marlowen::HitBox& hitBox(World& w, const char* name, GameObject& root, eng::Vec3 local, eng::Vec3 size, float factor) {
  GameObject& o = child(w, name, root, local);
  o.tag = "HitBox";
  o.setLayer(eng::Layers::kDefault);
  // A plain collider that moves with the soldier: no body of its own (a
  // crowd's kinematic bodies would all be paired in every physics step).
  o.addComponent<eng::BoxCollider>().setSize(size);
  Marlowen::HitBox& box = o.addComponent<Marlowen::HitBox>();
  box.damageMultiplyer = factor;
  return box;
}

// The order matters. Parts come first because the behaviours keep pointers to them, and the brain
// comes before the gun and health because both point to it. The brain in turn needs the gun, the
// animation and the cover finder, so those pointers are filled in as each is made. A behaviour
// moved upwards may find its partner not yet built.
GameObject& buildSoldier(World& w, const Tuning& t) {
  GameObject& root = w.create(kSoldierTemplate);
  eng::NavMeshAgent& agent = root.addComponent<eng::NavMeshAgent>();
  agent.speed = t.idleSpeed;
  agent.acceleration = 12.0f;
  agent.angularSpeed = 360.0f;
  agent.autoTraverseOffMeshLink = false;  // parkour carries it over links
  agent.updateRotation = false;  // the animation turns the soldier
  eng::AudioSource& voice = root.addComponent<eng::AudioSource>();
  voice.playOnAwake = false;
  voice.spatialBlend = 1.0f;
  Marlowen::SoundScript& sounds = root.addComponent<Marlowen::SoundScript>();
  sounds.damagedAudio = {{eng::AudioClip("soldier hurt", 0.6f), 1}};
  sounds.deathAudio = {{eng::AudioClip("soldier death", 1.0f), 1}};
  sounds.spottedTargetAudio = {{eng::AudioClip("soldier spotted", 0.8f), 1}};
  sounds.suppressedAudio = {{eng::AudioClip("soldier suppressed", 0.8f), 1}};
  sounds.coverAudio = {{eng::AudioClip("soldier cover", 0.8f), 1}};
  sounds.reloadAudio = {{eng::AudioClip("soldier reload", 0.8f), 1}};
  root.addComponent<TdmInfoContainer>();

  // The parts the player's weapons hit: layer 0, tag "HitBox", one head.
  Marlowen::HitBox& head = hitBox(w, "Head", root, {0, 1.7f, 0}, {0.34f, 0.34f, 0.34f}, t.head);
  head.isHead = true;
  hitBox(w, "Chest", root, {0, 1.3f, 0}, {0.5f, 0.5f, 0.3f}, t.chest);
  hitBox(w, "Pelvis", root, {0, 0.9f, 0}, {0.45f, 0.3f, 0.3f}, t.pelvis);
  hitBox(w, "Leg L", root, {-0.12f, 0.4f, 0}, {0.18f, 0.7f, 0.2f}, t.legs);
  hitBox(w, "Leg R", root, {0.12f, 0.4f, 0}, {0.18f, 0.7f, 0.2f}, t.legs);
  // The head box ends 0.17 in front of the centre, so at 0.25 the eye lies 0.08 outside it. A
  // sight line going forward then does not start inside the soldier's own head.
  GameObject& eye = child(w, "Eye", root, {0, 1.7f, 0.25f});
  GameObject& targetPoint = child(w, "Target Point", root, {0, 1.3f, 0});
  child(w, "Aim Point", root, {0, 1.3f, 0}).addComponent<AimAssistTarget>();
  // The muzzle hangs from the root, not the spine, so it keeps its place when the spine bends.
  GameObject& muzzle = child(w, "Muzzle", root, {0.25f, 1.4f, 0.55f});
  GameObject& flash = child(w, "Muzzle Flash", muzzle, {0, 0, 0.1f});
  flash.addComponent<eng::MeshRenderer>().mesh = "muzzle flash";
  // Hidden from the start; the gun holds a pointer to it for showing it.
  flash.setActive(false);
  GameObject& killCam = child(w, "Kill Cam Target", root, {0, 1.3f, 0});

  // The floating bar: its first child shows, with the slider.
  GameObject& bar = child(w, "Health Bar", root, {0, 2.1f, 0});
  bar.addComponent<eng::RectTransform>().setSizeDelta({80, 10});
  GameObject& shown = child(w, "Bar", bar, {0, 0, 0});
  shown.addComponent<eng::RectTransform>().setSizeDelta({80, 10});
  eng::Slider& slider = shown.addComponent<eng::Slider>();
  slider.setMaxValue(100.0f);
  // Value and maximum are equal, so the bar starts full. Setting it without notifying keeps
  // listeners from taking this for a change in health.
  slider.setValueWithoutNotify(100.0f);

  // The animated body: it leaves the root when the soldier starts, and
  // dissolves a second after the soldier dies.
  GameObject& body = child(w, "Body", root, {0, 0, 0});
  eng::MeshRenderer& skin = body.addComponent<eng::MeshRenderer>();
  skin.mesh = "soldier";
  // A new material for each soldier, so dissolving one does not fade the others. It is the only
  // entry, which is why the dissolve script is given index 0.
  skin.sharedMaterials = {std::make_shared<eng::Material>()};
  body.addComponent<DessolveAnimationScript>().matIndex = 0;
  body.addComponent<Dessolve>();
  // The spine bends so the gun in the hands points at the target.
  GameObject& spine = child(w, "Spine", body, {0, 1.1f, 0});
  // Relative to the root this is 1.1 + 0.3 = 1.4 high, 0.25 across and 0.55 forward: the muzzle's
  // position while the spine is straight. Move one and the other should follow, or aim and shots
  // will start from different places.
  GameObject& gunPoint = child(w, "Gun Point", spine, {0.25f, 0.3f, 0.55f});
  Marlowen::RotateToAimGunScript& aim = body.addComponent<Marlowen::RotateToAimGunScript>();
  aim.spineBone = &spine.transform();
  aim.bulletSpawnTransform = &gunPoint.transform();
  aim.maximumRotationAngles = {60, 80, 30};
  eng::Animator& animator = body.addComponent<eng::Animator>(bodyController());
  GameObject& ragdoll = child(w, "Ragdoll", body, {0, 1.0f, 0});
  // While the soldier lives, the limp body must not interfere: raycasts ignore its layer, its
  // collider is off and its body is kinematic. The health component receives both pieces below so
  // that it can switch them over.
  ragdoll.setLayer(eng::Layers::kIgnoreRaycast);
  eng::CapsuleCollider& limp = ragdoll.addComponent<eng::CapsuleCollider>();
  limp.setEnabled(false);
  eng::Rigidbody& fall = ragdoll.addComponent<eng::Rigidbody>();
  fall.setKinematic(true);

  // The pickup it carries hidden and drops where it dies: a health kit,
  // cash or its gun (which then leaves the gun model behind).
  GameObject& pickup = child(w, "Pickup", root, {0, 0.3f, 0});
  // Switching off the parent hides everything under it, including the gun model below, which is
  // not switched off itself.
  pickup.setActive(false);
  PickupChooser& chooser = pickup.addComponent<PickupChooser>();
  // Each model is inactive in its own right, so activating the pickup shows none of them until the
  // chooser picks one. The names double as mesh names.
  for (const char* name : {"HealthPickup", "CashPickup", "GunPickup"}) {
    GameObject& model = child(w, name, pickup, {0, 0, 0});
    model.addComponent<eng::MeshRenderer>().mesh = name;
    model.setActive(false);
    chooser.pickups.emplace_back(&model);
  }
  GameObject& dropGun = child(w, "AI Gun", pickup, {0, 0, 0});
  dropGun.addComponent<eng::MeshRenderer>().mesh = "soldier gun";
  chooser.aIGun = &dropGun;
  // The generator sits on the root because components on the inactive pickup would not run.
  PickupGenerator& carrier = root.addComponent<PickupGenerator>();
  carrier.pickup = &pickup;
  carrier.coolDownTimeForSpeedHandler = t.sprintCheckCoolDown;

  BaseScript& brain = root.addComponent<BaseScript>();
  brain.headLookScript = &aim;
  brain.myAIType = t.type;
  brain.myIdleBehaviour = t.idle;
  brain.sprintSpeed = t.sprintSpeed;
  brain.runSpeed = t.runSpeed;
  brain.alertSpeed = t.alertSpeed;
  brain.idleSpeed = t.idleSpeed;
  brain.canSprint = t.canSprint;
  brain.wanderDiameter = t.wanderDiameter;
  brain.minTimeInCover = t.minTimeInCover;
  brain.maxTimeInCover = t.maxTimeInCover;
  brain.timeUntilBodyIsDestroyedAfterDeath = t.bodyTime;
  // Goes with the agent's autoTraverseOffMeshLink being off. If parkour were disabled alone,
  // nothing set up here would carry the soldier across a link.
  brain.canParkour = true;
  brain.audioScript = &sounds;
  Marlowen::CoverFinderScript& finder = root.addComponent<Marlowen::CoverFinderScript>();
  finder.minCoverDistFromEnemy = t.minCoverDistFromEnemy;
  finder.maxCoverDistFromEnemy = t.maxCoverDistFromEnemy;
  // With no cover node free, the wall scan's rays reach only the walls a
  // soldier could run to: long rays cost a frame each search.
  finder.maxRayDist = t.wallScanReach;
  brain.coverFinderScript = &finder;

  Marlowen::TargetScript& awareness = root.addComponent<Marlowen::TargetScript>();
  awareness.myTeamID = 1;
  // The soldier's own team is listed as allied, and team 0 as the enemy. A change of myTeamID
  // needs these lists changed with it.
  awareness.alliedTeamsIDs = {1};
  awareness.enemyTeamsIDs = {0};
  awareness.eyeTransform = &eye.transform();
  // Distinct from the eye: this point, at the centre of the chest box, marks the soldier as a
  // target, while the eye is where it looks from.
  awareness.targetObjectTransform = &targetPoint.transform();
  awareness.myFieldOfView = t.fieldOfView;
  awareness.timeBetweenLOSChecks = t.losInterval;
  awareness.distToLoseAwareness = t.loseAwareness;

  Marlowen::AnimationScript& anim = root.addComponent<Marlowen::AnimationScript>();
  anim.myAIBodyTransform = &body.transform();
  // The model and its animator live on the child body, so the component on the root needs explicit
  // pointers to both.
  anim.animator = &animator;
  anim.rotateGunScript = &aim;
  anim.meleeAnimationLength = kMeleeLength;
  brain.animationScript = &anim;

  Marlowen::GunScript& gun = root.addComponent<Marlowen::GunScript>();
  gun.myAIBaseScript = &brain;
  gun.animationScript = &anim;
  gun.soundScript = &sounds;
  // Both are template names, so these templates must be registered in the same world before the
  // gun fires. defineSoldierTemplates registers them together with the soldier.
  gun.bulletObject = kSoldierBullet;
  gun.secondaryFireObject = kSoldierGrenade;
  gun.playerBody = &root.transform();
  gun.bulletSpawn = &muzzle.transform();
  gun.muzzleFlash = &flash;
  gun.bulletSound = eng::AudioClip("soldier shot", 0.4f);
  gun.reloadSound = eng::AudioClip("soldier gun reload", 1.5f);
  gun.rateOfFire = t.rateOfFire;
  gun.bulletsUntilReload = t.bulletsUntilReload;
  gun.reloadTime = t.reloadTime;
  gun.inaccuracy = t.inaccuracy;
  gun.oddsToSecondaryFire = t.oddsToSecondaryFire;
  gun.soundRadius = t.soundRadius;
  // Closes the loop between brain and gun, which each need the other; the gun took its pointer to
  // the brain above.
  brain.gunScript = &gun;

  // Comes last because it refers to the brain, awareness, sounds, bar, animator, gun and ragdoll,
  // all of which must exist by now.
  Marlowen::HealthScript& health = root.addComponent<Marlowen::HealthScript>();
  health.health = t.health;
  health.shields = t.shields;
  health.shieldsBlockDamage = t.shieldsBlockDamage;
  health.canStagger = t.canStagger;
  health.staggerOdds = t.staggerOdds;
  health.myAIBaseScript = &brain;
  health.myTargetScript = &awareness;
  health.soundScript = &sounds;
  health.actionBulletTP = &killCam.transform();
  // The outer bar object is passed, not the shown child that carries the slider.
  health.healthBar = &bar;
  health.animator = &animator;
  health.gunScript = &gun;
  health.rigidbodies = {&fall};
  health.collidersToEnable = {&limp};
  return root;
}

// The bullet has no collider or rigid body, so physics contacts cannot report its hits; the script
// is given a raycast layer mask instead. Its own layer keeps ordinary raycasts from striking it.
GameObject& buildBullet(World& w, const Tuning& t) {
  GameObject& o = w.create(kSoldierBullet);
  o.setLayer(eng::Layers::kIgnoreRaycast);
  Marlowen::BulletScript& b = o.addComponent<Marlowen::BulletScript>();
  b.damage = t.bulletDamage;
  b.layerMask = eng::kDefaultRaycastLayers;
  b.friendlyTag = "Enemy";
  o.addComponent<eng::TrailRenderer>();
  o.addComponent<TdmInfoContainer>();
  return o;
}

GameObject& buildGrenade(World& w, const Tuning& t) {
  GameObject& o = w.create(kSoldierGrenade);
  o.setLayer(eng::Layers::kIgnoreRaycast);
  o.addComponent<eng::SphereCollider>().setRadius(0.06f);
  eng::Rigidbody& body = o.addComponent<eng::Rigidbody>();
  body.setMass(0.4f);
  // Starts kinematic, so gravity does not pull the grenade until something releases the body.
  body.setKinematic(true);
  Marlowen::GrenadeScript& g = o.addComponent<Marlowen::GrenadeScript>();
  // The last link by name: the grenade carries no damage values, since radius and damage are set
  // on the explosion template.
  g.explosion = kSoldierExplosion;
  g.timeTilExplode = t.fuse;
  return o;
}

// Has a script but no collider or mesh, so its effect comes entirely from the script's radius and
// damage.
GameObject& buildExplosion(World& w, const Tuning& t) {
  GameObject& o = w.create(kSoldierExplosion);
  Marlowen::ExplosionScript& e = o.addComponent<Marlowen::ExplosionScript>();
  e.explosionRadius = t.blastRadius;
  e.damage = t.blastDamage;
  e.shouldDoSingleHitboxDamage = true;
  return o;
}

}  // namespace

// Runs the full load and throws the values away, so it applies exactly the checks that
// defineSoldierTemplates will. An empty string means the file passed.
std::string soldierTuningError(const std::string& file) {
  try {
    loadTuning(file);
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

void defineSoldierTemplates(World& world) {
  // Loading comes before the first definition, so a bad file throws with none of the four
  // templates registered. Each builder then captures its own copy of the tuning, and later edits
  // to the file have no effect until this function runs again.
  const Tuning t = loadTuning(std::string(QM_CONTENT_DIR) + "/data/soldier.json");
  world.defineTemplate(kSoldierTemplate, [t](World& w) -> GameObject& { return buildSoldier(w, t); });
  world.defineTemplate(kSoldierBullet, [t](World& w) -> GameObject& { return buildBullet(w, t); });
  world.defineTemplate(kSoldierGrenade, [t](World& w) -> GameObject& { return buildGrenade(w, t); });
  world.defineTemplate(kSoldierExplosion, [t](World& w) -> GameObject& { return buildExplosion(w, t); });
}

}  // namespace content
