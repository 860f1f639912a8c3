/*
 * Both methods compare with state the caller keeps, and update it before touching the controls, so
 * repeated calls send nothing.
 */
#include "game/core/PilotHands.h"

#include <cmath>

#include "engine/input/TouchControls.h"

namespace autoplay {

void PilotHands::setAxis(eng::TouchControls& touch, const char* name, float value, float& last) const {
  // With 20 steps, 0.37 becomes 7 / 20 = 0.35.
  const float v = std::round(value * steps_) / steps_;
  if (v == last) return;
  last = v;
  touch.setAxis(name, v);
}

void PilotHands::hold(eng::TouchControls& touch, const char* name, bool on, bool& held) {
  if (on == held) return;
  held = on;
  if (on)
    touch.press(name);
  else
    touch.release(name);
}

}  // namespace autoplay
