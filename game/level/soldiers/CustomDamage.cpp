/*
 * Counts a target's health down and fires events on the way to a single death.
 */
#include "game/level/soldiers/CustomDamage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/level/soldiers/SetInitRotation.h"

CustomDamage::CustomDamage() {
  method("ApplyDamage", [this](const eng::Arg& a) { ApplyDamage(eng::argFloat(a)); });
  method("death", [this] { death(); });
}

void CustomDamage::start() {
  currentHealth = totalHealth;
  dead_ = false;
  if (eng::GameObject* shown = indicator.get()) shown->setActive(true);
}

void CustomDamage::ApplyDamage(float damage) {
  // A wreck is not destroyed again: its death was reported with the hit
  // that brought it to 0.
  if (dead_) return;
  // Clamping makes the exact test against 0 work for overkill: 2 health less 5 damage gives 0, not
  // -3.
  currentHealth = std::max(currentHealth - damage, 0.0f);
  if (currentHealth != 0.0f) {
    // With a total of 8, hits of 3 leave 5 and then 2, so only this quarter event fires.
    if (currentHealth == totalHealth / 4.0f) {
      eng::Log::info("threeQuaterDamage");
      threeQuaterDamage.invoke();
    } else if (currentHealth == totalHealth / 2.0f) {
      eng::Log::info("halfDamage");
      halfDamage.invoke();
    } else if (currentHealth == totalHealth * 3.0f / 4.0f) {
      eng::Log::info("quaterDamage");
      quaterDamage.invoke();
    }
    return;
  }
  // Set before Ondeath runs, so damage dealt by a listener cannot report a second death.
  dead_ = true;
  eng::Log::info("death");
  // The heading is stored before the event so that listeners can already read it.
  SetInitRotation::initY = eng::math::eulerAngles(transform().rotation()).y;
  Ondeath.invoke();
}

void CustomDamage::death() {
  if (ObjectiveController* objective = ObjectiveController::instance.get())
    objective->gameObject().sendMessage("updateEnemiesKilled", {}, eng::SendOptions::DontRequireReceiver);
}
