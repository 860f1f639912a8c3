#pragma once
// One or more quick taps of a single finger (numberOfTapsRequired 2 is a
// double tap). Each tap must lift within `thresholdSeconds` of landing,
// without moving more than `thresholdUnits`, and land within
// `thresholdSeconds` of the previous tap's lift and `thresholdUnits` of the
// first tap; then the gesture is Ended at the tap's position (focus()).
// A finger held too long or moved too far, or a second finger, fails it; a
// pause that is too long starts the count again.

#include "engine/input/GestureRecognizer.h"

namespace eng {

class TapGesture final : public GestureRecognizer {
 public:
  int numberOfTapsRequired = 1;
  float thresholdSeconds = 0.35f;
  float thresholdUnits = 25.0f;

  int tapCount() const { return taps_; }

 protected:
  void evaluate(double now) override;
  void clear() override {
    taps_ = 0;
    down_ = false;
  }

 private:
  int taps_ = 0;
  bool down_ = false;
  double downTime_ = 0;
  double upTime_ = 0;
  Vec2 downAt_{0, 0};
  Vec2 firstAt_{0, 0};
};

}  // namespace eng
