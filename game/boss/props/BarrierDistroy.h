#pragma once
// The destructible barrier: a hit takes 4 off its health, and the hit that
// leaves it at 0 or below breaks it: the intact barrier is removed and its
// broken pieces lie at BarrierSpawn for 3 s. It reports no kills.

#include <string>

#include "engine/core/Object.h"
#include "game/boss/enemies/DamageManager.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class BarrierDistroy : public VelmontShooting::DamageManager {
 public:
  bool isDied = false;
  eng::Handle<eng::GameObject> Barrier;
  /// The template of the broken pieces.
  std::string brokenBarrierPrefab;
  eng::Handle<eng::Transform> BarrierSpawn;

  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
  void BrokenPiecesBarrier();
};
