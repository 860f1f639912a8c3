#pragma once
// What a wave soldier asks of the gun it carries: the gun hears the
// soldier's Onfire each frame of its firing phase and decides when a shot
// leaves; while postShootWait is set the soldier's own frame step holds.
// A gun that fires once from cover (a bazooka) takes shoot2 when the soldier
// reaches its cover point.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

class SoldierGun : public eng::Behaviour {
 public:
  /// Holds the soldier's frame step (a bazooka's wait after its shot).
  bool postShootWait = false;
  /// The muzzle flash, hidden when the soldier takes cover.
  eng::Handle<eng::GameObject> gunFlash;
  /// Fires once from cover instead of volleys.
  bool bazookaMan = false;
  /// The gun's pace in seconds (the enemy gun's burst counter), and the copy
  /// the soldier takes of it when it starts.
  float fireDelay = 0.5f;
  float fireDelayORG = 0.5f;

  /// The single shot from cover, `delay` seconds after the soldier arrives.
  virtual void shoot2(float /*delay*/) {}
};
