#pragma once
// One day's prize of the daily-rewards calendar.

#include <string>

namespace Harrowby {

struct Reward {
  /// The prize's name; the game credits "Coins", "Health Kits", "Grenades",
  /// "SRS A2" and "AM Rifle".
  std::string unit;
  /// The amount (0 for a gun).
  int reward = 0;
  std::string sprite;
};

}  // namespace Harrowby
