#pragma once
// The health of a first-person package character (AI), on its root (layer
// 13). Hits come from the player's weapon and arrows, explosions, mines,
// damage zones, other characters' guns and the character's own hit zones
// (LocationDamage).
//
// A character hurt below 0.65 of its health by an attacker (not a blast)
// turns on that attacker. A melee hit from behind (a backstab) that leaves
// it alive costs 32 x the damage. At 0 it dies: as a ragdoll when it has
// more than one ragdoll body and ragdollActive, otherwise replaced by its
// dead body (deadReplacement), dropping its weapon pickup (gunItem).

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"
#include "engine/ui/UiEvent.h"

namespace eng {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace eng

class AI;

class CharacterDamage : public eng::Behaviour {
 public:
  /// Invoked at death (scene bindings and listeners).
  eng::UiEvent<> onDie;
  eng::Handle<AI> AIComponent;
  float hitPoints = 100.0f;
  float initialHitPoints = 100.0f;
  /// Push given to the body at death.
  float attackForce = 2.75f;
  /// Template of the weapon pickup dropped at death; where it is held; the
  /// dropped copy; its rotation (Euler degrees).
  std::string gunItem;
  eng::Handle<eng::Transform> gunObj;
  eng::Handle<eng::GameObject> gunInst;
  eng::Vec3 gunItemRotation{0, 180, 180};
  /// Ragdoll parts; death turns the character into a ragdoll.
  std::vector<eng::Handle<eng::Rigidbody>> bodies;
  bool ragdollActive = false;
  bool ragdollState = false;
  /// Template of the body that replaces the character at death; the copy.
  std::string deadReplacement;
  eng::Handle<eng::GameObject> dead;
  eng::AudioClip dieSound;
  bool notParent = false;
  /// The body goes after bodyStayTime; the dropped gun after gunStayTime
  /// (negative: it stays).
  bool removeBody = true;
  float bodyStayTime = 15.0f;
  float gunStayTime = -1.0f;
  /// Bullet time at a kill by the player (a chance) and on a backstab.
  float sloMoDeathChance = 0.0f;
  bool sloMoBackstab = true;
  float sloMoDeathTime = 0.9f;
  float sloMoBackstabTime = 0.9f;
  /// The last attack, for the death push.
  eng::Vec3 attackerPos2{0};
  eng::Vec3 attackDir2{0};
  eng::Handle<eng::Transform> myTransform;
  bool explosionCheck = false;
  eng::LayerMask raymask = eng::LayerMask::layer(13);

  void awake() override;
  void start() override;

  /// One hit. `attacker` may be null; `hitBody` and `bodyForce` push a
  /// ragdoll part at death.
  void ApplyDamage(float damage, eng::Vec3 attackDir, eng::Vec3 attackerPos, eng::Transform* attacker,
                   bool isPlayer, bool isExplosion, eng::Rigidbody* hitBody, float bodyForce);

 private:
  void retaliate(eng::Transform* attacker, bool isPlayer, bool isExplosion);
  void Die(bool isPlayer, eng::Rigidbody* hitBody, float bodyForce);
  void ragdollDeath(eng::Rigidbody* hitBody, float bodyForce);
  void replacementDeath();
  void leaveRegistries();
};
