#pragma once
// The game's clocks, read through the current world.

#include "engine/core/World.h"

namespace eng {

struct Time {
  /// Game seconds since start (scaled by the time scale).
  static float time() { return static_cast<float>(World::current().time().time); }
  static double timeAsDouble() { return World::current().time().time; }
  /// Seconds of this frame in game time; the fixed step inside fixedUpdate.
  static float deltaTime() { return World::current().time().stepDelta(); }
  static float unscaledDeltaTime() { return World::current().time().unscaledDeltaTime; }
  static float unscaledTime() { return static_cast<float>(World::current().time().unscaledTime); }
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float fixedDeltaTime() { return World::current().time().fixedDeltaTime; }
  static void setFixedDeltaTime(float dt) { World::current().time().fixedDeltaTime = dt > 0.0001f ? dt : 0.0001f; }
  static float fixedTime() { return static_cast<float>(World::current().time().fixedTime); }
  static float timeScale() { return World::current().time().timeScale; }
  static void setTimeScale(float scale) { World::current().setTimeScale(scale); }
  static int64_t frameCount() { return World::current().time().frameCount; }
};

}  // namespace eng
