#pragma once
// The random pick the sound scripts share: an empty or clip-less list yields
// nothing instead of an out-of-range index.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

namespace soundpick {

/// A random entry of `clips` (seeded random), or null when the list is empty
/// or the drawn entry holds no clip.
inline const eng::AudioClip* randomClip(const std::vector<eng::AudioClip>& clips) {
  if (clips.empty()) return nullptr;
  const eng::AudioClip& clip = clips[static_cast<size_t>(eng::Random::range(0, static_cast<int>(clips.size())))];
  return clip ? &clip : nullptr;
}

}  // namespace soundpick
