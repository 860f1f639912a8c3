#pragma once
// Animation events of the animated kill camera's gun: the trigger and fire
// sounds, the muzzle particle, and the end of the clip.
//
// Named methods: "LoadSelectedLevel", "ActivateLastBullet",
// "PlayTriggerSound", "PlayFireSound".

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
class GameObject;
}  // namespace eng

class AnimationEventCallingSystem : public eng::Behaviour {
 public:
  eng::Handle<eng::AudioSource> fireAudioSource;
  eng::AudioClip triggerClip;
  eng::AudioClip fireClip;
  eng::Handle<eng::GameObject> fireParticle;

  AnimationEventCallingSystem();
  /// Hides its own object; in a level the main camera sees to 300 again.
  void LoadSelectedLevel();
  void ActivateLastBullet();
  void PlayTriggerSound();
  void PlayFireSound();
};
