/*
 * Keeps the playback state of one source: a main clip that is stopped, scheduled or playing, and a
 * list of one-shots, all held by one pause flag. Control calls change that state at once and
 * report it to the audio system's record, while time passes only through advance(). Enabling
 * registers the source for those steps; disabling stops it, then unregisters it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace eng {
namespace {
// Positions add up frame steps; a clip that ends on a frame boundary must
// end on that frame, not one later.
constexpr double kEndTolerance = 1e-6;
}  // namespace

float AudioSource::clampedVolume() const { return math::clamp01(volume); }

// The volume is an argument so that a one-shot can pass its own stored one. A missing output group
// or audio system counts as a factor of 1.
float AudioSource::heard(float v) const {
  if (mute) return 0.0f;
  const AudioSystem* audio = world().findSystem<AudioSystem>();
  const float gain = outputAudioMixerGroup ? outputAudioMixerGroup->gain() : 1.0f;
  return v * gain * (audio ? audio->listenerVolume() : 1.0f);
}

bool AudioSource::usable() {
  if (isActiveAndEnabled()) return true;
  Log::warning("Can not play a disabled audio source");
  return false;
}

// The Stop record goes out before clip_ is replaced, since it names the old clip. Setting the same
// clip again keeps even the position.
void AudioSource::setClip(AudioClip clip) {
  if (clip == clip_) return;
  if (main_ != Main::Stopped) {
    world().system<AudioSystem>().record(AudioEvent::Stop, *this, clip_, clampedVolume());
    main_ = Main::Stopped;
  }
  position_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::play() {
  if (!usable()) return;
  AudioSystem& audio = world().system<AudioSystem>();
  if (paused_) {
    // Read before unPause(). If the clip itself was not playing, held one-shots resume and the
    // clip still starts below.
    const bool resumesClip = main_ == Main::Playing;
    unPause();
    if (resumesClip) return;
  }
  if (!clip_) return;
  // Playing again starts over.
  main_ = Main::Playing;
  position_ = 0;
  audio.record(AudioEvent::Play, *this, clip_, clampedVolume());
}

void AudioSource::playScheduled(double dspTime) {
  if (!usable() || !clip_) return;
  AudioSystem& audio = world().system<AudioSystem>();
  paused_ = false;
  main_ = Main::Scheduled;
  position_ = 0;
  scheduledAt_ = dspTime;
  audio.record(AudioEvent::Scheduled, *this, clip_, clampedVolume(), dspTime);
  // A time already reached starts at once, as far into the clip as it is late.
  const double now = audio.dspTime();
  // A step of 0 leaves the one-shots in place; the clip's offset comes from its lateness.
  // Scheduled for 10.0 at clock 10.5 with pitch 2, it starts 1.0 second in.
  if (dspTime <= now + kEndTolerance) advance(audio, 0.0, now);
}

void AudioSource::stop() {
  if (main_ == Main::Stopped && oneShots_.empty()) return;
  AudioSystem& audio = world().system<AudioSystem>();
  if (main_ != Main::Stopped) audio.record(AudioEvent::Stop, *this, clip_, clampedVolume());
  for (const OneShot& o : oneShots_) audio.record(AudioEvent::Stop, *this, o.clip, o.volume);
  main_ = Main::Stopped;
  position_ = 0;
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::pause() {
  if (paused_ || (main_ != Main::Playing && oneShots_.empty())) return;
  paused_ = true;
  world().system<AudioSystem>().record(AudioEvent::Pause, *this, main_ == Main::Playing ? clip_ : oneShots_[0].clip,
                                       clampedVolume());
}

void AudioSource::unPause() {
  if (!paused_) return;
  paused_ = false;
  // setClip() can stop the clip during a pause and leave no one-shots, so an empty list falls back
  // to clip_.
  world().system<AudioSystem>().record(AudioEvent::UnPause, *this,
                                       main_ == Main::Playing || oneShots_.empty() ? clip_ : oneShots_[0].clip,
                                       clampedVolume());
}

void AudioSource::playOneShot(const AudioClip& clip, float volumeScale) {
  if (!clip) {
    Log::warning("PlayOneShot was called with a null AudioClip.");
    return;
  }
  if (!usable()) return;
  // Fixed now: later changes to volume do not reach this one-shot. A negative scale gives 0, but
  // one above 1 is kept, so 0.5 × 3 gives 1.5.
  const float v = clampedVolume() * std::max(0.0f, volumeScale);
  oneShots_.push_back({clip, v, 0.0});
  world().system<AudioSystem>().record(AudioEvent::OneShot, *this, clip, v);
}

bool AudioSource::isPlaying() const { return !paused_ && (main_ != Main::Stopped || !oneShots_.empty()); }

void AudioSource::setTime(float seconds) {
  position_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip_.length()));
}

void AudioSource::advance(AudioSystem& audio, double dt, double now) {
  if (paused_ || (audio.listenerPaused() && !ignoreListenerPause)) return;
  // Only the speed counts: a pitch of -2 moves forward at 2, 5 is held to 3, and 0 freezes the
  // position.
  const double rate = std::fabs(std::clamp(pitch, -3.0f, 3.0f));
  advanceClip(dt * rate, now, rate, audio);
  advanceOneShots(dt * rate, audio);
}

void AudioSource::advanceClip(double step, double now, double rate, AudioSystem& audio) {
  if (main_ == Main::Scheduled) {
    if (now + kEndTolerance < scheduledAt_) return;
    main_ = Main::Playing;
    position_ = 0;
    // Replaces the frame's step, so a start between two frames counts only the time since
    // scheduledAt_.
    step = std::max(0.0, now - scheduledAt_) * rate;
    audio.record(AudioEvent::Play, *this, clip_, clampedVolume());
  }
  if (main_ != Main::Playing) return;
  position_ += step;
  const double length = clip_.length();
  if (position_ + kEndTolerance < length) return;
  if (loop) {
    // Wraps and carries the overshoot: length 2 at position 4.5 gives about 0.5. Just short of the
    // end, within the tolerance, the subtraction goes negative and is raised to 0. A zero length
    // skips fmod, which would give NaN.
    position_ = length > 0 ? std::max(0.0, std::fmod(position_ + kEndTolerance, length) - kEndTolerance) : 0.0;
    return;
  }
  main_ = Main::Stopped;
  position_ = 0;
  audio.record(AudioEvent::End, *this, clip_, clampedVolume());
}

void AudioSource::advanceOneShots(double step, AudioSystem& audio) {
  if (oneShots_.empty()) return;
  std::vector<OneShot> ended;
  std::erase_if(oneShots_, [&](OneShot& o) {
    o.position += step;
    if (o.position + kEndTolerance < o.clip.length()) return false;
    ended.push_back(o);
    return true;
  });
  for (const OneShot& o : ended) audio.record(AudioEvent::End, *this, o.clip, o.volume);
}

void AudioSource::onEnable() {
  world().system<AudioSystem>().add(*this);
  if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() {
  stop();
  world().system<AudioSystem>().remove(*this);
}

}  // namespace eng
