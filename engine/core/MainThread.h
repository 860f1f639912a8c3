#pragma once
// Work posted from any thread (kit completions) to run on the main thread at
// the start of the next frame.

#include <functional>

namespace eng {

class MainThread {
 public:
  /// Thread-safe.
  static void post(std::function<void()> work);
  /// Runs what was posted before the call; work posted meanwhile waits a frame.
  static void drain();
  static size_t pending();
  /// Drops what is queued without running it (a fresh program's queue).
  static void clear();
};

}  // namespace eng
