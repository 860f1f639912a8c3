#pragma once
// A soldier's voice lines: six occasions, each a chance and a weighted list
// of clips, played on the audio source of the soldier's own object when it
// is free. The message "OnAIDeath" plays a death line.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
}

namespace Marlowen {

/// One entry of a voice-line list; `oddsToPlay` is its integer weight.
struct SoundClip {
  eng::AudioClip audioClip;
  int oddsToPlay = 1;
};

class SoundScript : public eng::Behaviour {
 public:
  SoundScript();

  bool audioEnabled = true;
  /// Scene data; the lines play on the audio source of this object.
  eng::Handle<eng::AudioSource> audioSource;

  float oddsToPlayDamagedAudio = 0.5f;
  std::vector<SoundClip> damagedAudio;
  float oddsToPlayDeathAudio = 0.5f;
  std::vector<SoundClip> deathAudio;
  float oddsToPlaySpottedTargetAudio = 0.5f;
  std::vector<SoundClip> spottedTargetAudio;
  float oddsToPlaySuppressedAudio = 0.5f;
  std::vector<SoundClip> suppressedAudio;
  float oddsToPlayCoverAudio = 0.5f;
  std::vector<SoundClip> coverAudio;
  float oddsToPlayReloadAudio = 0.5f;
  std::vector<SoundClip> reloadAudio;

  void PlayDamagedAudio() { PlayAClip(damagedAudio, oddsToPlayDamagedAudio); }
  void PlayDeathAudio() { PlayAClip(deathAudio, oddsToPlayDeathAudio); }
  void PlaySpottedAudio() { PlayAClip(spottedTargetAudio, oddsToPlaySpottedTargetAudio); }
  void PlaySuppressedAudio() { PlayAClip(suppressedAudio, oddsToPlaySuppressedAudio); }
  void PlayCoverAudio() { PlayAClip(coverAudio, oddsToPlayCoverAudio); }
  void PlayReloadAudio() { PlayAClip(reloadAudio, oddsToPlayReloadAudio); }

  /// Plays one clip of `clips`, drawn by weight, with chance `odds`, when the
  /// object's audio source is free.
  void PlayAClip(const std::vector<SoundClip>& clips, float odds);
};

}  // namespace Marlowen
