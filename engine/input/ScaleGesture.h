#pragma once
// A pinch of exactly two fingers. It begins once their distance has changed
// by `thresholdScale` (a fraction) from where they settled; each update's
// scaleMultiplier() is the distance now over the distance at the previous
// update (1 when unchanged). It ends when a finger lifts.

#include "engine/input/GestureRecognizer.h"

namespace eng {

class ScaleGesture final : public GestureRecognizer {
 public:
  float thresholdScale = 0.05f;

  float scaleMultiplier() const { return multiplier_; }

 protected:
  void evaluate(double now) override;
  void clear() override {
    settled_ = false;
    multiplier_ = 1.0f;
  }

 private:
  bool settled_ = false;
  float start_ = 0;
  float previous_ = 0;
  float multiplier_ = 1.0f;
};

}  // namespace eng
