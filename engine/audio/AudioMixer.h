#pragma once
// A mixer: a tree of groups under "Master" that sources play through, and
// exposed parameters in decibels (e.g. "MusicVol") as content defines them.
//
// A parameter bound to a group is that group's volume; a group's level is
// its own volume plus its parents' (dB add up on the way to the master), and
// a source routed to it sounds at its own volume times that level as a gain
// (-80 dB and below is silence). A parameter bound to no group is only
// stored. Values are stored exactly as set; the caller maps a 0..1 volume to
// decibels itself. Mixers live as long as the world; find one by name with
// AudioMixer::find or the audio system.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioMixer;

struct MixerParameter {
  std::string name{};
  float defaultValue = 0.0f;  ///< dB
  /// The group whose volume it is; empty: a value the mixer only keeps.
  std::string group{};
};

struct MixerGroupDef {
  std::string name{};
  std::string parent = "Master";
  float volume = 0.0f;  ///< dB, unless a parameter is bound to the group
};

/// A group of a mixer: where a source's sound goes.
class AudioMixerGroup {
 public:
  AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, float volume)
      : mixer_(mixer), name_(std::move(name)), parent_(parent), volume_(volume) {}

  const std::string& name() const { return name_; }
  AudioMixer& audioMixer() const { return mixer_; }
  AudioMixerGroup* parent() const { return parent_; }
  /// The group's level: its volume and its parents', in dB.
  float levelDb() const;
  /// That level as a linear gain; 0 at -80 dB and below.
  float gain() const;

 private:
  friend class AudioMixer;
  AudioMixer& mixer_;
  std::string name_;
  AudioMixerGroup* parent_;
  float volume_;                // dB, when no parameter drives it
  std::string parameter_ = {};  // the exposed parameter that is its volume
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  /// Silence, in dB: a level at or below it makes no sound.
  static constexpr float kSilentDb = -80.0f;

  /// Groups name their parent, which must come first ("Master" always
  /// does); bad definitions are logged and left out.
  AudioMixer(std::string name, std::vector<MixerParameter> exposed, std::vector<MixerGroupDef> groups = {});
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& name() const { return name_; }
  bool hasParameter(std::string_view parameter) const;
  /// False (and a warning) when the mixer exposes no such parameter.
  bool setFloat(std::string_view parameter, float dB);
  /// The value, or nothing when the mixer exposes no such parameter.
  std::optional<float> getFloat(std::string_view parameter) const;
  /// Back to the parameter's default.
  bool clearFloat(std::string_view parameter);

  /// A group by name for a source's output; it keeps the mixer alive. Null
  /// (and a warning) when the mixer has no such group.
  std::shared_ptr<AudioMixerGroup> group(std::string_view name);
  std::shared_ptr<AudioMixerGroup> master() { return group("Master"); }

  /// The current world's mixer of that name; null (and a warning) if none.
  static std::shared_ptr<AudioMixer> find(std::string_view name);

 private:
  friend class AudioMixerGroup;
  struct Value {
    MixerParameter def;
    float value;
  };
  Value* value(std::string_view parameter);
  const Value* value(std::string_view parameter) const;
  AudioMixerGroup* findGroup(std::string_view name) const;

  std::string name_;
  std::vector<Value> values_;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
};

}  // namespace eng
