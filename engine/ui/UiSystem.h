#pragma once
// The world's UI state outside any one control: the selected object (the
// control the player pressed last), and finding a control by object name for
// scripted taps (the scenario verb `click NAME`).

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button;

class UiSystem final : public System {
 public:
  explicit UiSystem(World&) {}

  /// The selected object; null when none or when it was destroyed.
  GameObject* selected() const { return selected_.get(); }
  void setSelected(GameObject* object) { selected_.reset(object); }

 private:
  Handle<GameObject> selected_;
};

namespace ui {

/// The button on an object of that name in the loaded scenes, preferring one
/// a tap would click, then one that is shown; null when none.
Button* findButton(World& world, std::string_view name);
/// The same over every tappable control (buttons first, then toggles).
Selectable* findClickable(World& world, std::string_view name);
/// Taps the control of that name as a player would.
ClickStatus clickByName(World& world, std::string_view name);

}  // namespace ui
}  // namespace eng
