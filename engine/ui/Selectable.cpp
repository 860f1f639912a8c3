/*
 * Decides whether a tap reaches a control and whether the control then acts. reach covers
 * visibility and canvas groups, isInteractable covers permission, and clickStatus combines the two
 * without side effects. click runs the whole tap by itself, while a real pointer arrives in two
 * calls, onPointerDown and later onPointerClick, both ending in the same pressed hook.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace eng {

const char* toString(ClickStatus status) {
  switch (status) {
    case ClickStatus::Clicked: return "clicked";
    case ClickStatus::NotFound: return "not found";
    case ClickStatus::NotInteractable: return "not interactable";
    case ClickStatus::Inactive: return "inactive";
  }
  return "?";
}

bool Selectable::isInteractable() const { return interactable && CanvasGroup::allowsInteraction(gameObject()); }

void Selectable::onPointerDown() {
  if (isInteractable()) select();
}

void Selectable::onPointerClick(const PointerEvent&) {
  // Checked again at release, because the control may have been disabled or locked since the
  // press.
  if (isActiveAndEnabled() && isInteractable()) pressed();
}

ClickStatus Selectable::reach() const {
  if (!isActiveAndEnabled() || gameObject().isDestroying() || !Canvas::showsObject(gameObject()))
    return ClickStatus::Inactive;
  // A group that lets taps through: the tap lands on whatever is behind.
  if (!CanvasGroup::blocksTaps(gameObject())) return ClickStatus::NotInteractable;
  return ClickStatus::Clicked;
}

ClickStatus Selectable::clickStatus() const {
  const ClickStatus reached = reach();
  if (reached != ClickStatus::Clicked) return reached;
  return isInteractable() ? ClickStatus::Clicked : ClickStatus::NotInteractable;
}

// A control that is reached but not interactable still gets onPointerDown, so an override of it
// runs even when the result is NotInteractable.
ClickStatus Selectable::click() {
  const ClickStatus reached = reach();
  if (reached != ClickStatus::Clicked) return reached;
  onPointerDown();
  // The press may have changed things (a handler that locks the button).
  if (!isActiveAndEnabled() || !isInteractable()) return ClickStatus::NotInteractable;
  pressed();
  return ClickStatus::Clicked;
}

void Selectable::select() { world().system<UiSystem>().setSelected(&gameObject()); }

bool Selectable::isSelected() const {
  const UiSystem* ui = world().findSystem<UiSystem>();
  // A world without a UI system has no selection, so the answer is false.
  return ui && ui->selected() == &gameObject();
}

}  // namespace eng
