#pragma once
// The world's sound bookkeeping: the enabled sources (stepped on the audio
// clock at the start of each frame), the listener's pause and volume, the
// mixers by name, and a record of what played. Every start and stop is also
// a trace line of kind "audio":
//   play Source/clip volume 0.50 · scheduled Source/clip at 12.500 volume 0.50 ·
//   oneshot Source/clip volume 0.50 · unpause Source/clip volume 0.50 ·
//   pause Source/clip · stop Source/clip (stopped) ·
//   end Source/clip (finished by itself) · listener paused / listener resumed ·
//   listener volume 0.50 · mixer Name Param -6.02 dB
// where Source is the source's object name and the volume is what the
// listener hears as it starts (AudioSource::effectiveVolume).

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

class AudioSource;

enum class AudioEvent { Play, Scheduled, OneShot, Pause, UnPause, Stop, End };

struct AudioRecord {
  double time = 0;  ///< audio clock when it happened
  AudioEvent event = AudioEvent::Play;
  std::string source;  ///< the source's object name
  std::string clip;
  float volume = 0;  ///< the source's own (a one-shot's: scaled)
  float heard = 0;   ///< through its mixer group and the listener
};

struct PlayingSound {
  Handle<AudioSource> source;
  std::string sourceName;
  AudioClip clip;
  bool oneShot = false;
  float volume = 0;
  float heard = 0;  ///< through its mixer group and the listener, now
  float time = 0;   ///< seconds into the clip
};

class AudioSystem final : public System {
 public:
  explicit AudioSystem(World& world) : world_(world) {}

  // Mixers.
  /// Defines (or redefines) a mixer with its exposed parameters and its
  /// groups under "Master". Sources routed to a replaced mixer keep it.
  std::shared_ptr<AudioMixer> defineMixer(std::string name, std::vector<MixerParameter> exposed,
                                          std::vector<MixerGroupDef> groups = {});
  /// Null (and a warning) when no mixer has that name.
  std::shared_ptr<AudioMixer> mixer(std::string_view name) const;
  /// A source's output: the group of the named mixer; null (and a warning)
  /// when there is no such mixer or group.
  std::shared_ptr<AudioMixerGroup> mixerGroup(std::string_view mixerName, std::string_view group = "Master") const;

  // Listener.
  void setListenerPaused(bool paused);
  bool listenerPaused() const { return listenerPaused_; }
  void setListenerVolume(float volume);
  float listenerVolume() const { return listenerVolume_; }

  /// Seconds on the audio clock (real time since start).
  double dspTime() const { return world_.time().unscaledTime; }

  // What plays and what played.
  /// The sounds heard now: clips that have started (not scheduled ones still
  /// waiting, nor paused sources) and one-shots.
  std::vector<PlayingSound> playing() const;
  bool isPlaying(std::string_view clipName) const;
  /// Starts of that clip (played, scheduled ones once they start, one-shots).
  int timesPlayed(std::string_view clipName) const;
  /// The latest records, oldest first, at most `historyLimit`.
  const std::deque<AudioRecord>& history() const { return history_; }
  size_t historyLimit = 4096;

  // Used by sources.
  void add(AudioSource& source);
  void remove(AudioSource& source);
  void record(AudioEvent event, const AudioSource& source, const AudioClip& clip, float volume,
              double scheduledAt = 0);

  void beginFrame() override;

 private:
  World& world_;
  std::vector<Handle<AudioSource>> sources_;
  std::vector<std::shared_ptr<AudioMixer>> mixers_;
  std::deque<AudioRecord> history_;
  std::vector<std::pair<std::string, int>> starts_;
  bool listenerPaused_ = false;
  float listenerVolume_ = 1.0f;
};

}  // namespace eng
