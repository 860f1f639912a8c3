#pragma once
// A volume that hurts the player standing in it, `damage` every `delay`
// seconds, and the package characters' hit zones (layer 13) in it by
// `NpcDamage` every physics step.

#include "engine/core/Behaviour.h"
#include "game/player/body/PlayerRigLinks.h"

class DamageZone : public eng::Behaviour {
 public:
  float damage = 1.0f;
  float delay = 1.75f;  ///< seconds between two hurts
  /// Damage dealt to the package characters' hit zones in the volume.
  float NpcDamage = 0.0f;
  /// Game time from which the next hurt may come.
  float damageTime = 0.0f;

  void start() override;
  void onTriggerStay(eng::Collider& other) override;

 private:
  PlayerRigLinks rig_;
};
