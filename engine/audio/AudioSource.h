#pragma once
// A sound source on an object. Nothing is heard: a source keeps what it
// plays, where in the clip it is and whether it is still playing, and the
// audio system writes a trace line for each start and stop.
//
// Sound runs on the audio clock (AudioSettings::dspTime), which follows real
// time: the time scale does not slow it. A clip ends after its length
// divided by |pitch| unless the source loops. One-shots play beside the
// clip and count in isPlaying(). Disabling the source (or its object) stops
// it; with playOnAwake it plays its clip each time it is enabled. While the
// listener is paused, sources hold their place (they still count as
// playing) unless `ignoreListenerPause`.
//
// A source plays through its mixer output, a group of a named mixer: what is
// heard is its volume times the group's level (the group's volume and the
// exposed parameters bound to it, in dB) times the listener volume. With no
// output it goes straight to the listener.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"

namespace eng {

class AudioSystem;

class AudioSource : public Behaviour {
 public:
  float volume = 1.0f;  ///< 0..1
  float pitch = 1.0f;   ///< -3..3; the speed the clip plays at
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  bool ignoreListenerPause = false;
  float spatialBlend = 0.0f;  ///< 0: 2D, 1: fully 3D
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  /// Where its sound goes; null: straight to the listener.
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  const AudioClip& clip() const { return clip_; }
  /// Changing the clip stops the clip that is playing (one-shots go on).
  void setClip(AudioClip clip);

  /// Plays the clip from its start; a paused source resumes instead.
  void play();
  /// Plays the clip when the audio clock reaches `dspTime` seconds.
  void playScheduled(double dspTime);
  /// Stops the clip and every one-shot.
  void stop();
  void pause();
  void unPause();
  /// Plays a clip once beside the source's own, at volume × volumeScale.
  void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);

  /// Playing the clip (or scheduled to) or a one-shot, and not paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// What the listener hears of its clip, 0..1 times the output's gain:
  /// volume, mute, the mixer group's level and the listener volume.
  float effectiveVolume() const { return heard(clampedVolume()); }
  /// Seconds into the clip.
  float time() const { return static_cast<float>(position_); }
  void setTime(float seconds);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioSystem;
  enum class Main { Stopped, Scheduled, Playing };
  struct OneShot {
    AudioClip clip;
    float volume;
    double position;
  };

  /// One step of the audio clock (the audio system calls it each frame).
  void advance(AudioSystem& audio, double dt, double now);
  void advanceClip(double step, double now, double rate, AudioSystem& audio);
  void advanceOneShots(double step, AudioSystem& audio);
  bool usable();
  float clampedVolume() const;
  /// A volume of this source (its own, or a one-shot's) as the listener hears it.
  float heard(float volume) const;

  AudioClip clip_;
  Main main_ = Main::Stopped;
  double position_ = 0;
  double scheduledAt_ = 0;
  bool paused_ = false;
  std::vector<OneShot> oneShots_;
};

}  // namespace eng
