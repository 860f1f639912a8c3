/*
 * Turns the focus of the touches into deltas: evaluate() waits for a settled origin, measures the
 * threshold from it, and once running reports the difference between successive focus points.
 */
#include "engine/input/PanGesture.h"

#include <glm/geometric.hpp>

namespace eng {

void PanGesture::evaluate(double) {
  const int n = touchCount();
  const bool countFits = n >= minimumTouches && n <= maximumTouches;
  const bool fingersChanged = touchesJustAdded() || !lifted().empty();

  if (!running()) {
    if (!countFits) {
      settled_ = false;
      return;
    }
    if (!settled_ || fingersChanged) {
      settled_ = true;
      start_ = focus();
      return;
    }
    if (glm::distance(focus(), start_) < thresholdUnits) return;
    // The first delta covers the whole way from the origin: with a threshold of 10, a focus 12
    // units away begins with 12, not 2.
    setDelta(focus() - start_);
    previous_ = focus();
    setState(GestureState::Began);
    return;
  }

  if (!countFits) {
    setDelta({0, 0});
    settled_ = false;
    setState(GestureState::Ended);
    return;
  }
  if (fingersChanged) {
    // The focus jumps when a finger joins or leaves: take it as the new origin.
    previous_ = focus();
    setDelta({0, 0});
    if (touchesJustAdded()) setState(GestureState::Executing);
    return;
  }
  if (focus() == previous_) return;
  setDelta(focus() - previous_);
  previous_ = focus();
  setState(GestureState::Executing);
}

}  // namespace eng
