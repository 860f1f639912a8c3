/*
 * Follows the distance between two touches and reports it as a ratio, first to the settled span
 * and then to the last reported one.
 */
#include "engine/input/ScaleGesture.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace eng {
namespace {
// Fingers closer than this (screen units) give no usable ratio.
constexpr float kMinimumSpan = 1.0f;
}

void ScaleGesture::evaluate(double) {
  multiplier_ = 1.0f;
  if (touchCount() != 2) {
    settled_ = false;
    if (running()) setState(GestureState::Ended);
    return;
  }
  const float span = glm::distance(currentTouches()[0].position, currentTouches()[1].position);
  // A start span below 1 is taken anew on each update, which keeps the division by start_ away
  // from zero.
  if (!settled_ || touchesJustAdded() || !lifted().empty() || start_ < kMinimumSpan) {
    settled_ = true;
    start_ = previous_ = span;
    return;
  }
  if (!running()) {
    if (std::abs(span / start_ - 1.0f) < thresholdScale) return;
    multiplier_ = span / start_;
    previous_ = span;
    setState(GestureState::Began);
    return;
  }
  if (span == previous_ || previous_ < kMinimumSpan) return;
  // Successive ratios multiply up: spans of 100, 110 and 121 give 1.1 and 1.1, together 1.21.
  multiplier_ = span / previous_;
  previous_ = span;
  setState(GestureState::Executing);
}

}  // namespace eng
