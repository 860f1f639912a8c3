/*
 * Passes a press reported by Selectable on to the onClick listeners.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::pressed() { onClick.invoke(); }

}  // namespace eng
