/*
 * Builds a scene in layers: the player's rig first, then the statics, the map, the hub links, the
 * controller and the projectile templates, and finally soldiers on request. Objects are created
 * inside a World::BuildScope, so their fields are in place before their components wake; a test
 * that needs other settings passes a `tune` callback, which runs inside that scope. Field owns the
 * Soldier records, but the pointers in them refer to objects that the world owns.
 */
#pragma once
// A small battlefield for the soldiers' tests: the player's rig (the
// first-person player is its enemy, team 0, with its awareness component)
// on a baked floor with a wall, the soldiers' registry, the level hub
// (knowing the main camera), and soldiers built as the soldier template
// builds them: five hit boxes with one head, health, brain, awareness, gun,
// voice, cover finder, animation and agent, with an eye, a target point and
// a muzzle. Bullet, grenade and explosion templates are defined; every
// bullet and grenade made is counted.
//
// The statics the soldiers read are set back to their program-start values.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/Map.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/core/AdsAdopter.h"
#include "game/core/deviceinfo.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/killcam/ActionCamController.h"
#include "game/level/soldiers/AnimationScript.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/BulletScript.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/CoverFinderScript.h"
#include "game/level/soldiers/CoverNodeScript.h"
#include "game/level/soldiers/CustomCommand.h"
#include "game/level/soldiers/CustomAIBehaviour.h"
#include "game/level/soldiers/ExplosionScript.h"
#include "game/level/soldiers/GrenadeScript.h"
#include "game/level/soldiers/GunScript.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/level/soldiers/HitBox.h"
#include "game/level/soldiers/NavmeshInterface.h"
#include "game/level/soldiers/SoundScript.h"
#include "game/level/soldiers/TargetScript.h"
#include "game/level/tdm/TdmInfoContainer.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/game/player/body/PlayerRigFixture.h"

namespace soldier_test {

// Each name is both the key its template is defined under and the name of the objects made from
// it. Guns and grenades refer to their projectiles by these strings.
inline constexpr const char* kBullet = "Test Soldier Bullet";
inline constexpr const char* kGrenade = "Test Soldier Grenade";
inline constexpr const char* kExplosion = "Test Soldier Explosion";

/// One soldier's parts.
struct Soldier {
  // These pointers do not own anything and are not cleared when the world destroys the soldier, so
  // use them after a death only while the object is known to exist.
  eng::GameObject* root = nullptr;
  Marlowen::BaseScript* brain = nullptr;
  Marlowen::HealthScript* health = nullptr;
  Marlowen::TargetScript* awareness = nullptr;
  // Stays null when the spec has `withGun` false.
  Marlowen::GunScript* gun = nullptr;
  Marlowen::AnimationScript* anim = nullptr;
  eng::NavMeshAgent* agent = nullptr;
  // The order is head, chest, pelvis, left leg, right leg; head() and chest() pick by position, so
  // keep it when adding boxes.
  std::vector<Marlowen::HitBox*> boxes;  ///< head first
  eng::GameObject* body = nullptr;

  Marlowen::HitBox& head() const { return *boxes.front(); }
  Marlowen::HitBox& chest() const { return *boxes[1]; }
  // Null when there is no brain or no behaviour yet. The pointer is not owning, so fetch it again
  // after running frames, as the brain may have switched behaviour.
  Marlowen::CustomAIBehaviour* current() const { return brain ? brain->currentBehaviour.get() : nullptr; }
  eng::Vec3 position() const { return root->transform().position(); }
};

/// How a soldier is set before it wakes.
struct SoldierSpec {
  eng::Vec3 at{0};
  float yaw = 0.0f;  ///< degrees about +y; 0 faces +z
  Marlowen::BaseScript::AIType type = Marlowen::BaseScript::AIType::Berserker;
  Marlowen::BaseScript::IdleBehaviour idle = Marlowen::BaseScript::IdleBehaviour::Search;
  bool withGun = true;
  std::string name = "Soldier";
};

// Statics outlive a test within one process, so without this a mode chosen by one test would leak
// into the next. It returns a value only so that it can run from a member initializer.
inline bool resetStatics() {
  AccessibleObjectsHandler::slowmo = true;
  ActionCamController::actionCamStarted = false;
  LevelSelectionHandlerV2::modeSelected = 1;
  AdsAdopter::adDisplaying = false;
  deviceinfo::deviceLevel = 0;
  Marlowen::ControllerScript::pMode = false;
  return true;
}

struct Field : player_test::Rig {
  Marlowen::ControllerScript* controller = nullptr;
  Marlowen::TargetScript* playerAwareness = nullptr;
  // Shared with the template callbacks, which hold their own copies of the pointer, so the count
  // stays valid for as long as either side needs it.
  std::shared_ptr<int> bulletsMade = std::make_shared<int>(0);
  std::shared_ptr<int> grenadesMade = std::make_shared<int>(0);

  /// The player's feet at `feet`; `mapJson` replaces the default map (a
  /// 80 m floor and a wall 4 m long, 2 m high, across x = 10, z 0..4).
  explicit Field(eng::Vec3 feet = {0, 0, 0}, const std::string& mapJson = {})
      : Rig(feet, false), prestart_(resetStatics()) {
    eng::World::BuildScope scope(world);
    const std::string json = mapJson.empty() ? defaultMap() : mapJson;
    eng::MapLoad load = eng::Map::parse(json, "soldier test map");
    // A map that does not parse has no `map` to build; throwing ends the test with the parser's
    // own message.
    if (!load.map) throw std::runtime_error(load.error);
    load.map->build(world);
    hub->playerData.mainCamera = camera->getComponent<eng::Camera>();
    hub->playerData.fpsPlayerScript = player;
    eng::GameObject& c = world.create("AI Controller");
    controller = &c.addComponent<Marlowen::ControllerScript>();
    // Placed on the body object, so a soldier that targets the player gets the body's transform as
    // its target.
    playerAwareness = &bodyObject->addComponent<Marlowen::TargetScript>();
    // Mirrors the soldiers, who are team 1 with team 0 as enemies.
    playerAwareness->myTeamID = 0;
    playerAwareness->enemyTeamsIDs = {1};
    defineTemplates();
  }

  // The floor's centre is at y -0.25 and it is 0.5 thick, so its top is at y 0 and feet positions
  // use y 0. It reaches from -40 to 40 in x and z.
  static std::string defaultMap() {
    return R"({"name": "soldier_test_fixture",
      "nav": {"agentRadius": 0.4, "agentHeight": 1.8, "maxClimb": 0.4, "maxSlope": 45},
      "boxes": [{"name": "Floor", "position": [0, -0.25, 0], "size": [80, 0.5, 80]},
                {"name": "Wall", "position": [10, 1, 2], "size": [0.4, 2, 4]}]})";
  }

  void defineTemplates() {
    std::shared_ptr<int> bullets = bulletsMade;
    world.defineTemplate(kBullet, [bullets](eng::World& w) -> eng::GameObject& {
      // Counted on creation and never lowered, so the total includes bullets that are already
      // gone.
      ++*bullets;
      eng::GameObject& o = w.create(kBullet);
      Marlowen::BulletScript& b = o.addComponent<Marlowen::BulletScript>();
      b.layerMask = eng::kDefaultRaycastLayers;
      o.addComponent<TdmInfoContainer>();
      return o;
    });
    std::shared_ptr<int> grenades = grenadesMade;
    world.defineTemplate(kGrenade, [grenades](eng::World& w) -> eng::GameObject& {
      ++*grenades;
      eng::GameObject& o = w.create(kGrenade);
      o.setLayer(eng::Layers::kIgnoreRaycast);
      eng::SphereCollider& c = o.addComponent<eng::SphereCollider>();
      c.setRadius(0.05f);
      eng::Rigidbody& body = o.addComponent<eng::Rigidbody>();
      body.setKinematic(true);
      Marlowen::GrenadeScript& g = o.addComponent<Marlowen::GrenadeScript>();
      g.explosion = kExplosion;
      return o;
    });
    world.defineTemplate(kExplosion, [](eng::World& w) -> eng::GameObject& {
      eng::GameObject& o = w.create(kExplosion);
      o.addComponent<Marlowen::ExplosionScript>();
      return o;
    });
  }

  // Adds a box that follows the soldier as its child. The body is kinematic, so gravity and
  // contacts do not pull it away from the root. The object is returned so the caller can add a
  // HitBox to it.
  eng::GameObject& part(eng::GameObject& root, const char* name, eng::Vec3 local, eng::Vec3 size) {
    eng::GameObject& o = world.create(name, &root.transform());
    o.transform().setLocalPosition(local);
    o.tag = "HitBox";
    o.addComponent<eng::BoxCollider>().setSize(size);
    eng::Rigidbody& body = o.addComponent<eng::Rigidbody>();
    body.setKinematic(true);
    return o;
  }

  eng::GameObject& point(eng::GameObject& root, const char* name, eng::Vec3 local) {
    eng::GameObject& o = world.create(name, &root.transform());
    o.transform().setLocalPosition(local);
    return o;
  }

  /// A soldier with its fields set; `tune` sets more before it wakes.
  template <class Tune>
  Soldier& soldier(const SoldierSpec& spec, Tune tune) {
    eng::World::BuildScope scope(world);
    // Each record is allocated on its own, so references that tests keep stay valid when the
    // vector grows with later soldiers.
    Soldier& s = *soldiers_.emplace_back(std::make_unique<Soldier>());
    eng::GameObject& root = world.create(spec.name);
    s.root = &root;
    root.transform().setPositionAndRotation(spec.at, eng::math::euler(0.0f, spec.yaw, 0.0f));
    s.agent = &root.addComponent<eng::NavMeshAgent>();
    s.agent->autoTraverseOffMeshLink = false;
    s.agent->updateRotation = false;  // as the template: the animation turns the soldier
    root.addComponent<eng::AudioSource>().playOnAwake = false;
    root.addComponent<Marlowen::SoundScript>();
    // The boxes stack without gaps or overlaps: the legs cover y 0.05 to 0.75, the pelvis to 1.05,
    // the chest to 1.55 and the head to 1.85. A ray at a given height therefore meets one known
    // part.
    s.boxes.push_back(&part(root, "Head", {0, 1.7f, 0}, {0.3f, 0.3f, 0.3f}).addComponent<Marlowen::HitBox>());
    s.boxes.front()->isHead = true;
    s.boxes.push_back(&part(root, "Chest", {0, 1.3f, 0}, {0.5f, 0.5f, 0.3f}).addComponent<Marlowen::HitBox>());
    s.boxes.push_back(&part(root, "Pelvis", {0, 0.9f, 0}, {0.45f, 0.3f, 0.3f}).addComponent<Marlowen::HitBox>());
    s.boxes.push_back(&part(root, "Leg L", {-0.12f, 0.4f, 0}, {0.18f, 0.7f, 0.2f}).addComponent<Marlowen::HitBox>());
    s.boxes.push_back(&part(root, "Leg R", {0.12f, 0.4f, 0}, {0.18f, 0.7f, 0.2f}).addComponent<Marlowen::HitBox>());
    // Runs after `isHead` is set on the first box, since that flag decides which box gets 2.
    for (Marlowen::HitBox* b : s.boxes) b->damageMultiplyer = b->isHead ? 2.0f : 1.0f;
    // The head box ends at z 0.15, so the eye sits 0.1 m in front of it and a line looking forward
    // starts outside the soldier's own head.
    eng::GameObject& eye = point(root, "Eye", {0, 1.7f, 0.25f});
    eng::GameObject& aim = point(root, "Target Point", {0, 1.3f, 0});
    // The chest box also ends at z 0.15, which leaves the muzzle 0.35 m ahead of it.
    eng::GameObject& muzzle = point(root, "Muzzle", {0.25f, 1.4f, 0.5f});
    eng::GameObject& killCam = point(root, "Kill Cam Target", {0, 1.3f, 0});
    s.body = &world.create("Body", &root.transform());
    s.body->addComponent<eng::Animator>();

    s.brain = &root.addComponent<Marlowen::BaseScript>();
    s.brain->myAIType = spec.type;
    s.brain->myIdleBehaviour = spec.idle;
    s.brain->timeUntilBodyIsDestroyedAfterDeath = 5.0f;
    s.awareness = &root.addComponent<Marlowen::TargetScript>();
    s.awareness->myTeamID = 1;
    s.awareness->alliedTeamsIDs = {1};
    s.awareness->enemyTeamsIDs = {0};
    s.awareness->eyeTransform = &eye.transform();
    s.awareness->targetObjectTransform = &aim.transform();
    s.health = &root.addComponent<Marlowen::HealthScript>();
    // The components know each other only through these fields, so a new one has to be linked by
    // hand here as well.
    s.health->myAIBaseScript = s.brain;
    s.health->myTargetScript = s.awareness;
    s.health->actionBulletTP = &killCam.transform();
    s.anim = &root.addComponent<Marlowen::AnimationScript>();
    s.anim->myAIBodyTransform = &s.body->transform();
    s.brain->animationScript = s.anim;
    s.brain->coverFinderScript = &root.addComponent<Marlowen::CoverFinderScript>();
    // Finds the component added near the top of this function, so that one must be added first.
    s.brain->audioScript = root.getComponent<Marlowen::SoundScript>();
    if (spec.withGun) {
      s.gun = &root.addComponent<Marlowen::GunScript>();
      s.gun->bulletObject = kBullet;
      s.gun->secondaryFireObject = kGrenade;
      s.gun->bulletSpawn = &muzzle.transform();
      // This is the soldier's own root, not the player's body.
      s.gun->playerBody = &root.transform();
      s.gun->myAIBaseScript = s.brain;
      s.gun->animationScript = s.anim;
      s.brain->gunScript = s.gun;
      s.health->gunScript = s.gun;
    }
    // Runs last, so it sees every part and can override anything set above, and still before the
    // soldier wakes.
    tune(s);
    return s;
  }
  Soldier& soldier(const SoldierSpec& spec = {}) {
    return soldier(spec, [](Soldier&) {});
  }

  /// Puts the player's body (and view) at `feet`.
  void placePlayer(eng::Vec3 feet) {
    // The body's origin is 1 m above the feet and the view 1.89 m: feet at (5, 0, 5) put the body
    // at y 1 and the view at y 1.89.
    bodyObject->transform().setPosition(feet + eng::Vec3(0, 1, 0));
    look->transform().setPosition(feet + eng::Vec3(0, 1.89f, 0));
  }

 private:
  // Its initializer is what calls resetStatics(): after the Rig base is built and before the
  // constructor body creates the controller.
  bool prestart_;
  std::vector<std::unique_ptr<Soldier>> soldiers_;
};

/// A field whose player nobody targets (it keeps its health), with idle
/// soldiers without guns that take dynamic-object requests: for the props
/// and sounds that send soldiers somewhere.
struct Alone : Field {
  Alone() : Field({-30, 0, -30}) {
    player->hitPoints = 100000.0f;
    playerAwareness->targetPriority = -1.0f;
    // Comes after the priority is lowered, so the lists are updated with the negative value in
    // place.
    controller->UpdateAllEnemiesEnemyLists();
  }
  Soldier& idle(eng::Vec3 at) {
    // The spec has no field for this flag, so it is set through `tune`.
    return soldier({.at = at, .idle = Marlowen::BaseScript::IdleBehaviour::Custom, .withGun = false},
                   [](Soldier& s) { s.awareness->canAcceptDynamicObjectRequests = true; });
  }
};

}  // namespace soldier_test
