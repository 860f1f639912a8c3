#pragma once
// The looping gun sound of most guns. While the trigger is held the gun's
// loop plays with a start sound and scattered bullet impacts; release plays
// a tail sound. Weapon selection decides which guns use it: for those it
// loads the gun's loop and, a second later, sets the hub's
// turnOffVektShootingSounds, which mutes the weapon's own shot sounds and
// arms the loop. A gun with its own shot sounds never arms it.
//
// The input sampler calls OnButtonDown every frame fire is held (not while
// reloading) and OnButtonUp once on release; both are also named methods.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
}

class MachineGunFire : public eng::Behaviour {
 public:
  /// The component created last.
  static inline eng::Handle<MachineGunFire> instance;
  /// A shot has been fired since the last release; set by every shot,
  /// cleared on release and when the component is created.
  static inline bool firstFireSound = false;

  /// Loop clip per gun index.
  std::vector<eng::AudioClip> gunFireLoops;
  /// The one-shot source and the looping source.
  eng::Handle<eng::AudioSource> machineGunAudioSource;
  eng::Handle<eng::AudioSource> machineGunAudioSourceLoop;
  /// Start sound of a burst; tail sound on release.
  eng::AudioClip fireSound;
  eng::AudioClip postFire;
  std::vector<eng::AudioClip> bulletImacts;
  /// The loop is running.
  bool playGunSound = false;
  /// Spacing of the start-sound test, seconds.
  float fireRate = 0.1f;
  /// Game times of the next start-sound test and the next impact sound.
  float nextFireTime = 0.0f;
  float nextBulletImpactTime = 0.0f;
  /// 1 once the start sound and the loop have started for the current hold.
  int audioIndex = 0;
  int bulletImpactsLength = 0;

  MachineGunFire();

  void awake() override;
  void start() override;
  void update() override;

  void OnButtonDown();
  void OnButtonUp();
  /// Loads the gun's loop clip at `pitch`; the rate argument is not used.
  void setSoundForGun(int gunIndex, float pitch, float fireRate);
  void stopAll();
  void playFireSoundTimeMgt();
  void PlayFireSound();
  void playBulletImpactSound();

 private:
  static bool loopArmed();
};
