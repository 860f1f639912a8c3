/*
 * Counts quick taps: a landing stores time and place, each update of a held finger checks both
 * limits, and a lift adds to the count or ends the gesture.
 */
#include "engine/input/TapGesture.h"

#include <glm/geometric.hpp>

namespace eng {

void TapGesture::evaluate(double now) {
  if (touchCount() > 1) {
    fail();
    return;
  }
  if (touchesJustAdded()) {
    const Vec2 at = currentTouches()[0].position;
    // Distance is taken from the first tap, so small offsets can't add up: with a limit of 25,
    // taps at x 0, 20 and 40 restart the count at the third.
    if (taps_ > 0 && (now - upTime_ > thresholdSeconds || glm::distance(at, firstAt_) > thresholdUnits)) taps_ = 0;
    if (taps_ == 0) firstAt_ = at;
    down_ = true;
    downTime_ = now;
    downAt_ = at;
    return;
  }
  if (down_ && touchCount() == 1) {
    const Touch& t = currentTouches()[0];
    if (now - downTime_ > thresholdSeconds || glm::distance(t.position, downAt_) > thresholdUnits) fail();
    return;
  }
  if (down_ && !lifted().empty()) {
    down_ = false;
    const Touch& t = lifted().back();
    if (now - downTime_ > thresholdSeconds || glm::distance(t.position, downAt_) > thresholdUnits) {
      taps_ = 0;
      setState(GestureState::Failed);
      return;
    }
    upTime_ = now;
    if (++taps_ < numberOfTapsRequired) return;
    taps_ = 0;
    setState(GestureState::Ended);
    return;
  }
  if (taps_ > 0 && now - upTime_ > thresholdSeconds) taps_ = 0;
}

}  // namespace eng
