#pragma once
// The object pool of a gameplay template: every effect object a shot needs
// (one-shot sound objects, projectiles, shells, impact particles, bullet
// marks) is made at start and handed out in turn, so nothing is created per
// shot. The slot number is the index in objRegistry; slot 0 holds the
// one-shot sound objects (PlayAudioAtPos), so projectile slots count from 1.
//
// A slot gives its copies round robin: the oldest copy is reused whether or
// not it is still in use. A copy that no longer exists (destroyed with an
// object it was stuck to) is not replaced: asking for it gives nothing, and
// every caller copes with that.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Collider;
class GameObject;
class Transform;
}  // namespace eng

/// One pool slot.
struct MultiDimensionalPool {
  /// Name of the template each copy is built from (a world template).
  std::string templateName;
  /// Copies made at start.
  int poolSize = 0;
  /// Index of the next copy to hand out.
  int nextActive = 0;
  /// Copies never collide with the player.
  bool ignorePlayerCollision = false;
  std::vector<eng::Handle<eng::GameObject>> pooledObjs;
};

class BrelObjectPool : public eng::Behaviour {
 public:
  static inline eng::Handle<BrelObjectPool> instance;

  /// The player's collider, found at start.
  eng::Handle<eng::Collider> FPSWalkerCapsule;
  /// Parent of every idle copy (this object).
  eng::Handle<eng::Transform> myTransform;
  /// The slots in authored order.
  std::vector<MultiDimensionalPool> objRegistry;

  void awake() override;
  void start() override;
  void onDestroy() override;

  /// The next copy of slot `objRegIndex`, switched on at the pose; null when
  /// the slot does not exist, is empty, or its next copy no longer exists.
  eng::GameObject* SpawnPooledObj(int objRegIndex, eng::Vec3 spawnPosition, eng::Quat spawnRotation);
  /// Takes a copy of that slot back: under the pool, switched off. An object
  /// that is not a copy of the slot is left alone (null is returned).
  eng::GameObject* RecyclePooledObj(int objRegIndex, eng::GameObject* obj);
  /// Hands a pooled projectile (an arrow) back to its slot of the running
  /// pool; false when `obj` is none or there is no pool.
  static bool RecycleProjectile(eng::GameObject& obj);
  /// Hands back every pooled projectile stuck in `target` or its children.
  static void RecycleProjectilesIn(eng::GameObject& target);

 private:
  void fill(MultiDimensionalPool& slot);
};
