#include "content/templates/BossTemplates.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/DataRecord.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/HudNavigation.h"
#include "engine/render/Renderer.h"
#include "game/boss/enemies/HeliTargets.h"
#include "game/boss/enemies/VehicleTargets.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/soldiers/AnimationManager.h"
#include "game/boss/soldiers/SoldierRifle.h"
#include "game/boss/waves/ParatrooperDrop.h"
#include "game/boss/waves/ScriptableObj.h"

namespace content {
namespace {

using eng::GameObject;
using eng::World;
using eng::data::DataError;
using eng::data::Json;
using eng::data::Record;

constexpr const char* kJeep = "Armed Jeep";
constexpr const char* kTank = "Wave Tank";
constexpr const char* kDropHelicopter = "Drop Helicopter";
constexpr const char* kFireHelicopter = "Fire Helicopter";
constexpr const char* kMiniTank = "Mini Tank";
constexpr const char* kStarJeep = "Star Jeep";
constexpr const char* kHeliWithSoldiers = "Helicopter With Soldiers";

Record sub(const Record& top, const char* key) {
  const Json& j = top.require(key);
  if (!j.is_object()) top.fail(key, "must be an object");
  return Record(top.file(), key, j);
}

BossTuning parse(const std::string& file, const Json& doc) {
  if (!doc.is_object()) throw DataError(fmt::format("{}: the table must be an object", file));
  Record top(file, "table", doc);
  top.allow({"about", "soldier", "rifle", "rocket", "drop", "vehicles"});
  top.text("about");
  BossTuning t;
  const Record soldier = sub(top, "soldier");
  soldier.allow({"health", "speed", "damping", "coverTime"});
  t.soldierHealth = soldier.integer("health", 1, 100000);
  t.soldierSpeed = soldier.number("speed", 0.1f, 20.0f);
  t.damping = soldier.number("damping", 0.0f, 100.0f);
  // The cover cycle fires down to 3 s and hides 3 s more: it must reach 3.
  t.coverTime = soldier.number("coverTime", 3.0f, 600.0f);
  const Record rifle = sub(top, "rifle");
  rifle.allow({"damage", "fireDelay", "accuracy"});
  t.rifleDamage = rifle.number("damage", 0.0f, 10000.0f);
  t.rifleDelay = rifle.number("fireDelay", 0.05f, 60.0f);
  t.rifleAccuracy = rifle.number("accuracy", 0.0f, 1.0f);
  const Record rocket = sub(top, "rocket");
  rocket.allow({"damage", "fireDelay", "accuracy"});
  t.rocketDamage = rocket.number("damage", 0.0f, 10000.0f);
  t.rocketDelay = rocket.number("fireDelay", 0.05f, 60.0f);
  t.rocketAccuracy = rocket.number("accuracy", 0.0f, 1.0f);
  const Record drop = sub(top, "drop");
  drop.allow({"paratroopers", "interval"});
  t.paratroopers = drop.integer("paratroopers", 1, 50);
  t.dropInterval = drop.number("interval", 0.0f, 30.0f);
  const Record v = sub(top, "vehicles");
  v.allow({"jeep", "tank", "dropHelicopter", "fireHelicopter", "surpriseHelicopter", "miniTank", "starJeep",
           "heliWithSoldiers"});
  t.jeep = v.integer("jeep", 1, 100000);
  t.tank = v.integer("tank", 1, 100000);
  t.dropHelicopter = v.integer("dropHelicopter", 1, 100000);
  t.fireHelicopter = v.integer("fireHelicopter", 1, 100000);
  t.surpriseHelicopter = v.integer("surpriseHelicopter", 1, 100000);
  t.miniTank = v.integer("miniTank", 1, 100000);
  t.starJeep = v.integer("starJeep", 1, 100000);
  t.heliWithSoldiers = v.integer("heliWithSoldiers", 1, 100000);
  return t;
}

// One state per trigger of the soldier's states; each trigger goes to its
// state from any other.
std::shared_ptr<const eng::AnimatorController> soldierController() {
  static const std::shared_ptr<const eng::AnimatorController> controller = [] {
    auto c = std::make_shared<eng::AnimatorController>();
    c->name = "Boss Soldier";
    eng::AnimLayerDef layer;
    for (int s = 0; s <= static_cast<int>(AIState::BRun); ++s) {
      const std::string trigger(AnimationManager::triggerOf(static_cast<AIState>(s)));
      c->parameters.push_back({.name = trigger, .type = eng::AnimParamType::Trigger});
      layer.states.push_back({.name = trigger, .length = 1.0f, .loop = trigger != "Death"});
      layer.transitions.push_back({.to = trigger, .conditions = {{.parameter = trigger}}, .duration = 0.1f,
                                   .canTransitionToSelf = false});
    }
    c->layers = {layer};
    return c;
  }();
  return controller;
}

GameObject& soldier(World& w, const char* name, const BossTuning& t, bool rocket) {
  GameObject& o = w.create(name);
  o.setActive(false);
  o.tag = "Enemy";
  eng::CapsuleCollider& body = o.addComponent<eng::CapsuleCollider>();
  body.setRadius(0.4f);
  body.setHeight(1.8f);
  body.setCenter({0, 0.9f, 0});
  o.addComponent<eng::Rigidbody>().setKinematic(true);
  eng::NavMeshAgent& agent = o.addComponent<eng::NavMeshAgent>();
  agent.speed = t.soldierSpeed;
  agent.acceleration = 10.0f;
  agent.stoppingDistance = 0.1f;
  agent.updateRotation = false;  // the soldier turns toward its target itself
  o.addComponent<eng::MeshRenderer>().mesh = name;
  eng::Animator& animator = o.addComponent<eng::Animator>(soldierController());
  AnimationManager& animations = o.addComponent<AnimationManager>();
  animations.playerAnimator = &animator;
  AiControllor& ai = o.addComponent<AiControllor>();
  ai.health = t.soldierHealth;
  ai.damping = t.damping;
  ai.totelTime = t.coverTime;
  ai.playerAnimator = &animator;
  ai.animationManager = &animations;
  GameObject& chest = w.create("Bullet Target", &o.transform());
  chest.transform().setLocalPosition({0, 1.3f, 0});
  ai.actionBulletTarget = &chest.transform();
  GameObject& gun = w.create(rocket ? "Rocket Launcher" : "Rifle", &o.transform());
  gun.transform().setLocalPosition({0.25f, 1.35f, 0.3f});
  SoldierRifle& rifle = gun.addComponent<SoldierRifle>();
  rifle.damage = rocket ? t.rocketDamage : t.rifleDamage;
  rifle.fireDelay = rocket ? t.rocketDelay : t.rifleDelay;
  rifle.accuracy = rocket ? t.rocketAccuracy : t.rifleAccuracy;
  GameObject& flash = w.create("Muzzle Flash", &gun.transform());
  flash.setActive(false);
  rifle.gunFlash = &flash;
  ai.Weapon = &rifle;
  GameObject& marker = w.create("Indicator", &o.transform());
  marker.addComponent<eng::HudNavElement>();
  return o;
}

// A target body with its damage steps: `size` of box at `offset` above the root.
template <class Target>
Target& targetBody(World& w, GameObject& o, const char* tag, eng::Vec3 size, int health) {
  o.tag = tag;
  eng::BoxCollider& box = o.addComponent<eng::BoxCollider>();
  box.setSize(size);
  box.setCenter({0, size.y * 0.5f, 0});
  o.addComponent<eng::MeshRenderer>().mesh = o.name;
  Target& target = o.addComponent<Target>();
  target.health = health;
  GameObject& smoke = w.create("Damage Smoke", &o.transform());
  smoke.setActive(false);
  GameObject& wreck = w.create("Wreck", &o.transform());
  wreck.setActive(false);
  target.damageStep1 = &smoke;
  target.damageStep2 = &wreck;
  return target;
}

GameObject& root(World& w, const char* name, eng::Vec3 at = eng::Vec3(0)) {
  GameObject& o = w.create(name);
  o.setActive(false);
  o.transform().setPosition(at);
  return o;
}

void defineAll(World& world, const BossTuning& t) {
  world.defineTemplate(kBossSoldierTemplate, [t](World& w) -> GameObject& { return soldier(w, kBossSoldierTemplate, t, false); });
  world.defineTemplate(kBossRocketSoldierTemplate,
                       [t](World& w) -> GameObject& { return soldier(w, kBossRocketSoldierTemplate, t, true); });
  // The paratroopers come down at the drop point itself: their parachutes
  // and the aircraft's flight are not modelled, they land as they appear.
  world.defineTemplate(kBossParatrooperTemplate,
                       [t](World& w) -> GameObject& { return soldier(w, kBossParatrooperTemplate, t, false); });
  world.defineTemplate(kJeep, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kJeep);
    JeepShot& jeep = targetBody<JeepShot>(w, o, "Jeep", {2.0f, 2.0f, 4.0f}, t.jeep);
    jeep.jeep = &o;
    return o;
  });
  world.defineTemplate(kTank, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kTank);
    Level_4Tank& tank = targetBody<Level_4Tank>(w, o, "4Tank", {3.2f, 2.2f, 6.0f}, t.tank);
    tank.Level4Tank = &o;
    return o;
  });
  world.defineTemplate(kMiniTank, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kMiniTank);
    targetBody<MiniTank>(w, o, "MiniTank", {2.2f, 1.5f, 3.5f}, t.miniTank).jeep = &o;
    return o;
  });
  world.defineTemplate(kStarJeep, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kStarJeep);
    targetBody<JeepShot2>(w, o, "StarJeep", {2.0f, 1.6f, 4.0f}, t.starJeep).jeep = &o;
    return o;
  });
  // The helicopters hover where they come in, over the field before the posts.
  world.defineTemplate(kDropHelicopter, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kDropHelicopter, {12.0f, 9.0f, 26.0f});
    Helli_Parashot_Enemy& heli = targetBody<Helli_Parashot_Enemy>(w, o, "ParashotHeli", {3.0f, 2.5f, 8.0f}, t.dropHelicopter);
    heli.jeep = &o;
    heli.setEnabled(false);  // the director switches it on
    return o;
  });
  world.defineTemplate(kFireHelicopter, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kFireHelicopter, {-12.0f, 11.0f, 30.0f});
    Helli_Fire& heli = targetBody<Helli_Fire>(w, o, "Heli5", {3.0f, 2.5f, 8.0f}, t.fireHelicopter);
    heli.jeep = &w.create("Rotor", &o.transform());
    return o;
  });
  world.defineTemplate(kHeliWithSoldiers, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kHeliWithSoldiers, {0.0f, 10.0f, 32.0f});
    targetBody<Helli_With_Enemies>(w, o, "HeliEnemy", {3.0f, 2.5f, 8.0f}, t.heliWithSoldiers).jeep = &o;
    return o;
  });
  // The surprise helicopter rises before the post it is made at.
  world.defineTemplate(kSurpriseHelicopterTemplate, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kSurpriseHelicopterTemplate);
    GameObject& heli = w.create("Helicopter", &o.transform());
    heli.transform().setLocalPosition({0.0f, 7.0f, 24.0f});
    targetBody<Helli_With_Enemies>(w, heli, "HeliEnemy", {3.0f, 2.5f, 8.0f}, t.surpriseHelicopter).jeep = &heli;
    return o;
  });
  world.defineTemplate(kDropAircraftTemplate, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kDropAircraftTemplate);
    ParatrooperDrop& drop = o.addComponent<ParatrooperDrop>();
    drop.count = t.paratroopers;
    drop.interval = t.dropInterval;
    return o;
  });
}

}  // namespace

BossTuningLoad loadBossTuning(const std::string& path) {
  BossTuningLoad out;
  try {
    const std::optional<std::string> text = eng::data::readFile(path);
    if (!text) throw DataError(fmt::format("{}: cannot be read", path));
    out.tuning = std::make_unique<BossTuning>(parse(path, eng::data::parse(*text, path)));
  } catch (const DataError& e) {
    out.error = e.what();
  } catch (const Json::exception& e) {
    out.error = fmt::format("{}: {}", path, e.what());
  }
  return out;
}

std::shared_ptr<const ScriptableObj> defineBossTemplates(World& world) {
  auto table = std::make_shared<ScriptableObj>();
  table->name = "Boss Enemies";
  table->description = "The enemy templates of the boss waves, by kind.";
  table->aiVehicles.assign(ScriptableObj::kKinds, std::string());
  table->aiVehicles[ScriptableObj::FootSoldier] = kBossSoldierTemplate;
  table->aiVehicles[ScriptableObj::RocketSoldier] = kBossRocketSoldierTemplate;
  table->aiVehicles[ScriptableObj::Paratrooper] = kBossParatrooperTemplate;
  table->aiVehicles[ScriptableObj::ArmedJeep] = kJeep;
  table->aiVehicles[ScriptableObj::Tank] = kTank;
  table->aiVehicles[ScriptableObj::DropHelicopter] = kDropHelicopter;
  table->aiVehicles[ScriptableObj::FireHelicopter] = kFireHelicopter;
  table->aiVehicles[ScriptableObj::MiniTank] = kMiniTank;
  table->aiVehicles[ScriptableObj::StarJeep] = kStarJeep;
  table->aiVehicles[ScriptableObj::HelicopterWithSoldiers] = kHeliWithSoldiers;
  if (!world.hasTemplate(kBossSoldierTemplate)) {
    const BossTuningLoad load = loadBossTuning(std::string(QM_CONTENT_DIR) + "/data/boss_enemies.json");
    if (!load.tuning) throw std::runtime_error(load.error);
    defineAll(world, *load.tuning);
  }
  return table;
}

}  // namespace content
