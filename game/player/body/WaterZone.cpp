/*
 * Tracks the player's body and the camera against one water volume along two separate paths.
 * Trigger contacts go through playerInside, which writes the water flags on the walker, while
 * update tests the camera and switches the underwater fog, lights and sound. The scene's own
 * settings are held in the saved fields between startUnderwater and stopUnderwater, and
 * underwater_ keeps those two calls paired.
 */
#include "game/player/body/WaterZone.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/body/FPSRigidBodyWalker.h"

namespace {
// The body counts as swimming (and as below the surface) while its top is
// no more than this far above the water.
constexpr float kSwimDepth = 0.95f;
// Slightly stricter than kSwimDepth: with the water top at 10, a body top at 10.92 is swimming
// (9.97) but not yet below the surface (10.02).
constexpr float kBelowDepth = 0.9f;
// The camera is under water when this point below it is.
constexpr float kCameraProbe = 0.2f;
}  // namespace

float WaterZone::waterTop() const {
  const eng::Collider* volume = getComponent<eng::Collider>();
  // Without a collider the object's own height stands in for the surface.
  return volume ? volume->bounds().max().y : transform().position().y;
}

void WaterZone::start() { rig_ = PlayerRigLinks::find(); }

void WaterZone::update() {
  FPSRigidBodyWalker* walker = rig_.walker.get();
  // An inactive player has its flags cleared here each frame, without relying on a trigger exit,
  // and the effects end whatever the camera's position.
  if (const eng::GameObject* player = rig_.playerObj.get(); player && !player->activeInHierarchy()) {
    if (walker) {
      walker->inWater = walker->holdingBreath = walker->belowWater = walker->swimming = false;
      walker->canWaterJump = true;
    }
    stopUnderwater();
    return;
  }
  bool cameraUnder = false;
  const eng::Collider* volume = getComponent<eng::Collider>();
  if (const eng::GameObject* cam = gameObject().world().findWithTag("MainCamera"); cam && volume) {
    const eng::Transform& t = cam->transform();
    // The probe follows the camera's own up axis, so it shifts as the camera tilts. With a level
    // camera at 1.1 and the surface at 1.0, the probe sits at 0.9 and the effects already run.
    cameraUnder = volume->bounds().contains(t.position() - t.up() * kCameraProbe);
  }
  if (cameraUnder) {
    startUnderwater();
  } else {
    stopUnderwater();
  }
  // The checks on frames and fps also keep the modulo from dividing by zero.
  if (underwater_ && !frames.empty() && fps > 0.0f) {
    const float t = eng::Time::time() - underwaterStart_;
    // At 30 fps, 1.5 s under water gives 45; with 32 frames that wraps to frame 13.
    causticsFrame = static_cast<int>(std::floor(t * fps)) % static_cast<int>(frames.size());
  }
}

void WaterZone::onTriggerEnter(eng::Collider& other) { playerInside(other); }

void WaterZone::onTriggerStay(eng::Collider& other) { playerInside(other); }

// Enter and stay both land here, so the flags are worked out afresh on each contact and can change
// while the player remains in the volume.
void WaterZone::playerInside(eng::Collider& other) {
  if (!PlayerRigLinks::isPlayer(other)) return;
  FPSRigidBodyWalker* walker = rig_.walker.get();
  if (!walker) return;
  const float top = waterTop();
  const float bodyTop = other.bounds().max().y;
  walker->inWater = true;
  walker->swimming = bodyTop - kSwimDepth <= top;
  // Recorded once per visit: the latch is cleared only on trigger exit, so bobbing above swimming
  // depth and back does not restart the swim time.
  if (walker->swimming && !swimStartRecorded_) {
    walker->swimStartTime = eng::Time::time();
    swimStartRecorded_ = true;
  }
  walker->belowWater = bodyTop - kBelowDepth <= top;
  // Breath depends on the eyes, not the body top, so a swimmer whose eyes are level with or above
  // the surface still breathes and makes surface effects.
  walker->holdingBreath = walker->eyePos.y < top;
  if (walker->swimming && !walker->holdingBreath) {
    const eng::Vec3 p = other.transform().position();
    surfaceEffects({p.x, top + effectHeight, p.z});
  }
}

void WaterZone::onTriggerExit(eng::Collider& other) {
  if (!PlayerRigLinks::isPlayer(other)) return;
  if (FPSRigidBodyWalker* walker = rig_.walker.get()) {
    walker->inWater = walker->swimming = walker->belowWater = walker->holdingBreath = false;
    walker->canWaterJump = true;
  }
  swimStartRecorded_ = false;
}

// Each effect has its own timer, which advances even if its particle system is not set. A call at
// time 10 with the default delays allows the next trail at 10.2, ripple at 10.5 and splash at
// 10.8.
void WaterZone::surfaceEffects(eng::Vec3 at) {
  const float now = eng::Time::time();
  if (now >= nextRipple_) {
    nextRipple_ = now + rippleDelay;
    if (eng::ParticleSystem* ripple = rippleEffect.get()) {
      ripple->transform().setPosition(at);
      ripple->emit(1);
    }
  }
  if (now >= nextSplash_) {
    nextSplash_ = now + splashDelay;
    if (eng::ParticleSystem* splash = splashEffect.get()) {
      splash->transform().setPosition(at);
      splash->emit(1);
    }
  }
  if (now >= nextTrail_) {
    nextTrail_ = now + splashTrailDelay;
    if (eng::ParticleSystem* trail = splashTrail.get()) {
      trail->transform().setPosition(at);
      trail->emit(1);
    }
  }
}

void WaterZone::startUnderwater() {
  // A second pass would save the underwater values as the scene's own, and the original settings
  // would be lost.
  if (underwater_) return;
  underwater_ = true;
  underwaterStart_ = eng::Time::time();
  eng::RenderSettings& rs = eng::RenderSettings::current();
  savedFog_ = rs.fog;
  savedFogColor = rs.fogColor;
  savedFogMode = rs.fogMode;
  savedFogDensity = rs.fogDensity;
  savedFogStart = rs.fogStartDistance;
  savedFogEnd = rs.fogEndDistance;
  rs.fog = true;
  rs.fogColor = underwaterFogColor;
  rs.fogMode = underwaterFogMode;
  rs.fogDensity = underwaterFogDensity;
  rs.fogStartDistance = underwaterFogStart;
  rs.fogEndDistance = underwaterFogEnd;
  if (eng::Light* sun = sunLight.get()) {
    savedSunColor = sun->color;
    sun->color = underwaterSunColor;
  }
  if (eng::Light* light = underwaterLight.get()) light->setEnabled(true);
  if (eng::Light* light = causticsLight.get()) light->setEnabled(true);
  if (eng::AudioSource* sound = underwaterSound.get()) sound->play();
  // Paused rather than stopped, so that stopUnderwater can resume them where they were.
  for (const auto& source : aboveWaterSources)
    if (source) source->pause();
  if (eng::ParticleSystem* bubbles = bubbleEffect.get()) bubbles->play();
}

void WaterZone::stopUnderwater() {
  // update calls this on every dry frame. Without the guard the saved fields' initial values would
  // overwrite the scene's fog before the first dive.
  if (!underwater_) return;
  underwater_ = false;
  eng::RenderSettings& rs = eng::RenderSettings::current();
  rs.fog = savedFog_;
  rs.fogColor = savedFogColor;
  rs.fogMode = savedFogMode;
  rs.fogDensity = savedFogDensity;
  rs.fogStartDistance = savedFogStart;
  rs.fogEndDistance = savedFogEnd;
  if (eng::Light* sun = sunLight.get()) sun->color = savedSunColor;
  if (eng::Light* light = underwaterLight.get()) light->setEnabled(false);
  if (eng::Light* light = causticsLight.get()) light->setEnabled(false);
  if (eng::AudioSource* sound = underwaterSound.get()) sound->stop();
  for (const auto& source : aboveWaterSources)
    if (source) source->unPause();
  if (eng::ParticleSystem* bubbles = bubbleEffect.get()) bubbles->stop();
}
