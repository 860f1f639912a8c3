#pragma once
// The menu's onboarding steps. For now it holds only the flag gameplay
// writes; the class grows with the menu's onboarding.

#include "engine/core/Behaviour.h"

class CheckTutorial : public eng::Behaviour {
 public:
  /// Set when "Home" or "Next" is pressed on level 4.
  static inline bool comingFromNextBtn = false;
};
