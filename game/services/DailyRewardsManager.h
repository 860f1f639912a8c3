#pragma once
// The daily-rewards calendar. For now it holds only the flag gameplay sets;
// the class grows with the calendar.

#include "engine/core/Behaviour.h"

class DailyRewardsManager : public eng::Behaviour {
 public:
  /// The menu shows its daily-reward panel once when it starts while this is
  /// set, and clears it; gameplay sets it on its way back to the menu.
  static inline bool shouldShowDailyReward = true;
};
