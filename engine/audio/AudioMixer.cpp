#include "engine/audio/AudioMixer.h"

#include <fmt/format.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

AudioMixer::AudioMixer(std::string name, std::vector<MixerParameter> exposed) : name_(std::move(name)) {
  for (MixerParameter& p : exposed) {
    if (value(p.name)) {
      Log::error(fmt::format("Audio mixer '{}': parameter '{}' is exposed twice", name_, p.name));
      continue;
    }
    const float v = p.defaultValue;
    values_.push_back({std::move(p), v});
  }
}

AudioMixer::Value* AudioMixer::value(std::string_view parameter) {
  for (Value& v : values_)
    if (v.def.name == parameter) return &v;
  return nullptr;
}

bool AudioMixer::hasParameter(std::string_view parameter) const {
  return const_cast<AudioMixer*>(this)->value(parameter) != nullptr;
}

bool AudioMixer::setFloat(std::string_view parameter, float dB) {
  Value* v = value(parameter);
  if (!v) {
    Log::warning(fmt::format("Audio mixer '{}': exposed name does not exist: {}", name_, parameter));
    return false;
  }
  if (v->value != dB) Trace::emit("audio", fmt::format("mixer {} {} {:.2f} dB", name_, parameter, dB));
  v->value = dB;
  return true;
}

std::optional<float> AudioMixer::getFloat(std::string_view parameter) const {
  const Value* v = const_cast<AudioMixer*>(this)->value(parameter);
  if (!v) return std::nullopt;
  return v->value;
}

bool AudioMixer::clearFloat(std::string_view parameter) {
  Value* v = value(parameter);
  if (!v) return false;
  return setFloat(parameter, v->def.defaultValue);
}

std::shared_ptr<AudioMixer> AudioMixer::find(std::string_view name) {
  return World::current().system<AudioSystem>().mixer(name);
}

}  // namespace eng
