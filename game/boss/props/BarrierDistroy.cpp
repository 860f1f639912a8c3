/*
 * Wears the barrier down hit by hit and swaps it for debris once. DamageReaction calls Death when
 * health runs out, and Death removes the intact model before BrokenPiecesBarrier spawns the
 * pieces. isDied closes both entry points, so later hits bring no second vibration or debris.
 */
#include "game/boss/props/BarrierDistroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/boss/enemies/TargetSteps.h"

namespace {
constexpr int kHitStep = 4;
constexpr int kVibrationMs = 40;
constexpr float kPiecesSeconds = 3.0f;
}  // namespace

void BarrierDistroy::DamageReaction() {
  if (isDied) return;
  eng::Log::info("Barrier Hit");
  eng::Log::info(gameObject().name);
  // From a health of 10 the hits leave 6, 2 and -2: the third breaks it, and Death then sets
  // health to 0.
  health -= kHitStep;
  // The hit that leaves it without health breaks it.
  if (health <= 0) Death();
}

void BarrierDistroy::Death() {
  if (isDied) return;
  isDied = true;
  target_steps::destroy(world(), Barrier);
  eng::Platform::vibrate(kVibrationMs);
  health = 0;
  BrokenPiecesBarrier();
}

void BarrierDistroy::BrokenPiecesBarrier() {
  const eng::Transform* at = BarrierSpawn.get();
  // Without a BarrierSpawn the pieces appear at this object's own place.
  if (!at) at = &transform();
  eng::GameObject* pieces = brokenBarrierPrefab.empty()
                                ? nullptr
                                : world().instantiate(brokenBarrierPrefab, at->position(), at->rotation());
  if (!pieces) {
    eng::Log::warning("barrier '" + gameObject().name + "' has no broken pieces to show");
    return;
  }
  pieces->setActive(true);
  world().destroy(pieces, kPiecesSeconds);
}
