#pragma once
// The spread of the four crosshair arms: out while the player moves, in
// when the player stands.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class RectTransform;
}

class CrossHairAnimator : public eng::Behaviour {
 public:
  eng::Handle<eng::RectTransform> left, right, up, down;

  /// Opens the arms to 55 units from the centre over 0.2 s.
  void AnimateIN();
  /// Closes them to 33 units over 0.2 s.
  void AnimateOUT();

 private:
  void spreadTo(float distance);
};
