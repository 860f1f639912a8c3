/*
 * One process-wide generator supplies the raw 64-bit numbers behind every draw. Float ranges scale
 * value(), and the shapes and rotations are built from float ranges. Each draw advances the shared
 * state, so adding or removing one shifts all later results until the next seed.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace eng {
namespace {

// xoshiro256** seeded through splitmix64: small, fast, and the same on every
// standard library (std:: distributions are not).
struct Generator {
  uint64_t s[4];

  explicit Generator(uint64_t seed) { reseed(seed); }

  void reseed(uint64_t seed) {
    // Spreads one seed over four words, so that even seed 0 does not leave the state all zero,
    // from which the generator could never move.
    for (uint64_t& word : s) {
      seed += 0x9E3779B97F4A7C15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = z ^ (z >> 31);
    }
  }

  static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  uint64_t next() {
    const uint64_t result = rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
  }
};

Generator& gen() {
  static Generator g(0x5eed);
  return g;
}

}  // namespace

void Random::seed(uint64_t seed) { gen().reseed(seed); }

int Random::range(int minInclusive, int maxExclusive) {
  // An empty range returns without drawing, so it leaves the sequence where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widening first keeps the subtraction from overflowing when the range spans most of int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(gen().next() % span));
}

float Random::value() {
  // 24 random bits over [0, 2^24 - 1] gives both ends inclusive.
  return static_cast<float>(gen().next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    const Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    // Points in the cube's corners are rejected to keep the density even, so the number of draws
    // varies.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Random::onUnitSphere() {
  for (;;) {
    const Vec3 p = insideUnitSphere();
    const float m = glm::length(p);
    // A point very near the centre has no dependable direction, so draw again.
    if (m > 1e-4f) return p / m;
  }
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    const Vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Quat Random::rotation() {
  return math::euler(range(0.0f, 360.0f), range(0.0f, 360.0f), range(0.0f, 360.0f));
}

}  // namespace eng
