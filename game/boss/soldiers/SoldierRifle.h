#pragma once
// A wave soldier's rifle: while the soldier raises Onfire it fires one shot
// every fireDelay seconds of game time, each hitting the player with the
// odds of `accuracy` for `damage` through the boss organiser's damage
// entry, with boss-mode sound 2 at the soldier. No shot leaves while the
// boss level is paused or over, or while an advert shows.

#include "game/boss/soldiers/SoldierGun.h"

class AiControllor;

class SoldierRifle : public SoldierGun {
 public:
  /// Hurt dealt by one shot that hits.
  float damage = 2.0f;
  /// Odds that a shot hits, 0 to 1.
  float accuracy = 0.5f;

  void start() override;
  void onDestroy() override;

  /// One Onfire of the soldier: fires when the delay has run.
  void onFire(AiControllor& soldier);

 private:
  eng::Handle<AiControllor> soldier_;
  int subscription_ = 0;
  double nextShot_ = 0;
};
