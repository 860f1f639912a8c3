/*
 * Builds a tree of volume groups and a table of exposed dB parameters, and works out a group's
 * linear gain from them on demand. The constructor fixes the tree and binds parameters to groups
 * by name; setFloat() and clearFloat() then change just the table. Since levelDb() looks the
 * values up afresh, a change shows at the next gain() call.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

// ---------------------------------------------------------------------------
// groups

float AudioMixerGroup::levelDb() const {
  float dB = 0.0f;
  // Decibels add where gains multiply: a group at -6 under a Master at -4 comes to -10 dB. A bound
  // parameter replaces its group's own volume instead of adding to it.
  for (const AudioMixerGroup* g = this; g; g = g->parent_) {
    const AudioMixer::Value* v = g->parameter_.empty() ? nullptr : mixer_.value(g->parameter_);
    dB += v ? v->value : g->volume_;
  }
  return dB;
}

float AudioMixerGroup::gain() const {
  const float dB = levelDb();
  // Infinite and NaN levels are silent too, even positive infinity. Above the floor, 20 dB gives a
  // gain of 10.
  if (!std::isfinite(dB) || dB <= AudioMixer::kSilentDb) return 0.0f;
  return std::pow(10.0f, dB / 20.0f);
}

// ---------------------------------------------------------------------------
// mixer

AudioMixer::AudioMixer(std::string name, std::vector<MixerParameter> exposed, std::vector<MixerGroupDef> groups)
    : name_(std::move(name)) {
  // Master comes first so that later groups can name it as parent; a definition called "Master"
  // just sets its volume.
  groups_.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", nullptr, 0.0f));
  for (MixerGroupDef& g : groups) {
    if (g.name == "Master") {
      groups_.front()->volume_ = g.volume;
      continue;
    }
    if (findGroup(g.name)) {
      Log::error(fmt::format("Audio mixer '{}': group '{}' is defined twice", name_, g.name));
      continue;
    }
    // Finds just the groups built so far, so a parent must be listed before its children. That
    // keeps the parent chain free of cycles; children of a skipped group are skipped as well.
    AudioMixerGroup* parent = findGroup(g.parent);
    if (!parent) {
      Log::error(fmt::format("Audio mixer '{}': group '{}' has no parent group '{}'", name_, g.name, g.parent));
      continue;
    }
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(g.name), parent, g.volume));
  }
  for (MixerParameter& p : exposed) {
    if (value(p.name)) {
      Log::error(fmt::format("Audio mixer '{}': parameter '{}' is exposed twice", name_, p.name));
      continue;
    }
    if (!p.group.empty()) {
      AudioMixerGroup* g = findGroup(p.group);
      if (!g) {
        Log::error(fmt::format("Audio mixer '{}': parameter '{}' names no group '{}'", name_, p.name, p.group));
        // The parameter is still added and can be set and read, but drives no group's volume.
        p.group.clear();
      } else if (!g->parameter_.empty()) {
        Log::error(fmt::format("Audio mixer '{}': group '{}' already has its volume exposed as '{}'", name_, p.group,
                               g->parameter_));
        p.group.clear();
      } else {
        g->parameter_ = p.name;
      }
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

const AudioMixer::Value* AudioMixer::value(std::string_view parameter) const {
  return const_cast<AudioMixer*>(this)->value(parameter);
}

AudioMixerGroup* AudioMixer::findGroup(std::string_view name) const {
  for (const auto& g : groups_)
    if (g->name() == name) return g.get();
  return nullptr;
}

bool AudioMixer::hasParameter(std::string_view parameter) const { return value(parameter) != nullptr; }

bool AudioMixer::setFloat(std::string_view parameter, float dB) {
  Value* v = value(parameter);
  if (!v) {
    Log::warning(fmt::format("Audio mixer '{}': exposed name does not exist: {}", name_, parameter));
    return false;
  }
  // Setting the value it already has leaves no trace line.
  if (v->value != dB) Trace::emit("audio", fmt::format("mixer {} {} {:.2f} dB", name_, parameter, dB));
  v->value = dB;
  return true;
}

std::optional<float> AudioMixer::getFloat(std::string_view parameter) const {
  const Value* v = value(parameter);
  if (!v) return std::nullopt;
  return v->value;
}

// Goes through setFloat() so that the reset is traced; an unknown name returns false without a
// warning.
bool AudioMixer::clearFloat(std::string_view parameter) {
  Value* v = value(parameter);
  if (!v) return false;
  return setFloat(parameter, v->def.defaultValue);
}

// The mixer must itself be held by a shared_ptr for the returned pointer to share ownership.
std::shared_ptr<AudioMixerGroup> AudioMixer::group(std::string_view name) {
  AudioMixerGroup* g = findGroup(name);
  if (!g) {
    Log::warning(fmt::format("Audio mixer '{}' has no group '{}'", name_, name));
    return nullptr;
  }
  // Shares the mixer's ownership: a routed source keeps its mixer alive.
  return std::shared_ptr<AudioMixerGroup>(weak_from_this().lock(), g);
}

std::shared_ptr<AudioMixer> AudioMixer::find(std::string_view name) {
  return World::current().system<AudioSystem>().mixer(name);
}

}  // namespace eng
