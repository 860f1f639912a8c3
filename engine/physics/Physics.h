#pragma once
// World queries and global physics settings, as game code calls them. They
// act on the PhysicsWorld of World::current() and see every collider where
// its transform is now.
//
// Distances are in metres; a direction need not be of unit length. Pointers
// in results are valid for the frame; keep handles beyond it.

#include <limits>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/physics/Layers.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;

/// Whether a query reports trigger colliders. UseGlobal follows
/// Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;  ///< along the ray (a cast: how far the shape travelled)
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;  ///< the body's transform, else the collider's
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

  // --- rays -------------------------------------------------------------
  static bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                      LayerMask mask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// The nearest hit.
  static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// The same along a ray (a camera's screen ray).
  static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider the ray passes, one hit each, nearest first.
  static std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                            LayerMask mask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// A ray from `start` to `end`: true when something lies between.
  static bool linecast(Vec3 start, Vec3 end, LayerMask mask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // --- swept shapes (colliders the shape overlaps where it starts are not
  // reported) ------------------------------------------------------------
  static bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                         float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// A capsule between the centres of its two end spheres, swept along `direction`.
  static bool capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit,
                          float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // --- overlaps ---------------------------------------------------------
  static std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> overlapCapsule(Vec3 point0, Vec3 point1, float radius, LayerMask mask = kAllLayers,
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool checkSphere(Vec3 center, float radius, LayerMask mask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// True when any collider overlaps the capsule (a stand-up check).
  static bool checkCapsule(Vec3 start, Vec3 end, float radius, LayerMask mask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // --- settings ---------------------------------------------------------
  static Vec3 gravity();
  /// Holds until changed or until the scene unloads (back to kDefaultGravity).
  static void setGravity(Vec3 g);
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool on);
  static void ignoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool getIgnoreLayerCollision(int layer1, int layer2);
  /// Ignoring lasts until either collider leaves the world.
  static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool getIgnoreCollision(const Collider& a, const Collider& b);
  /// Brings the physics world up to date with moved transforms now (queries
  /// and steps do this themselves).
  static void syncTransforms();
};

}  // namespace eng
