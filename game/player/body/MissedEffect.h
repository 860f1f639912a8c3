#pragma once
// The sound of an enemy bullet that misses the player, played once when the
// miss effect's object starts: on helicopter levels half of the misses ring
// on metal, the others are ordinary near-miss impacts.

#include "engine/core/Behaviour.h"

class MissedEffect : public eng::Behaviour {
 public:
  /// The level is a helicopter level (the sniper objectives set it).
  static inline bool isHeliMode = false;

  void start() override;
};
