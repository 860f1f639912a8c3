#pragma once
// The main menu's screen state machine. For now it holds only the statics
// that gameplay and the advert facade share with it; the class grows with
// its screen.

#include <string>

#include "engine/core/Behaviour.h"

class UIHandlerV2 : public eng::Behaviour {
 public:
  /// The screen the main menu opens on: "MAIN_MENU", "GUN_SELECTION",
  /// "LEVEL_SELECTION", "LEVEL_SELECTION_CLASSIC", "LEVEL_SELECTION_TDM",
  /// "PROFILE_SELECTION_SCREEN".
  static inline std::string _currentScreen = "MAIN_MENU";
  /// Reward kind of the rewarded video about to be shown: 0 nothing,
  /// 1 revive, 2 skip level, 3 resume without health, 5 double reward,
  /// 6 extra coins in the gun shop, 7 health kit, 8 grenades, 9 the selected
  /// gun, 10 spin-wheel video.
  static inline int rewardIndex = 0;
  /// Look-speed factor, unzoomed; 0 until the settings or the hub set it.
  static inline float sensitivityMultiplier = 0.0f;
  /// Look-speed factor while zoomed.
  static inline float sensitivityScopeMultiplier = 1.0f;
};
