#pragma once
// A drag of one or more fingers. It begins once the focus has moved
// `thresholdUnits` from where the fingers settled, reports each movement as
// Executing (delta() is the focus movement), and ends when fewer than
// `minimumTouches` or more than `maximumTouches` fingers remain. A finger
// joining a running pan gives one Executing update with touchesJustAdded()
// and no movement, so the focus jump is not a drag.

#include "engine/input/GestureRecognizer.h"

namespace eng {

class PanGesture final : public GestureRecognizer {
 public:
  int minimumTouches = 1;
  int maximumTouches = 2;
  float thresholdUnits = 10.0f;

 protected:
  void evaluate(double now) override;
  void clear() override { settled_ = false; }

 private:
  bool settled_ = false;
  Vec2 start_{0, 0};
  Vec2 previous_{0, 0};
};

}  // namespace eng
