/*
 * Stores the switch state, mirrors it onto the check graphic and notifies only on a change.
 */
#include "engine/ui/Toggle.h"

namespace eng {

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  if (Graphic* g = graphic.get()) g->setEnabled(on);
}

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  setIsOnWithoutNotify(on);
  onValueChanged.invoke(on);
}

}  // namespace eng
