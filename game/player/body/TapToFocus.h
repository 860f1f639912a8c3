#pragma once
// A HUD button that turns the view to a target: the look is switched off,
// the look object turns toward the target for 1.5 s, and the look takes
// over from the new heading. TapToFocusLookAt does the turning.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Transform;
}

class TapToFocus : public eng::Behaviour {
 public:
  /// A focus turn runs.
  static inline bool settingFocus = false;
  /// The HUD button; moved under the gameplay panel when this starts.
  eng::Handle<eng::Transform> button;
  /// What the view turns to.
  eng::Handle<eng::Transform> target;

  TapToFocus();

  void start() override;
  /// Bound to the focus button; nothing while a focus turn runs.
  void focusObject();

 private:
  eng::Routine focusTurn();
  eng::RoutineHandle turn_;
};

class TapToFocusLookAt : public eng::Behaviour {
 public:
  eng::Quat targetRotation{1, 0, 0, 0};
  /// Degrees per second.
  float lookSpeed = 200.0f;

  void update() override;
};
