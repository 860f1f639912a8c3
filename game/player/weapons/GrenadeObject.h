#pragma once
// A thrown grenade, on a pooled object that also carries an ExplosiveObject:
// once its fuse has burnt it deals its own explosive more than its hit
// points, which starts the blast (damage by distance, pushes, and the
// clean-up that hands the copy back to the pool).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class ExplosiveObject;
class WeaponBehavior;

class GrenadeObject : public eng::Behaviour {
 public:
  /// Fuse of this throw, set by the weapon: fuseTime x (1 - pull) + 0.2.
  float fuseTimeAmt = 2.2f;
  /// Game time the object was switched on.
  float startTime = 0.0f;
  eng::Handle<ExplosiveObject> ExplosiveObjectComponent;
  eng::Handle<WeaponBehavior> WeaponBehaviorComponent;

  void awake() override;
  void onEnable() override;
  void update() override;
};
