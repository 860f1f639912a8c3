/*
 * Adds short-spaced shakes to the scene's shaker until hitAI is set. Each fades in over 2 s but
 * the next follows after 0.15 s, so they overlap into one continuous motion.
 */
#include "game/level/killcam/CameraShaking.h"

#include "engine/core/World.h"

namespace {

eng::ShakePreset shake(float magnitude, float roughness) {
  eng::ShakePreset p;
  p.magnitude = magnitude;
  p.roughness = roughness;
  p.fadeIn = 2.0f;
  p.fadeOut = 2.0f;
  p.positionInfluence = {0.0f, 0.3f, 0.0f};
  p.rotationInfluence = {1.25f, 1.25f, 1.25f};
  return p;
}

}  // namespace

// The strong shake has the smaller magnitude but ten times the roughness of the weak one.
eng::ShakePreset CameraShaking::strongShake() { return shake(0.6f, 5.0f); }
eng::ShakePreset CameraShaking::weakShake() { return shake(2.0f, 0.5f); }

CameraShaking::CameraShaking() { routine("CameraSpeedShake", [this] { return CameraSpeedShake(); }); }

void CameraShaking::start() {
  // Both flags are cleared before the routine starts, because a leftover hitAI would end its loop
  // at once.
  hitAI = false;
  fullSpeedTravel = false;
  startRoutine("CameraSpeedShake");
}

eng::Routine CameraShaking::CameraSpeedShake() {
  while (!hitAI) {
    eng::CameraShake* s = shaker.get();
    if (!s) s = world().findObjectOfType<eng::CameraShake>();
    if (s) s->shakeOnce(fullSpeedTravel ? strongShake() : weakShake());
    co_await eng::waitRealSeconds(0.15f);
  }
}
