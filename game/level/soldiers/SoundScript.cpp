/*
 * Plays voice lines through PlayAClip, which checks the switch, the audio source and the odds
 * before it picks a clip.
 */
#include "game/level/soldiers/SoundScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace Marlowen {

SoundScript::SoundScript() {
  method("OnAIDeath", [this] { PlayDeathAudio(); });
}

void SoundScript::PlayAClip(const std::vector<SoundClip>& clips, float odds) {
  if (!audioEnabled) return;
  eng::AudioSource* source = getComponent<eng::AudioSource>();
  // A busy source drops the request; nothing is queued for later.
  if (!source || source->isPlaying()) return;
  // Odds of 0 never pass. An empty list also stops here, before a total is drawn from.
  if (eng::Random::value() >= odds || clips.empty()) return;
  int total = 0;
  for (const SoundClip& c : clips) total += c.oddsToPlay;
  int draw = eng::Random::range(0, total);
  for (const SoundClip& c : clips) {
    draw -= c.oddsToPlay;
    if (draw <= 0) {
      if (source->enabled()) source->playOneShot(c.audioClip);
      return;
    }
  }
}

}  // namespace Marlowen
