#pragma once
// A HUD object that is a control of the touch-controls kit. It defines the
// control from its own position (on a canvas, the screen point at the centre
// of its rectangle; elsewhere its local x, y) and scale when it wakes, and
// the control is enabled exactly while this component is active and enabled.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

class TouchButton : public Behaviour {
 public:
  /// The control's name in the kit ("Fire", "Sprint"); empty: the object's name.
  std::string action;
  /// Size of the touch area at scale 1 (screen units).
  Vec2 size{100, 100};

  const std::string& controlName() const;
  /// Takes the object's current position and scale as the control's layout
  /// and moves the touch area there.
  void reinitialise();
  /// Lets go of the button if it is held (from the next frame).
  void reset();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
