#pragma once
// The audio clock.

namespace eng {

struct AudioSettings {
  /// Seconds on the audio clock since start. It runs in real time: the time
  /// scale does not affect it, nor does pausing the listener.
  static double dspTime();
};

}  // namespace eng
