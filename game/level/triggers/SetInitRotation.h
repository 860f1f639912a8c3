#pragma once
// On the wrecked model of a destroyed target: it turns to the heading the
// target had (stored in initY when the target was destroyed).

#include "engine/core/Behaviour.h"

class SetInitRotation : public eng::Behaviour {
 public:
  /// Heading, degrees about the vertical axis.
  static inline float initY = 0.0f;

  void onEnable() override;
  void start() override;
};
