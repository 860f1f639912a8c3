#pragma once
// Scene bindings for a control of the touch-controls kit that is held rather
// than clicked (a fire button): `onPress` runs in the frame the control goes
// down and `onRelease` in the frame it comes up, each through the bound
// named methods. The control is the one of a TouchButton on the same object,
// or `control` when set.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class TouchButtonEvents : public Behaviour {
 public:
  /// The kit's control; empty: the TouchButton's on this object, else the
  /// object's name.
  std::string control;
  UiEvent<> onPress;
  UiEvent<> onRelease;

  void update() override;

 private:
  std::string controlName() const;
};

}  // namespace eng
