#pragma once
// One-shot positional sounds on the pooled sound objects of slot 0.

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace eng {
class AudioSource;
}

class PlayAudioAtPos {
 public:
  /// Plays `clip` once at `pos` from a pooled sound object (which switches
  /// itself off when the clip ends). `blend` is the spatial blend (0 2D,
  /// 1 3D), the distances in metres. Null when there is no pool or the pool
  /// has no sound object to give.
  static eng::AudioSource* PlayClipAt(const eng::AudioClip& clip, eng::Vec3 pos, float vol, float blend, float pitch,
                                      float minDist, float maxDist);
};
