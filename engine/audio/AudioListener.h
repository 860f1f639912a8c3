#pragma once
// The ears of the scene (on the main camera). Pausing the listener holds
// every source that does not ignore it; the listener volume scales all
// sound. Both are process-wide, kept by the current world's audio system.

#include "engine/core/Behaviour.h"

namespace eng {

class AudioListener : public Behaviour {
 public:
  static void setPaused(bool paused);
  static bool isPaused();
  /// 0..1
  static void setVolume(float volume);
  static float volume();
};

}  // namespace eng
