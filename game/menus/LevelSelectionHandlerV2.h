#pragma once
// The level-selection screen. For now it holds only the hand-over to
// gameplay that start-up and core code read; the class grows with its screen.

#include "engine/core/Behaviour.h"

class LevelSelectionHandlerV2 : public eng::Behaviour {
 public:
  /// Game mode code: 1 classic, 2 team deathmatch, 3 sniper.
  static inline int modeSelected = 1;
  /// The 1-based level being played; 0 until one is chosen.
  static inline int levelSelected = 0;
  /// The sniper level actually played (levels 15 to 20 replay an earlier one).
  static inline int sniperModeLevelSelected = 0;
};
