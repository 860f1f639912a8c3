#pragma once
// A small seeded random source of the effects. Particles, shakes and coin
// bursts draw from their own streams so that a cosmetic effect never shifts
// the game's random sequence.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

class EffectRandom {
 public:
  explicit EffectRandom(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed) { state_ = seed ? seed : 0x9E3779B97F4A7C15ull; }

  /// Float in [0, 1).
  float value() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
  float range(float lo, float hi) { return lo + (hi - lo) * value(); }
  /// A direction within `coneDeg` degrees (half angle) of +z.
  Vec3 inCone(float coneDeg) {
    const float cosMax = std::cos(math::clamp(coneDeg, 0.0f, 180.0f) * math::kDeg2Rad);
    const float z = range(cosMax, 1.0f);
    const float phi = range(0.0f, 2.0f * math::kPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
  }
  Vec2 insideUnitCircle() {
    const float phi = range(0.0f, 2.0f * math::kPi);
    const float r = std::sqrt(value());
    return {r * std::cos(phi), r * std::sin(phi)};
  }

 private:
  // splitmix64: small, fast and well mixed for any seed.
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t state_;
};

}  // namespace eng
