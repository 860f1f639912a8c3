#pragma once
// Moves the world back to the origin when the player strays far from it, so
// positions keep their precision on long levels.

#include "engine/core/Behaviour.h"

class WorldRecenter : public eng::Behaviour {
 public:
  /// Horizontal distance from the origin (metres) that triggers a recentre.
  float threshold = 700.0f;
  /// Game time of the last recentre.
  float worldRecenterTime = -10.0f;
  /// Objects on this layer stay where they are.
  int keepLayer = 14;

  void lateUpdate() override;
};
