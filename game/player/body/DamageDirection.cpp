/*
 * Shows an arrow turned toward the source of a hit and hides it about a second later.
 * setDamageDirection starts the hide timer if none is running, then shows and rolls the arrow.
 * HideTimer clears the running flag at its end, which lets the next hit start a new timer.
 */
#include "game/player/body/DamageDirection.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void DamageDirection::setDamageDirection(eng::GameObject* bulletObject) {
  try {
    if (!hideTimerRunning_) {
      hideTimerRunning_ = true;
      startRoutine(HideTimer(1), "HideTimer");
    }
    eng::GameObject* arrow = damageDirectionObject.get();
    if (!arrow) throw std::runtime_error("the arrow object is not set");
    arrow->setActive(true);
    // Without a bullet the arrow stays visible at its old angle until the timer hides it.
    if (!bulletObject) throw std::runtime_error("the bullet object is missing");
    const eng::Vec3 forward = eng::math::projectOnPlane(transform().forward(), eng::kUp);
    const eng::Vec3 bullet = bulletObject->transform().forward();
    // The reversed flight direction, flattened to the ground, points back to where the bullet came
    // from.
    const eng::Vec3 from{-bullet.x, 0.0f, -bullet.z};
    const float hitAngle = eng::math::signedAngle(forward, from, eng::kUp);
    arrow->transform().setLocalEulerAngles({0.0f, 0.0f, -hitAngle});
  } catch (const std::exception& e) {
    eng::Log::info(std::string("Exception caught for damage directions...") + e.what());
  }
}

eng::Routine DamageDirection::HideTimer(int seconds) {
  int count = seconds;
  while (count > 0) {
    co_await eng::waitSeconds(1.0f);
    if (--count == 0) break;
  }
  if (eng::GameObject* arrow = damageDirectionObject.get()) arrow->setActive(false);
  hideTimerRunning_ = false;
}
