#pragma once
// The enemy ship and its boat soldiers. The ship sails its path; at its
// landing waypoint (`boatstop`) its soldiers leave one after the other,
// 0.5 s of game time apart, the first 0.5 s after it stops. A hit takes 10
// off its health; the hit that leaves it at 0 or below sinks it (its model
// hidden). It reports no kills: its soldiers report their own.
//
// `BoatEnemies` hides the soldiers of a boat that leaves the field and
// starts the scene's waitAndDestroy, which removes the boat.
//
// Named methods of ShipTimeDelay: "boatstop"; the routine "Boatonpoint".

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/boss/enemies/DamageManager.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class AiControllor;
class AnimationManager;

class ShipTimeDelay : public VelmontShooting::DamageManager {
 public:
  bool isDied = false;
  /// The ship's model, hidden when it sinks.
  eng::Handle<eng::GameObject> Ship;
  float bulletSpeed = 30.0f;
  bool enemyInBoat = true;
  std::vector<eng::Handle<AnimationManager>> animationManager;
  /// The boat soldiers, in the order they leave.
  std::vector<eng::Handle<AiControllor>> Enemies;
  eng::Handle<eng::Transform> targetP;

  ShipTimeDelay();

  void boatstop();
  eng::Routine Boatonpoint();
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};

class BoatEnemies : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> Enemies;
  void start() override;
};
