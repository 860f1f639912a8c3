/*
 * Jitters a transform while shakeDuration counts down, then restores both the position and the
 * duration for the next request. onEnable() must have stored the rest position before a shake
 * runs.
 */
#include "game/boss/player/CameraShakerBossMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace eng;

BossShaker::BossShaker() { method("shakecamera", [this] { shakecamera(); }); }

void BossShaker::awake() {
  if (!camTransform) camTransform = &transform();
  shakedefaultvalue = shakeDuration;
}

void BossShaker::onEnable() {
  if (Transform* t = camTransform.get()) originalPos = t->localPosition();
}

void BossShaker::update() {
  if (!shaketrue) return;
  Transform* t = camTransform.get();
  if (!t) return;
  if (shakeDuration > 0) {
    // Offsets from the stored rest position, not the current one, so the jitter cannot drift.
    t->setLocalPosition(originalPos + Random::insideUnitSphere() * shakeAmount);
    shakeDuration -= Time::deltaTime() * decreaseFactor;
  } else {
    shakeDuration = shakedefaultvalue;
    t->setLocalPosition(originalPos);
    shaketrue = false;
  }
}
