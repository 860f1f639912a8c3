#pragma once
// Respawn protection of a team-deathmatch participant: for a few seconds
// after it enters the match its hit boxes (a soldier) or its whole object
// (the player) sit on the layer "Ignore Raycast", which the shots' ray
// tests leave out, and a soldier's body materialises with the reverse
// dissolve. The protection does not count down while the pre-play
// countdown shows. It starts when the component starts and again at each
// respawn of the player; outside team deathmatch it does nothing.
//
// A new start stops a protection still running first (restoring its
// layers), so the remembered layer is always the participant's own.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

class MakeItInvincible : public eng::Behaviour {
 public:
  /// The player's materialising countdown: 5 when the player's protection
  /// starts, counted down to 0 in 0.05 s steps after the pre-play countdown.
  static inline float playerUndessolveTime = 6.5f;

  /// The object whose dissolve effects materialise a new soldier; may be unset.
  eng::Handle<eng::GameObject> TargetForDesolveEffect;
  bool isPlayer = false;
  /// Opponents are protected 1.5 s less.
  bool isEnemy = false;

  MakeItInvincible();
  void start() override;

  /// Starts the protection (in team deathmatch only).
  void startProtection();
  /// Plays the reverse dissolve on every dissolve effect under the target.
  void undesolve();
  /// The protection is on.
  bool protecting() const { return protecting_; }

  eng::Routine invincibleCoroutine();
  eng::Routine invincibleCoroutineForPlayer();
  eng::Routine invincibilityCountDownCoroutine();

 private:
  void setHitBoxLayers(int layer);
  void endProtection();
  /// Waits while the pre-play countdown shows.
  eng::Routine waitForCountDown();

  int rememberedLayer_ = 0;
  bool protecting_ = false;
};
