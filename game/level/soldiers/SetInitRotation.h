#pragma once
// On the wrecked model that replaces a destroyed target: it turns to the
// heading the target had (left in initY by CustomDamage), keeping its own
// pitch and roll.

#include "engine/core/Behaviour.h"

class SetInitRotation : public eng::Behaviour {
 public:
  /// Degrees about the vertical axis; 0 at program start.
  static inline float initY = 0.0f;

  void onEnable() override;
  void start() override;
};
