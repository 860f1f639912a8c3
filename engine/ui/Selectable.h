#pragma once
// The base of every control a player can tap: buttons, toggles, sliders,
// scroll bars and input fields.
//
// A tap (`click`) reaches a control only when the player can see it (active,
// enabled, under enabled canvases) and no canvas group above lets taps pass
// through. The press then selects it, and the click acts only when the
// control is interactable, its own flag and every enclosing canvas group
// allowing it. Both checks are virtual, so a subclass can make a button that
// clicks whatever its interactable flag says and never takes the selection.
//
// A real pointer reaches it through the UI system: the press selects it
// (onPointerDown) and a release over it, without a drag, clicks it.

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

enum class ClickStatus { Clicked, NotFound, NotInteractable, Inactive };

/// "clicked", "not found", "not interactable", "inactive".
const char* toString(ClickStatus status);

class Selectable : public Behaviour, public PointerPressHandler, public PointerClickHandler {
 public:
  bool interactable = true;

  /// Its own flag and every enclosing canvas group allow interaction.
  virtual bool isInteractable() const;
  /// The pointer went down on it: selects it when interactable.
  virtual void onPointerDown();

  void onPointerPress(const PointerEvent&) override { onPointerDown(); }
  /// Acts when it is interactable (the pointer has already reached it).
  void onPointerClick(const PointerEvent&) override;

  /// A player's tap: press, then click.
  ClickStatus click();
  /// What a tap would do now, without doing it.
  ClickStatus clickStatus() const;

  /// Makes it the selected object of its world.
  void select();
  bool isSelected() const;

 protected:
  /// What a click does (a button's onClick, a toggle's flip).
  virtual void pressed() {}
  /// Whether a tap reaches it at all (Clicked when it does).
  ClickStatus reach() const;
};

}  // namespace eng
