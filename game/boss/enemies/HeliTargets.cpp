#include "game/boss/enemies/HeliTargets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/enemies/KillReports.h"
#include "game/boss/enemies/TargetSteps.h"
#include "game/boss/soldiers/AiControllor.h"

using namespace target_steps;

namespace {

constexpr float kTurnSeconds = 1.0f;
constexpr float kBarrelFuse = 0.9f;
constexpr int kVibrationMs = 40;

void reportCarrier(eng::World& world, int kills) {
  kill_reports::report(world,
                       {"WavesSystem1", "WavesSystem5", kill_reports::kLive, "WavesSystem3", "WavesSystem6", "WavesSystem7"},
                       kills);
}

void stop(const eng::Handle<eng::Behaviour>& mover) {
  if (eng::Behaviour* m = mover.get()) m->setEnabled(false);
}

}  // namespace

void Helli_Fire::DamageReaction() {
  if (!steppedHit(*this, 1, damageStep1, healthSlider)) {
    Death();
    return;
  }
  showCrosshair();
}

void Helli_Fire::Death() {
  if (isDied) return;
  isDied = true;
  health = 0;
  if (eng::Behaviour* spinner = tiremove.get()) spinner->setEnabled(true);
  if (eng::Rigidbody* body = getComponent<eng::Rigidbody>()) body->setUseGravity(true);
  kill_reports::report(world(), {kill_reports::kLive}, enemiesContain);
  startRoutine(turnAsItFalls(), "turnAsItFalls");
  stop(pathMover);
  destroy(world(), jeep);
  show(damageStep2, true);
}

eng::Routine Helli_Fire::turnAsItFalls() {
  const eng::Quat from = transform().rotation();
  const eng::Quat to = eng::math::euler(0.0f, 180.0f, 0.0f) * from;
  for (float t = 0.0f; t < kTurnSeconds;) {
    co_await eng::nextFrame();
    t += eng::Time::deltaTime();
    transform().setRotation(eng::math::slerp(from, to, eng::math::clamp(t / kTurnSeconds, 0.0f, 1.0f)));
  }
}

void Helli_Parashot_Enemy::DamageReaction() {
  if (!steppedHit(*this, 1, damageStep1)) Death();
}

void Helli_Parashot_Enemy::Death() {
  if (!canbeDestroyedNow || isDied) return;
  isDied = true;
  health = 0;
  show(damageStep2, true);
  stop(pathMover);
  destroy(world(), jeep);
  if (!enemiesDrop) reportCarrier(world(), enemiesContain);
}

void Helli_With_Enemies::DamageReaction() {
  if (!steppedHit(*this, 1, damageStep1)) Death();
}

void Helli_With_Enemies::Death() {
  if (!canbeDestroyedNow || isDied) return;
  isDied = true;
  health = 0;
  show(damageStep2, true);
  stop(pathMover);
  destroy(world(), jeep);
  if (!enemiesDrop) reportCarrier(world(), enemiesContain);
}

void BarelExplosed::DamageReaction() {
  if (health <= 0) return;
  health -= 4;
  show(BarrelFire, true);
  if (!isInvoking("Death")) invoke("Death", kBarrelFuse);
  sound(kHitSound);
}

void BarelExplosed::Death() {
  if (isDied) return;
  isDied = true;
  show(Barrier, false);
  show(brokenBarrierPrefab, true);
  eng::Platform::vibrate(kVibrationMs);
  sound(kBlastSound);
  health = 0;
  const eng::Vec3 at = transform().position();
  for (AiControllor* soldier : world().findObjectsOfType<AiControllor>()) {
    const eng::Collider* body = soldier->getComponent<eng::Collider>();
    const eng::Vec3 p = body ? glm::clamp(at, body->bounds().min(), body->bounds().max()) : soldier->transform().position();
    if (eng::math::distance(p, at) <= range) soldier->DamageReaction();
  }
}
