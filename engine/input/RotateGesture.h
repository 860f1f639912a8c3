#pragma once
// A twist of exactly two fingers. It begins once the line between them has
// turned `thresholdDegrees` from where they settled; each update's
// rotationDegrees() is the turn since the previous update (counter-clockwise
// positive). It ends when a finger lifts.

#include "engine/input/GestureRecognizer.h"

namespace eng {

class RotateGesture final : public GestureRecognizer {
 public:
  float thresholdDegrees = 2.0f;

  float rotationDegrees() const { return rotation_; }

 protected:
  void evaluate(double now) override;
  void clear() override {
    settled_ = false;
    rotation_ = 0;
  }

 private:
  bool settled_ = false;
  float start_ = 0;
  float previous_ = 0;
  float rotation_ = 0;
};

}  // namespace eng
