#pragma once
// On each bullet-mark template: the mark stays 2 x markDuration seconds after
// it is placed, then its holder goes back under the object pool.
//
// The holder is the pooled copy (the template's root), which the weapon
// effects attach to the object hit; parentObj names it (the mark's own
// object when unset).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class FadeOutDecals : public eng::Behaviour {
 public:
  /// Game time the mark's stay is counted from: placement + markDuration.
  float startTime = 0.0f;
  int markDuration = 10;
  eng::Vec4 tempColor{1, 1, 1, 1};
  eng::Handle<eng::GameObject> parentObj;
  eng::Handle<eng::Transform> parentObjTransform;
  eng::Handle<eng::Transform> myTransform;

  void awake() override;
  void update() override;

  /// The mark was just placed.
  void InitializeDecal();
  /// Back under the pool, switched off.
  void ReturnToPool();
  /// Every bullet mark stuck on `obj` or below it goes back to the pool (an
  /// object about to go away must not take pooled copies with it).
  static void ReturnStuckDecals(eng::GameObject& obj);

 private:
  eng::GameObject* holder() const;
  bool placed_ = false;
};
