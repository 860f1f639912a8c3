/*
 * Shakes a transform's local position with Perlin noise that fades out around a rest position. The
 * static calls store their settings in the shared instance and start a jolt there, while the
 * one-argument call works on its own object. Jolt puts the transform back at rest when its time is
 * up.
 */
#include "game/player/body/CameraJerk.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void CameraJerk::awake() {
  instance = this;
  if (isWeaponPivot) instanceForWeaponPivot = this;
}

void CameraJerk::start() {
  originalPosition = transform().localPosition();
  // The rest position must be taken first, as Jolt offsets from it. This static call jolts the
  // shared instance, which may be another object.
  jerk(0.05f, 0.3f);
}

void CameraJerk::jerk(float magnitude, float duration, float speed) {
  eng::Log::info("camera jerk method invoked");
  CameraJerk* target = instance.get();
  if (!target) return;
  target->shakeMagnitude = magnitude;
  target->shakeDuration = duration;
  target->shakeSpeed = speed;
  target->startJolt();
}

// Keeps whatever speed the instance last had.
void CameraJerk::jerk(float magnitude, float duration) {
  eng::Log::info("camera jerk method invoked");
  CameraJerk* target = instance.get();
  if (!target) return;
  target->shakeMagnitude = magnitude;
  target->shakeDuration = duration;
  target->startJolt();
}

void CameraJerk::jerk(float magnitude) {
  eng::Log::info("camera jerk non static method of weapon pivot invoked");
  shakeMagnitude = magnitude;
  shakeDuration = 0.7f;
  startJolt();
}

void CameraJerk::startJolt() {
  if (isActiveAndEnabled()) startRoutine(Jolt(), "Jolt");
}

eng::Routine CameraJerk::Jolt() {
  float elapsed = 0.0f;
  while (elapsed < shakeDuration) {
    eng::Log::info("camera jerk coroutine while loop invoked");
    const float progress = elapsed / shakeDuration;
    // Fades slowly, then fast: 1 at the start, 0.75 halfway, 0 at the end.
    const float damper = 1.0f - progress * progress;
    const float now = eng::Time::time();
    // Maps noise from 0..1 to -1..1, so the offset swings to both sides of rest.
    const float x = (2.0f * eng::math::perlinNoise(now * shakeSpeed, 0.0f) - 1.0f) * shakeMagnitude * damper;
    const float y = (2.0f * eng::math::perlinNoise(0.0f, now * shakeSpeed) - 1.0f) * shakeMagnitude * damper;
    transform().setLocalPosition(originalPosition + eng::Vec3(x, y, 0.0f));
    elapsed += eng::Time::deltaTime();
    co_await eng::nextFrame();
  }
  transform().setLocalPosition(originalPosition);
}
