// The wave soldiers of boss mode (foot, rocket, and the paratrooper on its
// parachute rig) with their gun, and the rifle round it fires.
#include <memory>
#include <string>

#include "content/templates/BossGunTemplate.h"
#include "content/templates/BossTemplateParts.h"
#include "content/templates/BossTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/HudNavigation.h"
#include "game/boss/paratroopers/Character.h"
#include "game/boss/paratroopers/DemoController.h"
#include "game/boss/paratroopers/ParachuteController.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/soldiers/AnimationManager.h"
#include "game/boss/weapons/TankBulletMover.h"
#include "game/boss/weapons/TankDamage.h"
#include "game/boss/weapons/TankWeaponLauncher.h"
#include "game/boss/weapons/VelmontWeaponSystem.h"

namespace content {
namespace {

using eng::GameObject;
using eng::World;
using boss_parts::root;
namespace ows = OstrevaneWeaponSystemTank;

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
  // The gun sits on the soldier itself (it hears the soldier's fire event
  // there); the model, muzzle and flash are children.
  GameObject& gunModel = w.create(rocket ? "Rocket Launcher" : "Rifle", &o.transform());
  gunModel.transform().setLocalPosition({0.25f, 1.35f, 0.3f});
  GameObject& muzzle = w.create("Muzzle", &gunModel.transform());
  muzzle.transform().setLocalPosition({0, 0, 0.5f});
  GameObject& flash = w.create("Muzzle Flash", &muzzle.transform());
  flash.setActive(false);
  VelmontShooting::WeaponSystem& gun = o.addComponent<VelmontShooting::WeaponSystem>();
  gun.fireDelay = t.rifleDelay;
  gun.bulletPrefab = kBossSoldierRound;
  gun.bulletSpawn = &muzzle.transform();
  gun.bulletSpeed = t.bulletSpeed;
  gun.gunFlash = &flash;
  // The rounds hurt the player whatever they strike, and never a soldier.
  gun.TargetTag = {"Player"};
  gun.IgnoreTag = {"Enemy"};
  if (rocket) {
    gun.bazookaMan = true;
    GameObject& tube = w.create("Bazooka", &gunModel.transform());
    ows::TankWeaponLauncher& launcher = tube.addComponent<ows::TankWeaponLauncher>();
    launcher.OnActive = true;
    launcher.Owner = &o;
    launcher.Missile = kBossEnemyRocket;
    launcher.MissileOuter = {&muzzle.transform()};
    launcher.FireRate = 0.5f;
    launcher.Spread = t.rocketSpread;
    launcher.Ammo = launcher.AmmoMax = t.rocketAmmo;
    launcher.ReloadTime = t.rocketReload;
    launcher.ShowHUD = false;
    launcher.ShowCrosshair = false;
    launcher.TargetTag = gun.TargetTag;
    launcher.IgnoreTag = gun.IgnoreTag;
    gun.weaponLauncher = &launcher;
  }
  ai.Weapon = &gun;
  GameObject& marker = w.create("Indicator", &o.transform());
  marker.addComponent<eng::HudNavElement>();
  return o;
}

// The rifle round: made anew at each shot and gone after its lifetime. It
// flies on its mover along the line it was aimed at.
GameObject& soldierRound(World& w, const BossTuning& t) {
  GameObject& o = w.create(kBossSoldierRound);
  o.setActive(false);
  o.tag = "EnemyBullet";
  o.setLayer(2);  // "Ignore Raycast": the player's aim passes through it
  o.addComponent<eng::SphereCollider>().setRadius(0.05f);
  eng::Rigidbody& body = o.addComponent<eng::Rigidbody>();
  body.setUseGravity(false);
  body.setCollisionDetectionMode(eng::CollisionDetectionMode::ContinuousDynamic);
  o.addComponent<eng::MeshRenderer>().mesh = kBossSoldierRound;
  ows::TankBulletMover& mover = o.addComponent<ows::TankBulletMover>();
  mover.Speed = mover.SpeedMax = t.bulletSpeed;
  mover.Lifetime = t.roundLifetime;
  o.addComponent<ows::TankDamage>().Damage = t.roundDamage;
  return o;
}

// The canopy's two stages: closed until it opens, then "Opening" once.
std::shared_ptr<const eng::AnimatorController> canopyController() {
  static const std::shared_ptr<const eng::AnimatorController> controller = [] {
    auto c = std::make_shared<eng::AnimatorController>();
    c->name = "Parachute";
    eng::AnimLayerDef layer;
    layer.states.push_back({.name = "Closed", .length = 1.0f, .loop = true});
    layer.states.push_back({.name = "Opening", .length = 1.0f, .loop = false});
    c->layers = {layer};
    return c;
  }();
  return controller;
}

// A paratrooper comes down as a physics body under the world's gravity,
// slowed by its canopy's drag, its agent off until it lands on "ground".
void parachuteRig(World& w, GameObject& o, const BossTuning& t) {
  AiControllor& ai = *o.getComponent<AiControllor>();
  ai.isParashotEnemy = true;
  o.getComponent<eng::NavMeshAgent>()->setEnabled(false);
  eng::Rigidbody& fall = *o.getComponent<eng::Rigidbody>();
  fall.setKinematic(false);
  fall.drag = t.paratrooperDrag;
  fall.setConstraints(eng::RigidbodyConstraints::FreezeRotation);
  fall.setCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
  Character& body = o.addComponent<Character>();
  w.create("_groundChecker", &o.transform());

  GameObject& canopy = w.create("Parachute", &o.transform());
  canopy.setLayer(eng::Layers::kIgnoreRaycast);  // the player's aim passes it
  canopy.transform().setLocalPosition({0, 2.6f, 0});
  eng::Rigidbody& canopyBody = canopy.addComponent<eng::Rigidbody>();
  canopyBody.setKinematic(true);
  canopy.addComponent<eng::Animator>(canopyController());
  GameObject& mesh = w.create("mesh", &canopy.transform());
  w.create("mesh_Stage1", &mesh.transform()).addComponent<eng::SkinnedMeshRenderer>().mesh = "Parachute Stage 1";
  GameObject& open = w.create("mesh_Stage2", &mesh.transform());
  open.addComponent<eng::SkinnedMeshRenderer>().mesh = "Parachute Stage 2";
  open.addComponent<eng::Cloth>();
  GameObject& hitBox = w.create("collider", &canopy.transform());
  hitBox.setLayer(eng::Layers::kIgnoreRaycast);
  eng::SphereCollider& zone = hitBox.addComponent<eng::SphereCollider>();
  zone.setTrigger(true);
  zone.setRadius(1.5f);
  // The cloth collides with the soldiers' body capsules.
  canopy.addComponent<ParachuteController>().colliderLayerMask = eng::LayerMask::layer(0);

  DemoController& rig = o.addComponent<DemoController>();
  rig.character = &body;
  rig.parachute = canopy.getComponent<ParachuteController>();
  ai.demoController = &rig;
}

}  // namespace

void defineBossSoldierTemplates(World& world, const BossTuning& t) {
  world.defineTemplate(kBossSoldierRound, [t](World& w) -> GameObject& { return soldierRound(w, t); });
  world.defineTemplate(kBossSoldierTemplate, [t](World& w) -> GameObject& { return soldier(w, kBossSoldierTemplate, t, false); });
  world.defineTemplate(kBossRocketSoldierTemplate,
                       [t](World& w) -> GameObject& { return soldier(w, kBossRocketSoldierTemplate, t, true); });
  world.defineTemplate(kBossParatrooperTemplate, [t](World& w) -> GameObject& {
    GameObject& o = soldier(w, kBossParatrooperTemplate, t, false);
    parachuteRig(w, o, t);
    return o;
  });
}

}  // namespace content
