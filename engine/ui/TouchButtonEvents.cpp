/*
 * Polls the touch controls once per update and turns a control's down and up states into events.
 */
#include "engine/ui/TouchButtonEvents.h"

#include "engine/core/GameObject.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"

namespace eng {

std::string TouchButtonEvents::controlName() const {
  if (!control.empty()) return control;
  if (const TouchButton* button = getComponent<TouchButton>()) return button->controlName();
  return name();
}

void TouchButtonEvents::update() {
  // The name is resolved anew on each update, so changing control takes effect at the next one.
  const TouchControls& kit = world().system<TouchControls>();
  const std::string name = controlName();
  if (kit.buttonDown(name)) onPress.invoke();
  if (kit.buttonUp(name)) onRelease.invoke();
}

}  // namespace eng
