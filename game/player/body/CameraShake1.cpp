/*
 * Moves a transform to random offsets while the shared duration lasts, then returns it to rest
 * once the shared amount has run out.
 */
#include "game/player/body/CameraShake1.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void CameraShake1::awake() {
  if (!camTransform) camTransform = &transform();
}

void CameraShake1::onEnable() {
  if (eng::Transform* t = camTransform.get()) originalPos = t->localPosition();
}

void CameraShake1::update() {
  eng::Transform* t = camTransform.get();
  if (!t) return;
  const float dt = eng::Time::deltaTime();
  if (shakeDuration > 0.0f) {
    t->setLocalPosition(originalPos + eng::Random::insideUnitSphere() * shakeAmount);
    shakeDuration -= dt * decreaseFactor;
  }
  // The amount falls during the shake too: starting at 0.1 for 0.08 s, about 0.02 is left when the
  // offsets stop.
  if (shakeAmount <= 0.0f) {
    shakeDuration = 0.0f;
    shakeAmount = 0.0f;
    t->setLocalPosition(originalPos);
  } else {
    shakeAmount -= dt * decreaseFactor;
  }
}
