// The wave soldiers of boss mode (foot, rocket, paratrooper) and the drop
// aircraft.
#include <memory>
#include <string>

#include "content/templates/BossTemplateParts.h"
#include "content/templates/BossTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/HudNavigation.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/soldiers/AnimationManager.h"
#include "game/boss/soldiers/SoldierRifle.h"
#include "game/boss/waves/ParatrooperDrop.h"

namespace content {
namespace {

using eng::GameObject;
using eng::World;
using boss_parts::root;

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

}  // namespace

void defineBossSoldierTemplates(World& world, const BossTuning& t) {
  world.defineTemplate(kBossSoldierTemplate, [t](World& w) -> GameObject& { return soldier(w, kBossSoldierTemplate, t, false); });
  world.defineTemplate(kBossRocketSoldierTemplate,
                       [t](World& w) -> GameObject& { return soldier(w, kBossRocketSoldierTemplate, t, true); });
  // The paratroopers come down at the drop point itself: their parachutes
  // and the aircraft's flight are not modelled, they land as they appear.
  world.defineTemplate(kBossParatrooperTemplate,
                       [t](World& w) -> GameObject& { return soldier(w, kBossParatrooperTemplate, t, false); });
  world.defineTemplate(kDropAircraftTemplate, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kDropAircraftTemplate);
    ParatrooperDrop& drop = o.addComponent<ParatrooperDrop>();
    drop.count = t.paratroopers;
    drop.interval = t.dropInterval;
    return o;
  });
}

}  // namespace content
