#pragma once
// The game's one seeded random source. Every run with the same seed draws
// the same numbers, so a scenario replays exactly.

#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

class Random {
 public:
  static void seed(uint64_t seed);
  /// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  static float range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  static float value();
  static Vec3 insideUnitSphere();
  static Vec3 onUnitSphere();
  static Vec2 insideUnitCircle();
  static Quat rotation();
};

}  // namespace eng
