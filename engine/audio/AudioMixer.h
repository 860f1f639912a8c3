#pragma once
// A mixer with exposed parameters, in decibels, as content defines it
// (e.g. "MusicVol"). Values are stored exactly as set; the caller maps a
// 0..1 volume to decibels itself. Mixers live as long as the world; find one
// by name with AudioMixer::find or the audio system.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct MixerParameter {
  std::string name{};
  float defaultValue = 0.0f;  ///< dB
};

class AudioMixer {
 public:
  AudioMixer(std::string name, std::vector<MixerParameter> exposed);

  const std::string& name() const { return name_; }
  bool hasParameter(std::string_view parameter) const;
  /// False (and a warning) when the mixer exposes no such parameter.
  bool setFloat(std::string_view parameter, float dB);
  /// The value, or nothing when the mixer exposes no such parameter.
  std::optional<float> getFloat(std::string_view parameter) const;
  /// Back to the parameter's default.
  bool clearFloat(std::string_view parameter);

  /// The current world's mixer of that name; null (and a warning) if none.
  static std::shared_ptr<AudioMixer> find(std::string_view name);

 private:
  struct Value {
    MixerParameter def;
    float value;
  };
  Value* value(std::string_view parameter);

  std::string name_;
  std::vector<Value> values_;
};

}  // namespace eng
