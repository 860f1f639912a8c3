#pragma once
// A water volume: sets the player's water flags (in water, swimming, below
// the surface, holding breath) from how deep the player is, and runs the
// underwater effects while the camera is under the surface: the underwater
// sound, fog and light, with the scene's own settings restored on leaving.
//
// The swimming, breath and drowning rules that act on the flags are the
// movement's.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RenderSettings.h"
#include "game/player/body/PlayerRigLinks.h"

namespace eng {
class AudioSource;
class Light;
class ParticleSystem;
class Transform;
}  // namespace eng

class WaterZone : public eng::Behaviour {
 public:
  // --- the water -------------------------------------------------------------
  eng::Handle<eng::Transform> waterPlane;
  eng::Handle<eng::Transform> surface;

  // --- sound ------------------------------------------------------------------
  eng::Handle<eng::AudioSource> underwaterSound;
  /// Sources that pause while the camera is under water.
  std::vector<eng::Handle<eng::AudioSource>> aboveWaterSources;

  // --- surface effects (while swimming with the head out) -------------------
  eng::Handle<eng::ParticleSystem> rippleEffect;
  eng::Handle<eng::ParticleSystem> splashEffect;
  eng::Handle<eng::ParticleSystem> splashTrail;
  eng::Handle<eng::ParticleSystem> bubbleEffect;
  float rippleDelay = 0.5f;
  float splashDelay = 0.8f;
  float splashTrailDelay = 0.2f;
  /// Height of the effects above the surface.
  float effectHeight = 0.02f;

  // --- lights -------------------------------------------------------------------
  eng::Handle<eng::Light> sunLight;
  eng::Vec4 underwaterSunColor{0.3f, 0.5f, 0.6f, 1.0f};
  eng::Handle<eng::Light> underwaterLight;
  eng::Handle<eng::Light> causticsLight;
  /// Caustics texture names, shown in turn at `fps`.
  std::vector<std::string> frames;
  float fps = 30.0f;
  /// The caustics frame shown now.
  int causticsFrame = 0;

  // --- fog under water ------------------------------------------------------------
  eng::FogMode underwaterFogMode = eng::FogMode::Linear;
  eng::Vec4 underwaterFogColor{0.1f, 0.3f, 0.4f, 1.0f};
  float underwaterFogDensity = 0.1f;
  float underwaterFogStart = 0.0f;
  float underwaterFogEnd = 15.0f;

  /// The underwater effects are running.
  bool underwaterEffects() const { return underwater_; }
  /// Top of the water volume (world height).
  float waterTop() const;

  void start() override;
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerStay(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

 private:
  void playerInside(eng::Collider& other);
  void startUnderwater();
  void stopUnderwater();
  void surfaceEffects(eng::Vec3 at);

  PlayerRigLinks rig_;
  bool underwater_ = false;
  bool swimStartRecorded_ = false;
  float nextRipple_ = 0.0f;
  float nextSplash_ = 0.0f;
  float nextTrail_ = 0.0f;
  float underwaterStart_ = 0.0f;
  // The scene's settings while above water.
  bool savedFog_ = false;
  eng::Vec4 savedFogColor{0};
  eng::FogMode savedFogMode = eng::FogMode::ExponentialSquared;
  float savedFogDensity = 0.0f;
  float savedFogStart = 0.0f;
  float savedFogEnd = 0.0f;
  eng::Vec4 savedSunColor{1, 1, 1, 1};
};
