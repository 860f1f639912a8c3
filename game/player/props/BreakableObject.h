#pragma once
// A prop that breaks after its hit points (crates, bottles, sniper-mode
// security cameras). On layer 1 the weapon routes hits to it directly; on
// layer 0 it is one of the props' receivers.
//
// Breaking: the break particles burst, the object's sound plays, its mesh
// and box collider switch off and its first child hides. In the sniper mode
// it counts as a kill of the active objective and switches off; elsewhere it
// is destroyed once the particles have died out (bullet marks and arrows
// stuck in it are given back first).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace eng

class BreakableObject : public eng::Behaviour {
 public:
  float hitPoints = 100.0f;
  /// Found on the object (or below it) when unset.
  eng::Handle<eng::ParticleSystem> breakParticles;
  bool broken = false;
  eng::Handle<eng::Transform> myTransform;
  /// Switched on at every hit (a hidden enemy or a particle effect).
  eng::Handle<eng::GameObject> postDamageEnemyOrParticle;

  void awake() override;
  void ApplyDamage(float damage);

 private:
  eng::Routine DestroyWhenParticlesEnd();
};
