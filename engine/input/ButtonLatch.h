#pragma once
// One held/pressed/released state as the game reads it during a frame.
//
// Scripted presses and releases queue up and are latched at the start of a
// frame, one change per frame, so a press and a release written before the
// same frame still show as a press on one frame and a release on the next:
// a button is "down" for exactly one frame and "up" for exactly one frame.

#include <deque>

namespace eng {

struct ButtonLatch {
  bool held = false;
  bool down = false;  ///< became held at this frame's start
  bool up = false;    ///< stopped being held at this frame's start

  /// Queues a scripted change; a request equal to the last one is dropped.
  void request(bool on) {
    if (on != lastRequested()) queued_.push_back(on);
  }
  /// Drops queued changes and the scripted hold (the next latch releases).
  void clearScripted() {
    queued_.clear();
    scripted_ = false;
  }
  /// Takes at most one queued change; `alsoHeld` is held from another
  /// source (a touch on the control, a simulated mouse button).
  void latch(bool alsoHeld = false) {
    if (!queued_.empty()) {
      scripted_ = queued_.front();
      queued_.pop_front();
    }
    const bool now = scripted_ || alsoHeld;
    down = now && !held;
    up = !now && held;
    held = now;
  }

 private:
  bool lastRequested() const { return queued_.empty() ? scripted_ : queued_.back(); }

  std::deque<bool> queued_;
  bool scripted_ = false;
};

}  // namespace eng
