/*
 * Follows the angle of the line through two touches and reports its change, against the settled
 * angle until the threshold is met and then against the last reported one.
 */
#include "engine/input/RotateGesture.h"

#include <cmath>

namespace eng {
namespace {

float lineAngle(const Touch& a, const Touch& b) {
  const Vec2 d = b.position - a.position;
  return glm::degrees(std::atan2(d.y, d.x));
}

}  // namespace

void RotateGesture::evaluate(double) {
  // Cleared on each call, so that the early returns below leave no old turn to be applied again.
  rotation_ = 0;
  if (touchCount() != 2) {
    settled_ = false;
    if (running()) setState(GestureState::Ended);
    return;
  }
  const float angle = lineAngle(currentTouches()[0], currentTouches()[1]);
  if (!settled_ || touchesJustAdded() || !lifted().empty()) {
    settled_ = true;
    start_ = previous_ = angle;
    return;
  }
  if (!running()) {
    const float turned = math::deltaAngle(start_, angle);
    if (std::abs(turned) < thresholdDegrees) return;
    rotation_ = turned;
    previous_ = angle;
    setState(GestureState::Began);
    return;
  }
  const float turned = math::deltaAngle(previous_, angle);
  if (turned == 0.0f) return;
  rotation_ = turned;
  previous_ = angle;
  setState(GestureState::Executing);
}

}  // namespace eng
