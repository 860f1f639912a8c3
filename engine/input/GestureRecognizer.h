#pragma once
// The touch-gesture kit's recogniser: it follows the fingers that landed in
// its area and moves through its states as they move:
//   Possible -> Began -> Executing (each change) -> Ended, or -> Failed.
// A discrete gesture (a tap) goes from Possible straight to Ended. After
// Ended or Failed the recogniser is Possible again on the next frame; after
// Failed it waits until its fingers have lifted before it tries again.
// `stateUpdated` is called on every state change and on every Executing
// update. The dispatcher feeds it the frame's touches.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/DeviceInput.h"
#include "engine/input/TouchControls.h"

namespace eng {

enum class GestureState { Possible, Began, Executing, Ended, Failed };
std::string_view toString(GestureState state);

class GestureRecognizer {
 public:
  GestureRecognizer() = default;
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;
  virtual ~GestureRecognizer();

  GestureState state() const { return state_; }
  /// Centre of the followed fingers (screen units); the last centre once
  /// they have lifted.
  Vec2 focus() const { return focus_; }
  /// Movement of the focus since the previous update of this gesture.
  Vec2 delta() const { return delta_; }
  /// Fingers followed now (down, not lifted).
  int touchCount() const { return static_cast<int>(current_.size()); }
  /// The fingers followed now, by id.
  const std::vector<Touch>& currentTouches() const { return current_; }
  /// Fingers joined this frame.
  bool touchesJustAdded() const { return added_ > 0; }

  std::function<void(GestureRecognizer&)> stateUpdated;
  bool enabled = true;
  /// Fingers count only when they land inside this area; none: anywhere.
  std::optional<TouchArea> area;

  /// Forgets its fingers and returns to Possible without a callback.
  void reset();
  /// Lets this gesture and `other` run at the same time (both ways). By
  /// default a gesture that begins fails the others that are running.
  void allowSimultaneous(GestureRecognizer& other);
  bool allowedWith(const GestureRecognizer& other) const;
  /// Ends a running gesture as failed (the dispatcher, for a rival).
  void fail();

  /// One frame: the frame's touches and real time in seconds.
  void process(const std::vector<Touch>& touches, double now);

 protected:
  /// The subclass's rules, after the followed fingers were updated.
  virtual void evaluate(double now) = 0;
  /// Gesture-specific working state back to rest.
  virtual void clear() {}
  void setState(GestureState state);
  bool running() const { return state_ == GestureState::Began || state_ == GestureState::Executing; }
  /// Fingers that lifted this frame.
  const std::vector<Touch>& lifted() const { return lifted_; }
  void setDelta(Vec2 d) { delta_ = d; }

 private:
  GestureState state_ = GestureState::Possible;
  std::vector<int> ids_;  ///< followed fingers
  std::vector<Touch> current_;
  std::vector<Touch> lifted_;
  int added_ = 0;
  bool waitForLift_ = false;
  Vec2 focus_{0, 0};
  Vec2 delta_{0, 0};
  std::vector<GestureRecognizer*> simultaneous_;
};

}  // namespace eng
