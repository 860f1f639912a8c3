/*
 * Plays boss sound effects by index, either on the source paired with the clip or on a temporary
 * object at a position. Awake publishes the instance, and start collects the sources in component
 * order.
 */
#include "game/boss/flow/AudioManagerBossMode.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

AudioManagerBossMode::AudioManagerBossMode() {
  method("PlaySFX", [this](const eng::Arg& a) { PlaySFX(eng::argInt(a)); });
}

void AudioManagerBossMode::awake() { _instance = this; }

void AudioManagerBossMode::start() {
  // Cleared first, so sources listed earlier cannot shift the pairing of index and source.
  audioSource.clear();
  for (eng::AudioSource* s : gameObject().getComponents<eng::AudioSource>()) audioSource.emplace_back(s);
}

void AudioManagerBossMode::PlaySFX(int index) {
  // Both lists must reach the index: with 5 clips and 4 sources, index 4 is refused.
  if (index < 0 || static_cast<size_t>(index) >= gameSFX.size() || static_cast<size_t>(index) >= audioSource.size()) {
    eng::Log::warning("boss sound " + std::to_string(index) + " has no clip or source");
    return;
  }
  if (eng::AudioSource* s = audioSource[static_cast<size_t>(index)].get()) s->playOneShot(gameSFX[static_cast<size_t>(index)]);
}

void AudioManagerBossMode::PlaySFX(int index, eng::Vec3 position) {
  if (index < 0 || static_cast<size_t>(index) >= gameSFX.size()) {
    eng::Log::warning("boss sound " + std::to_string(index) + " has no clip");
    return;
  }
  const eng::AudioClip& clip = gameSFX[static_cast<size_t>(index)];
  eng::GameObject& o = world().create("One shot audio");
  o.transform().setPosition(position);
  eng::AudioSource& s = o.addComponent<eng::AudioSource>();
  s.playOnAwake = false;
  s.spatialBlend = 1.0f;
  s.playOneShot(clip);
  // The temporary object lasts exactly as long as its clip.
  world().destroy(&o, clip.length());
}
