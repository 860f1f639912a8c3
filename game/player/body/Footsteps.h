#pragma once
// Step sounds by surface, and the crosshair spread while the player moves.
//
// A step sounds each time the player has walked `strideLength` metres (half
// that while sprinting), from the first matching list: prone steps while
// prone, climbing sounds on a ladder, water sounds in water (at half volume
// with the head under), else on a terrain the list of its strongest texture
// layer underfoot, else the list of the ground's surface tag.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
}

class CrossHairAnimator;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;

class Footsteps : public eng::Behaviour {
 public:
  struct StepSounds {
    std::vector<eng::AudioClip> clips;
    float volume = 1.0f;
  };

  StepSounds grassSteps, stoneSteps, gravelSteps, woodSteps, metalSteps, sandSteps, dirtSteps;
  /// Any other surface.
  StepSounds defaultSteps;
  StepSounds proneSteps, climbSounds, waterSounds;
  /// On a terrain: the steps of each of its texture layers, by layer index
  /// (a layer without a list falls back to the surface's tag).
  std::vector<StepSounds> terrainSteps;
  /// Landing sounds by surface; the movement plays them after a long fall.
  eng::AudioClip dirtLand, metalLand, woodLand, stoneLand;
  /// Metres walked between two steps.
  float strideLength = 2.0f;

  eng::Handle<FPSRigidBodyWalker> FPSWalkerComponent;
  eng::Handle<FPSPlayer> FPSPlayerComponent;
  eng::Handle<InputControl> InputComponent;
  eng::Handle<CrossHairAnimator> crossHairAnimator;
  /// The 2D source the steps play on, added to the player at start.
  eng::Handle<eng::AudioSource> stepSource;

  /// The landing clip of a surface tag (dirt, metal, wood, stone); empty otherwise.
  eng::AudioClip landingClip(std::string_view surfaceTag) const;
  /// The step list of a surface tag.
  const StepSounds& stepsFor(std::string_view surfaceTag) const;

  void start() override;
  void update() override;

 private:
  bool spread_ = false;
  float walked_ = 0.0f;
  eng::Vec3 lastPosition_{0};
};
