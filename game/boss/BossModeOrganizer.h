#pragma once
// The organiser of a boss level. For now it holds only the statics the rest
// of the game reads; the class grows with the boss mode.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class BossModeOrganizer : public eng::Behaviour {
 public:
  /// The organiser of the running boss level; empty in every other level,
  /// so its presence marks a boss level.
  static inline eng::Handle<BossModeOrganizer> instance;
  /// Boss-mode pause: soldiers, guns and launchers freeze.
  static inline bool bossModePaused = false;
  /// The level is over: boss-mode soldiers stop acting.
  static inline bool bossModeStopped = false;
};
