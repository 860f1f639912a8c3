#pragma once
// A pooled arrow: it flies under physics, looks ahead along its axis each
// frame, and sticks in the first thing it reaches (not the player), damaging
// it through the props' and characters' receivers. A stuck arrow becomes a
// pick-up (its AmmoPickup is enabled), follows what it stuck in through a
// holder object, falls loose when that goes away, and returns to the pool
// waitDuration seconds after it stuck.
//
// Damage: damage + damageAddAmt, where the weapon sets damageAddAmt to
// damageAdd x the pull fraction (50 for a quick release, 70 for a full pull
// with the defaults).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

namespace eng {
class BoxCollider;
class Collider;
class GameObject;
class MeshRenderer;
class Rigidbody;
}  // namespace eng

class AmmoPickup;
class FPSPlayer;

class ArrowObject : public eng::Behaviour {
 public:
  eng::Handle<eng::Rigidbody> myRigidbody;
  eng::Handle<eng::MeshRenderer> myMeshRenderer;
  eng::Handle<eng::BoxCollider> myBoxCol;
  bool hit = false;
  bool falling = false;
  float damage = 50.0f;
  /// Extra damage of a full pull; of this shot (set by the weapon).
  float damageAdd = 20.0f;
  float damageAddAmt = 0.0f;
  /// Push given to the body it sticks in.
  float force = 3.0f;
  eng::Handle<FPSPlayer> FPSPlayerComponent;
  eng::Handle<AmmoPickup> AmmoPickupComponent;
  float hitTime = 0.0f;
  float startTime = 0.0f;
  bool startState = false;
  /// Seconds a stuck arrow stays before it goes back to the pool.
  float waitDuration = 30.0f;
  /// Pool slot (set by the weapon).
  int objectPoolIndex = 0;
  eng::Handle<eng::Collider> hitCol;
  /// Holder made at the hit point so that the arrow follows what it stuck in.
  eng::Handle<eng::GameObject> emptyObject;
  eng::Vec3 scale{1, 1, 1};
  eng::Vec3 initialColSize{0};
  bool drawHelperGizmos = false;
  eng::RaycastHit arrowRayHit;
  /// Look-ahead length and layers of the hit test.
  float hitCheckDist = 0.4f;
  eng::LayerMask rayMask = eng::kDefaultRaycastLayers;
  /// Pull fraction of the shot (set by the weapon).
  float velFactor = 0.0f;
  /// Seconds after firing before the arrow is drawn (set by the weapon).
  float visibleDelay = 0.0f;

  void awake() override;
  void update() override;

  /// Readies a pooled arrow for flight (the weapon calls it right after
  /// spawning the arrow).
  void InitializeProjectile();
  /// Removes the holder.
  void DeleteEmptyObj();

  /// Arrows stuck in `obj` or below it come loose (unparented, falling, a
  /// pick-up): an object about to go away must not take them with it.
  static void LoosenStuckArrows(eng::GameObject& obj);

 private:
  void findComponents();
  void HitTarget(const eng::RaycastHit& target);
  void fall();
  void damageTarget(eng::GameObject& o);
};
