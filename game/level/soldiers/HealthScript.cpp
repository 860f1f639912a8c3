/*
 * Turns hits on a soldier into lost shields and health, and decides how it dies once health is
 * gone. A direct hit enters through Damage, which wakes the soldier's awareness, spends the damage
 * in ReduceHealthAndShields and then runs DeathCheck; area damage enters through
 * SingleHitBoxDamage and ends in GrenadeDeathCheck, with no kill camera or slow motion. DeathCheck
 * picks between an immediate killCode, a delayed one, and handToActionCamera, which leaves the
 * body standing until ActionCameraKill. The ways of dying meet in KillAI, which swaps animation
 * for ragdoll and works only while this component is enabled, so nothing may disable it earlier.
 */
#include "game/level/soldiers/HealthScript.h"

#include <algorithm>
#include <any>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/core/AdsAdopter.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/CustomCommand.h"
#include "game/level/soldiers/GunScript.h"
#include "game/level/soldiers/SoundScript.h"
#include "game/level/soldiers/TargetScript.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/TapToFocus.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace Marlowen {

HealthScript::HealthScript() {
  method("Damage", [this](const eng::Arg& a) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a plain
    // number falls through to the second branch and counts as a body hit.
    if (const auto* hit = std::any_cast<WeaponBehavior::SoldierDamage>(&a)) {
      Damage(hit->damage, hit->headShot);
    } else {
      Damage(eng::argFloat(a), false);
    }
  });
  method("killCode", [this] { killCode(); });
  method("enableHealthBar", [this] { enableHealthBar(); });
  method("disableHealthBar", [this] { disableHealthBar(); });
  method("disableAllColliders", [this] { disableAllColliders(); });
  method("setHealthBarVisible", [this](const eng::Arg& a) {
    // Accepts a bool or a number, where any non-zero value means show. Unlike enableHealthBar,
    // this does not look at the selected mode.
    const bool* flag = std::any_cast<bool>(&a);
    const bool show = flag ? *flag : eng::argInt(a) != 0;
    if (eng::GameObject* bar = healthBar.get())
      if (eng::Transform* shown = bar->transform().child(0)) shown->gameObject().setActive(show);
  });
}

void HealthScript::awake() {
  if (!soundScript) soundScript = getComponent<SoundScript>();
  // A negative starting value becomes 0.1, and the next line makes that the regeneration ceiling
  // too. The ceiling set in the header is overwritten here, so shields never regenerate above what
  // the soldier started with.
  if (shields < 0.0f) shields = 0.1f;
  maxShields = shields;
  defaultHealth = health;
  // The level's hub, as the level organiser holds it; the published hub
  // where no organiser runs (test scenes).
  if (const LevelsOrganizer* organizer = LevelsOrganizer::instance.get()) aOH = organizer->accessibleObjectsHandler;
  if (!aOH) aOH = AccessibleObjectsHandler::Instance;
  // The bar lives on the in-play HUD: under the first child of its first child.
  try {
    // Every missing link in the chain throws to the catch below, so a scene without the HUD only
    // logs a message and the soldier still works, with its bar left where it was.
    AccessibleObjectsHandler* hub = aOH.get();
    if (!hub) throw std::runtime_error("no level hub");
    eng::GameObject* bar = healthBar.get();
    if (!bar) throw std::runtime_error("no health bar");
    eng::CanvasGroup* panel = hub->uIPanels.gameplayUIPanel.get();
    eng::Transform* first = panel ? panel->transform().child(0) : nullptr;
    eng::Transform* holder = first ? first->child(0) : nullptr;
    if (!holder) throw std::runtime_error("no HUD canvas for the health bar");
    bar->transform().setParent(holder, false);
    bar->transform().setLocalPosition(eng::Vec3(0));
    bar->transform().setLocalRotation(eng::kIdentity);
    bar->transform().setAsFirstSibling();
  } catch (const std::exception& e) {
    eng::Log::info(std::string("Null Ref Exception Caught: ") + e.what());
  }
}

void HealthScript::update() {
  // Both countdowns and the regeneration stand still while an ad is showing, so a soldier gains no
  // shields behind it.
  if (AdsAdopter::adDisplaying) return;
  const float dt = eng::Time::deltaTime();
  currentTimeBeforeShieldRegen -= dt;
  timeTillNextStagger -= dt;
  beenHitYetThisFrame = false;
  if (currentTimeBeforeShieldRegen < 0.0f && shields < maxShields) {
    // The clamp lands exactly on maxShields, which is what makes the equality test below
    // dependable. With a ceiling of 25, a rate of 10 and a 0.02 s frame, 24.9 becomes 25.1 and is
    // cut to 25. The brain is told once, because the next frame no longer enters this block.
    shields = std::clamp(shields + shieldRegenRate * dt, 0.0f, maxShields);
    if (shields == maxShields)
      if (BaseScript* brain = myAIBaseScript.get()) brain->ShouldFireFromCover(true);
  }
}

void HealthScript::Damage(float damage, bool headShot) {
  eng::Log::info("damage invoked");
  // Stored before anything else because killCode and ActionCameraKill read it later, possibly
  // after a delay, when they report the kill to the brain.
  isHeadShot = headShot;
  float effective = damage;
  // The headshot test comes first, so a headshot gets its 10000 points even while the hub's flag
  // reduces body hits to 0. A body hit of 0 still runs the rest of the method, including the
  // restart of the shield delay.
  if (headShot) {
    effective = 10000.0f;
  } else if (const AccessibleObjectsHandler* hub = aOH.get(); hub && hub->enemyHealthUneffectedCheck) {
    effective = 0.0f;
  }
  // A hit makes the soldier aware of whoever fired it, from any side.
  if (TargetScript* awareness = myTargetScript.get()) awareness->CheckForLOSAwareness(true);
  ReduceHealthAndShields(effective);
  if (BaseScript* brain = myAIBaseScript.get()) brain->CheckToSeeIfWeShouldDodge();
  if (health <= 0.0f) DeathCheck();
}

// Spends one hit in one of two ways. When shields block, only the excess reaches health: 40 damage
// against 25 shields costs 15 health. When they don't, both pools lose the full amount: the same
// hit empties the shields and costs 40 health, so shields then only measure how suppressed the
// soldier is.
void HealthScript::ReduceHealthAndShields(float damage) {
  BaseScript* brain = myAIBaseScript.get();
  SoundScript* voice = soundScript.get();
  // Must run before shields are lowered, since it tests that some were left when the hit came. A
  // soldier whose shields were already empty stays quiet.
  auto suppressedLine = [&] {
    if (voice && brain && brain->HaveCover() && shields > 0.0f) voice->PlaySuppressedAudio();
  };
  // A hit exactly equal to the shields is still fully absorbed: health and the bar stay untouched,
  // and the brain is not told to stop firing from cover.
  if (shieldsBlockDamage && shields >= damage) {
    shields -= damage;
  } else if (shieldsBlockDamage) {
    suppressedLine();
    health -= damage - shields;
    shields = 0.0f;
    HealthBarHandler();
    if (brain) brain->ShouldFireFromCover(false);
  } else {
    if (shields < damage) {
      suppressedLine();
      if (brain) brain->ShouldFireFromCover(false);
    }
    shields = std::max(shields - damage, 0.0f);
    health -= damage;
    HealthBarHandler();
  }
  // Any hit, even a fully absorbed one, restarts the wait, so steady fire keeps shields from
  // coming back.
  currentTimeBeforeShieldRegen = timeBeforeShieldRegen;
  if (voice) voice->PlayDamagedAudio();
  // The hit must leave the soldier alive and exceed the threshold, not just equal it. The timer
  // has to be below zero, and it starts at 1, so a soldier cannot stagger from a hit during its
  // first second of updates.
  if (health > 0.0f && damage > staggerThreshhold && canStagger && eng::Random::value() < staggerOdds &&
      timeTillNextStagger < 0.0f) {
    if (brain) brain->StaggerAgent();
    timeTillNextStagger = timeBetweenNextStaggers;
  }
}

// One blast can touch several hit boxes of the same soldier, and each starts this routine. The
// first call takes the damage and raises the flag; the others in that frame find it raised and
// only refresh awareness. The damage skips the headshot and hub checks in Damage.
eng::Routine HealthScript::SingleHitBoxDamage(float damage) {
  if (TargetScript* awareness = myTargetScript.get()) awareness->CheckForLOSAwareness(true);
  if (!beenHitYetThisFrame) {
    ReduceHealthAndShields(damage);
    if (health <= 0.0f) GrenadeDeathCheck();
  }
  beenHitYetThisFrame = true;
  co_await eng::nextFrame();
  beenHitYetThisFrame = false;
}

void HealthScript::stagger() {
  if (BaseScript* brain = myAIBaseScript.get()) brain->StaggerAgent();
  timeTillNextStagger = timeBetweenNextStaggers;
}

// Changes only the layer of this object. Its colliders stay enabled and child objects keep their
// layers; if no "Gun" layer exists, nothing happens.
void HealthScript::disableAllColliders() {
  eng::Log::info("disable all colliders invoked");
  const int gun = eng::Layers::index("Gun");
  if (gun >= 0) gameObject().setLayer(gun);
}

void HealthScript::enableHealthBar() {
  if (LevelSelectionHandlerV2::modeSelected != 1) return;
  if (eng::GameObject* bar = healthBar.get())
    if (eng::Transform* shown = bar->transform().child(0)) shown->gameObject().setActive(true);
}

void HealthScript::disableHealthBar() {
  if (eng::GameObject* bar = healthBar.get())
    if (eng::Transform* shown = bar->transform().child(0)) shown->gameObject().setActive(false);
}

void HealthScript::HealthBarHandler() {
  eng::GameObject* bar = healthBar.get();
  if (!bar) return;
  eng::Transform* shown = bar->transform().child(0);
  if (!shown) return;
  // The cast drops the fraction, so the bar moves in whole percents: 100 health of 150 gives 66. A
  // living soldier with less than one percent left shows 0.
  if (eng::Slider* slider = shown->gameObject().getComponent<eng::Slider>())
    slider->setValue(static_cast<float>(static_cast<int>(health / defaultHealth * 100.0f)));
}

// Returns true only after it has handed the soldier over, so the caller must then stop. The kill
// count does not yet include this soldier, hence the minus one: with 3 kills required, the case
// applies when 2 are counted.
bool HealthScript::actionBulletForRadarLevelLastEnemy() {
  const ObjectiveController* objective = ObjectiveController::instance.get();
  if (LevelSelectionHandlerV2::modeSelected != 3 || !objective || !objective->hasStatusUpdate ||
      !objective->showActionBulletOnLastEnemy ||
      objective->enemiesKilled != objective->enemyKillsRequiredForStatusUpdate - 1)
    return false;
  eng::Log::info("death Check, enemiesKilled: " + std::to_string(objective->enemiesKilled));
  if (isdead) return false;
  handToActionCamera();
  return true;
}

bool HealthScript::actionBulletForObjectiveLastEnemy() {
  const ObjectiveController* objective = ObjectiveController::instance.get();
  if (LevelSelectionHandlerV2::modeSelected != 3 || !objective || !objective->showActionBulletOnLastEnemy ||
      objective->enemiesKilled != objective->totalEnemies - 1 || isdead)
    return false;
  if (LevelsOrganizer* organizer = LevelsOrganizer::instance.get()) organizer->deAttachControlFromAnyObject();
  handToActionCamera();
  return true;
}

void HealthScript::handToActionCamera() {
  // Marks the soldier dead so that later hits cannot hand it over again. The component itself
  // stays enabled, because ActionCameraKill still needs KillAI to pass its enabled check when the
  // bullet arrives.
  isdead = true;
  if (eng::NavMeshAgent* agent = getComponent<eng::NavMeshAgent>()) world().destroy(agent);
  // The gun falls silent and holds its fire: while the camera flies the
  // player only watches, and a shot or a grenade from the soldier the
  // camera is killing must not lose a won level.
  if (GunScript* gun = gunScript.get()) {
    gun->bulletSoundVolume = 0.0f;
    gun->setEnabled(false);
  }
  // A throw under way stops with the grenade still in the hand.
  if (BaseScript* brain = myAIBaseScript.get()) brain->KillOverrideBehaviour();
  if (eng::GameObject* bar = healthBar.get()) bar->setActive(false);
  eng::Transform& root = transform().root();
  // Aims at the first child of the topmost object, or at that object itself when it has no
  // children.
  eng::Handle<eng::Transform> target = root.childCount() > 0 ? root.child(0) : &root;
  if (AccessibleObjectsHandler* hub = aOH.get()) hub->StartActionCamera(target);
}

void HealthScript::DeathCheck() {
  if (eng::GameObject* bar = healthBar.get()) world().destroy(bar);
  if (TapToFocus* focus = getComponentInChildren<TapToFocus>(true))
    if (eng::Transform* button = focus->button.get()) world().destroy(&button->gameObject());

  // A slow-motion kill already under way: a second hit in its short window
  // must not kill (and report) the soldier twice.
  if (isInvoking("killCode")) return;

  const int mode = LevelSelectionHandlerV2::modeSelected;
  // The sniper objectives' kill-camera cases: the last enemy before a
  // status update, and the objective's last enemy.
  if (mode == 3 && (actionBulletForRadarLevelLastEnemy() || actionBulletForObjectiveLastEnemy())) return;

  // Extra enemies die at once and are kept out of the last-soldier test below, so they do not
  // trigger its camera.
  if (const CustomCommand* command = getComponent<CustomCommand>(); command && command->isExtraEnemy) {
    eng::Log::info("is extra enemy");
    killCode();
    return;
  }

  AccessibleObjectsHandler* hub = aOH.get();
  // The dying soldier is not in the count yet: with 5 soldiers, the last one arrives here when
  // aiDeathCount is 4. This branch always returns, so a soldier already handed to the camera is
  // left for its bullet and never reaches the ordinary kill below.
  if (hub && hub->aiDeathCount >= hub->totalSoldiers - 1 && hub->IsActionCamAvailable()) {
    if (hub->aiDeathCount == hub->totalSoldiers - 1 && mode != 3 && !isdead) {
      const eng::Camera* cam = hub->playerData.mainCamera.get();
      const float dist = cam ? eng::math::distance(transform().position(), cam->transform().position()) : 0.0f;
      if (dist <= kActionCamMinDistance) {
        killCode();
      } else {
        eng::Log::info("pre StartActionCamera");
        handToActionCamera();
      }
    }
    return;
  }
  if (isdead) return;

  eng::Log::info("second check death");
  if (AccessibleObjectsHandler::slowmo) {
    const float delay = hub ? hub->slomoDelay : 0.5f;
    // With a delay of 0.5, time runs at a tenth of its speed and killCode is scheduled with 0.125.
    // The pending call is what the isInvoking test above detects.
    eng::Time::setTimeScale(delay / 5.0f);
    invoke("killCode", delay * 0.25f);
  } else {
    killCode();
  }
}

void HealthScript::killCode() {
  // Ends the slow motion DeathCheck may have started; after an immediate kill the scale is simply
  // set to 1 again.
  eng::Time::setTimeScale(1.0f);
  isdead = true;
  KillAI();
  if (BaseScript* brain = myAIBaseScript.get()) brain->KillAI(isHeadShot);
  setEnabled(false);
}

void HealthScript::GrenadeDeathCheck() {
  isdead = true;
  KillAI();
  if (BaseScript* brain = myAIBaseScript.get()) brain->KillAI(false);
  setEnabled(false);
}

void HealthScript::ActionCameraKill() {
  KillAI();
  if (BaseScript* brain = myAIBaseScript.get()) brain->KillAI(isHeadShot);
  setEnabled(false);
}

void HealthScript::KillAI() {
  // Makes a second call harmless, since the first one disables this component at its end.
  if (!enabled()) return;
  // Bodies leave kinematic mode so physics can move them. The animator is switched off below for
  // the same reason: left running, it would keep posing the limbs against the ragdoll.
  for (const eng::Handle<eng::Rigidbody>& h : rigidbodies)
    if (eng::Rigidbody* body = h.get()) body->setKinematic(false);
  const int ragdollLayer = eng::Layers::index("PostProcessing");
  for (const eng::Handle<eng::Collider>& h : collidersToEnable)
    if (eng::Collider* c = h.get()) {
      if (ragdollLayer >= 0) c->gameObject().setLayer(ragdollLayer);
      c->setEnabled(true);
    }
  if (eng::Behaviour* aim = rotateToAimGunScript.get()) aim->setEnabled(false);
  if (eng::Animator* anim = animator.get()) anim->setEnabled(false);
  if (GunScript* gun = gunScript.get()) gun->setEnabled(false);
  setEnabled(false);
}

}  // namespace Marlowen
