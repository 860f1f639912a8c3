/*
 * Turns the distance the player covers into step sounds, and movement input into crosshair spread.
 * Once start() has linked the sibling components and added an audio source, each update() measures
 * the displacement since the last one and adds it to a running total. A full stride picks a sound
 * list from the walker's state, which is only read here, and plays one random clip from it.
 */
#include "game/player/body/Footsteps.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Terrain.h"
#include "game/core/AdsAdopter.h"
#include "game/core/GameMixers.h"
#include "game/player/body/CrossHairAnimator.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/InputControl.h"

namespace {
// Seconds after a landing before steps sound again.
constexpr float kLandingQuiet = 0.3f;
}

eng::AudioClip Footsteps::landingClip(std::string_view tag) const {
  if (tag == "Dirt") return dirtLand;
  if (tag == "Metal") return metalLand;
  if (tag == "Wood") return woodLand;
  if (tag == "Stone") return stoneLand;
  return {};
}

// Matching is exact and case-sensitive, and an empty tag also gets the default list. The result
// refers to a member, so update() can keep its address.
const Footsteps::StepSounds& Footsteps::stepsFor(std::string_view tag) const {
  if (tag == "Grass") return grassSteps;
  if (tag == "Stone") return stoneSteps;
  if (tag == "Gravel") return gravelSteps;
  if (tag == "Wood") return woodSteps;
  if (tag == "Metal") return metalSteps;
  if (tag == "Sand") return sandSteps;
  if (tag == "Dirt") return dirtSteps;
  return defaultSteps;
}

void Footsteps::start() {
  FPSWalkerComponent = getComponent<FPSRigidBodyWalker>();
  FPSPlayerComponent = getComponent<FPSPlayer>();
  InputComponent = getComponent<InputControl>();
  eng::AudioSource& source = gameObject().addComponent<eng::AudioSource>();
  source.playOnAwake = false;
  source.spatialBlend = 0.0f;
  // The steps play through the player's sounds mixer.
  const FPSPlayer* player = FPSPlayerComponent.get();
  // Without a player mixer the shared one is looked up by name; if that fails too, the source
  // keeps its default output.
  std::shared_ptr<eng::AudioMixer> mixer = player && player->soundsMixer ? player->soundsMixer
                                                                          : eng::AudioMixer::find(kSoundsMixer);
  if (mixer) source.outputAudioMixerGroup = mixer->master();
  stepSource = &source;
  lastPosition_ = transform().position();
}

void Footsteps::update() {
  if (AdsAdopter::adDisplaying) return;
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const InputControl* in = InputComponent.get();
  const bool alive = FPSPlayerComponent && FPSPlayerComponent->hitPoints > 1.0f;

  const bool moved = alive && in && (in->moveX != 0.0f || in->moveY != 0.0f);
  // Acts only on a change, so each animation is triggered once rather than every frame.
  if (moved != spread_) {
    spread_ = moved;
    if (CrossHairAnimator* cross = crossHairAnimator.get()) moved ? cross->AnimateIN() : cross->AnimateOUT();
  }

  const eng::Vec3 now = transform().position();
  const eng::Vec3 delta = now - lastPosition_;
  // Stored before the early return, so distance covered while dead or not moving is not credited
  // to a later step.
  lastPosition_ = now;
  if (!walker || !alive || !walker->moving) return;
  // On a ladder both up and down count; elsewhere height is ignored, so a fall adds nothing.
  walked_ += walker->climbing ? std::abs(delta.y) : eng::math::magnitude(eng::Vec3(delta.x, 0, delta.z));
  const float stride = walker->canRun ? strideLength * 0.5f : strideLength;
  if (walked_ < stride) return;
  // Cleared before a list is chosen: a stride completed in the air passes silently, and the next
  // one starts from zero.
  walked_ = 0.0f;

  const StepSounds* list = nullptr;
  float volume = 1.0f;
  if (walker->prone) {
    list = &proneSteps;
  } else if (walker->climbing) {
    if (walker->noClimbingSfx) return;
    list = &climbSounds;
  } else if (walker->inWater) {
    list = &waterSounds;
    if (walker->holdingBreath) volume = 0.5f;
  } else if (walker->grounded && eng::Time::time() - walker->landStartTime > kLandingQuiet) {
    list = &stepsFor(walker->groundTag);
    const eng::Collider* ground = walker->groundCollider();
    // The terrain layer replaces the tag's list only when its index is in range and its list has
    // clips.
    if (const eng::Terrain* terrain = ground ? ground->getComponent<eng::Terrain>() : nullptr) {
      const int layer = terrain->textureIndexAt(now);
      if (layer >= 0 && layer < static_cast<int>(terrainSteps.size()) &&
          !terrainSteps[static_cast<size_t>(layer)].clips.empty())
        list = &terrainSteps[static_cast<size_t>(layer)];
    }
  }
  if (!list || list->clips.empty() || !stepSource) return;
  const eng::AudioClip& clip = list->clips[eng::Random::range(0, static_cast<int>(list->clips.size()))];
  stepSource->playOneShot(clip, list->volume * volume);
}
