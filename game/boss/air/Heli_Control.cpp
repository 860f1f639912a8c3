/*
 * Runs the attack helicopter from arrival to wreck. Waypoint calls and a delayed "HelliSpeed"
 * steer the mover and ask the live wave director for soldiers, while hits lower `health`, which
 * update() copies to the bar each frame. Once `isDied` is set, further hits and deaths are
 * ignored.
 */
#include "game/boss/air/Heli_Control.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SplineMover.h"
#include "engine/ui/Slider.h"
#include "game/boss/air/HeliFlight.h"
#include "game/boss/enemies/KillReports.h"
#include "game/boss/enemies/TargetSteps.h"
#include "game/boss/waves/WavesSystem.h"
#include "game/boss/weapons/VelmontWeaponSystem.h"

using namespace target_steps;

namespace {
constexpr float kWaitBeforeFlying = 5.0f;
constexpr float kDropSpeed = 0.7f;
constexpr float kCruise = 15.0f;
constexpr float kDropSeconds = 10.0f;
constexpr int kHitStep = 10;
constexpr int kFallingBodies = 5;
constexpr float kDamageSmokeSeconds = 9.4f;
}  // namespace

Heli_Control::Heli_Control() {
  method("HeliWayPoit", [this](const eng::Arg& a) { HeliWayPoit(eng::argInt(a, -1)); });
  method("HelliSpeed", [this] { HelliSpeed(); });
}

void Heli_Control::start() {
  canbeDestroyedNow = true;
  startRoutine(startFlying(), "startFlying");
  show(HelliCome, true);
  // The fire delay is saved even when the gun stays silent; firing and Onfire need both a weapon
  // and heliFire.
  if (VelmontShooting::WeaponSystem* gun = Weapon.get()) {
    gun->fireDelayORG = gun->fireDelay;
    if (heliFire) {
      gun->Fire();
      Onfire.invoke();
    }
  }
}

eng::Routine Heli_Control::startFlying() {
  co_await eng::waitSeconds(kWaitBeforeFlying);
  if (eng::SplineMover* mover = heli_flight::moverOf(*this, pathMover)) mover->setEnabled(true);
}

void Heli_Control::update() {
  if (eng::Slider* bar = HealthBar.get()) bar->setValue(static_cast<float>(health));
}

void Heli_Control::HeliWayPoit(int index) {
  eng::SplineMover* mover = heli_flight::moverOf(*this, pathMover);
  if (!heli_flight::atWaypoint(mover, index)) return;
  canbeDestroyedNow = false;
  heli_flight::setSpeed(mover, kDropSpeed);
  // At 0.7 metres per second, the 10 seconds of the drop carry it about 7 metres.
  invoke("HelliSpeed", kDropSeconds);
  // A director that is not a WavesSystem, or none at all, means that no soldiers drop; the
  // slowdown still happens.
  if (WavesSystem* live = dynamic_cast<WavesSystem*>(kill_reports::find(world(), kill_reports::kLive)))
    live->abc(CharacterSpawn.get());
}

void Heli_Control::HelliSpeed() {
  heli_flight::setSpeed(heli_flight::moverOf(*this, pathMover), kCruise);
  heliFire = false;
}

void Heli_Control::DamageReaction() {
  if (isDied) return;
  // From 25 health the hits leave 15, 5 and -5, so the third one brings it down.
  health -= kHitStep;
  eng::Log::info(gameObject().name);
  sound(kHitSound);
  // The hit that leaves it without health brings it down.
  if (health <= 0) Death();
}

void Heli_Control::Death() {
  if (isDied) return;
  // Set before anything else so that a second call cannot repeat the effects or drop another five
  // bodies.
  isDied = true;
  for (const eng::Handle<eng::GameObject>* effect : {&UiStrike, &HelliFire, &AfterBlastFire, &HelliDamage})
    show(*effect, true);
  sound(kBlastSound);
  deadEnemyFromHeli();
  // The last hit can leave a negative value; the bar then shows 0 instead.
  health = 0;
  show(Helli, false);
  eng::Platform::vibrate();
  if (eng::GameObject* smoke = HelliDamage.get()) world().destroy(smoke, kDamageSmokeSeconds);
}

void Heli_Control::deadEnemyFromHeli() {
  const eng::Transform* at = CharacterSpawn.get();
  if (!at || DeathCharacterPrefab.empty()) return;
  for (int i = 0; i < kFallingBodies; ++i) {
    eng::GameObject* body = world().instantiate(DeathCharacterPrefab, at->position(), at->rotation());
    // The five bodies share one template, so the first failure warns once and ends the loop.
    if (!body) {
      eng::Log::warning("the attack helicopter has no falling-body template '" + DeathCharacterPrefab + "'");
      return;
    }
    body->setActive(true);
    startRoutine(DistroyBulletAfterTime(body, lifeTime), "DistroyBulletAfterTime");
  }
}

eng::Routine Heli_Control::DistroyBulletAfterTime(eng::Handle<eng::GameObject> o, float delay) {
  co_await eng::waitSeconds(delay);
  destroy(world(), o);
}
