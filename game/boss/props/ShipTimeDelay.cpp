/*
 * Unloads a ship's soldiers and sinks the ship when its health runs out. boatstop starts the
 * routine that frees the soldiers in Enemies one by one, while DamageReaction leads to Death on
 * its own path. isDied makes the sinking happen once.
 */
#include "game/boss/props/ShipTimeDelay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "game/boss/enemies/TargetSteps.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/devtools/waitAndDestroy.h"

using namespace target_steps;

namespace {
constexpr float kLeaveInterval = 0.5f;
constexpr int kHitStep = 10;
}  // namespace

ShipTimeDelay::ShipTimeDelay() {
  method("boatstop", [this] { boatstop(); });
  routine("Boatonpoint", [this] { return Boatonpoint(); });
}

void ShipTimeDelay::boatstop() { startRoutine("Boatonpoint"); }

eng::Routine ShipTimeDelay::Boatonpoint() {
  for (size_t i = 0; i < Enemies.size(); ++i) {
    // The wait comes before the soldier is looked up, so a dead one still uses its turn: the third
    // in the list leaves at 1.5 s either way.
    co_await eng::waitSeconds(kLeaveInterval);
    // A soldier shot dead on board stays where it fell.
    if (AiControllor* soldier = Enemies[i].get()) {
      // Cleared before Enemyjump, whose routine ends at once while this flag is set and would
      // never send the soldier running.
      soldier->Enemyinboat = false;
      soldier->Enemyjump();
      soldier->setEnabled(true);
    }
  }
}

void ShipTimeDelay::DamageReaction() {
  if (isDied) return;
  // From a health of 25 the hits leave 15, 5 and -5, so the third sinks it.
  health -= kHitStep;
  eng::Log::info(gameObject().name);
  eng::Log::info("Heli Hit");
  eng::Log::info("hit");
  sound(kHitSound);
  // The hit that leaves it without health sinks it.
  if (health <= 0) Death();
}

void ShipTimeDelay::Death() {
  if (isDied) return;
  isDied = true;
  health = 0;
  sound(kBlastSound);
  show(Ship, false);
  eng::Platform::vibrate();
}

void BoatEnemies::start() {
  show(Enemies, false);
  if (waitAndDestroy* remover = world().findObjectOfType<waitAndDestroy>(true)) remover->setEnabled(true);
}
