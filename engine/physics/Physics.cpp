/*
 * Answers ray, sweep and overlap queries against the current PhysicsWorld and passes physics
 * settings on to it. A query checks its numbers, syncs transforms so that Bullet tests up-to-date
 * positions, and runs a Bullet test with one of the callback structs below. Each callback filters
 * twice through Filter: first by broadphase proxy, then by the collider that was really hit. Rays
 * and sweeps turn Bullet's hit fraction back into a distance by multiplying it with the cast
 * length, while overlaps only collect colliders or answer yes or no.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayTest.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

// "As far as it goes" still needs an end point; this is far beyond any level
// and short enough for float precision along the ray.
constexpr float kFar = 10000.0f;
// Smallest radius a query shape gets, and also the length at or below which a capsule's axis is
// taken to have no direction.
constexpr float kMinRadius = 1e-4f;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Decides which colliders a query may report, from the layer mask and whether triggers count.
// mayAccept runs before the narrow test and acceptsHit after it; a callback needs both, because a
// body can carry colliders on different layers.
struct Filter {
  uint32_t mask;
  bool triggers;

  bool accepts(const Collider& c) const {
    // Layer 4 with mask 17: 17 >> 4 is 1, so the bit is set. The layer has to lie within 0 to 31
    // for the shift to be defined.
    return (mask >> c.gameObject().layer() & 1u) != 0 && (triggers || !c.isTrigger());
  }
  // A collider object is decided at once; a body's colliders one by one as
  // they are hit.
  bool mayAccept(const btBroadphaseProxy* proxy) const {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The user index says what the user pointer points to, so it must be checked before the cast.
    // Objects that are neither a collider nor a body are turned away.
    if (o->getUserIndex() == bt::kColliderObject) return accepts(*static_cast<const Collider*>(o->getUserPointer()));
    return o->getUserIndex() == bt::kBodyObject;
  }
  bool acceptsHit(const btCollisionObject* o, const Collider* c) const {
    // A collider object already passed accepts() in mayAccept, so only a body's collider is tested
    // here. A hit that maps to no collider is dropped.
    return c && (o->getUserIndex() == bt::kColliderObject || accepts(*c));
  }
};

// UseGlobal reads the world's flag at the time of the query. With any value other than Collide or
// UseGlobal, triggers are left out.
Filter filterFor(const PhysicsWorld& w, LayerMask mask, QueryTriggerInteraction q) {
  const bool triggers =
      q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
  return {mask.value, triggers};
}

// A ray or sweep: its unit direction and its length. False (after a log for
// bad numbers) when there is nothing to cast.
bool prepare(const char* what, Vec3 origin, Vec3 direction, float maxDistance, Vec3& dir, float& length) {
  // Only NaN is refused as a distance: infinity is a valid request and is cut to kFar below. On
  // this path dir and length stay unset, so callers must return at once on false.
  if (!finite(origin) || !finite(direction) || std::isnan(maxDistance)) {
    Log::warning(fmt::format("Physics.{}: origin ({}, {}, {}), direction ({}, {}, {}) or distance {} is not valid",
                             what, origin.x, origin.y, origin.z, direction.x, direction.y, direction.z, maxDistance));
    return false;
  }
  dir = math::normalized(direction);
  length = std::min(maxDistance, kFar);
  // A zero direction or a distance of zero or less is not an error: it returns false without a
  // log, and the query reports no hit.
  return dir != Vec3(0) && length > 0.0f;
}

// Changes the caller's radius in place: 0 becomes 1e-4 so that the shape never degenerates to a
// point. Negative, NaN and infinite radii are logged and refused.
bool validRadius(const char* what, float& radius) {
  if (std::isfinite(radius) && radius >= 0.0f) {
    radius = std::max(radius, kMinRadius);
    return true;
  }
  Log::warning(fmt::format("Physics.{}: radius {} is not valid", what, radius));
  return false;
}

// The transform is the body's when there is one, so a hit on a child collider of a compound body
// reports the body's transform, while hit.collider still names the exact part.
void fill(RaycastHit& hit, Collider* c, Vec3 point, Vec3 normal, float distance) {
  hit.collider = c;
  hit.point = point;
  hit.normal = math::normalized(normal);
  hit.distance = distance;
  hit.rigidbody = c->attachedRigidbody();
  hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &c->transform();
}

// Keeps the nearest accepted hit. The base class lowers m_closestHitFraction with each hit it
// records, and Bullet then skips what lies farther, so the last collider stored belongs to the
// nearest hit.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& from, const btVector3& to, Filter f) : ClosestRayResultCallback(from, to), filter(f) {
    m_flags = bt::kRayFlags;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.mayAccept(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = bt::colliderOf(r.m_collisionObject, r.m_localShapeInfo);
    // Returning the fraction unchanged lets the ray go on past a collider the filter refuses,
    // instead of being stopped by it.
    if (!filter.acceptsHit(r.m_collisionObject, c)) return m_closestHitFraction;
    collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  Filter filter;
  Collider* collider = nullptr;
};

// Collects a hit for each collider along the ray. m_closestHitFraction is never lowered here, so
// Bullet keeps reporting to the full length. The hits arrive in no useful order; raycastAll sorts
// them afterwards.
struct AllRay : btCollisionWorld::RayResultCallback {
  AllRay(const btVector3& f, const btVector3& t, float len, Filter flt, std::vector<RaycastHit>& out)
      : from(f), to(t), length(len), filter(flt), hits(out) {
    m_flags = bt::kRayFlags;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.mayAccept(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = bt::colliderOf(r.m_collisionObject, r.m_localShapeInfo);
    if (!filter.acceptsHit(r.m_collisionObject, c)) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    const float distance = r.m_hitFraction * length;
    // One hit per collider (a mesh is crossed at several triangles): the nearest.
    auto it = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == c; });
    // A mesh crossed at 12 and then at 7 has its entry overwritten with the hit at 7; met the
    // other way round, the hit at 12 is dropped here.
    if (it != hits.end() && it->distance <= distance) return m_closestHitFraction;
    // A local normal is turned by the object's rotation only, since its position has no bearing on
    // a direction.
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    btVector3 p;
    p.setInterpolate3(from, to, r.m_hitFraction);
    // insert may reallocate the vector, so its returned iterator replaces the old one before fill
    // writes through it.
    if (it == hits.end()) it = hits.insert(hits.end(), RaycastHit{});
    fill(*it, c, bt::toVec(p), bt::toVec(n), distance);
    return m_closestHitFraction;
  }
  btVector3 from, to;
  float length;
  Filter filter;
  std::vector<RaycastHit>& hits;
};

// Like ClosestRay, but for a moving shape, and with a test of which way the surface faces. The
// direction must be in world space, as the normal is turned into world space before the two are
// compared.
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
  ClosestSweep(const btVector3& from, const btVector3& to, Filter f, const btVector3& dir)
      : ClosestConvexResultCallback(from, to), filter(f), direction(dir) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.mayAccept(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* c = bt::colliderOf(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (!filter.acceptsHit(r.m_hitCollisionObject, c)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A surface the shape starts on and moves along (or away from) is not in its way.
    if (n.dot(direction) >= 0.0f) return m_closestHitFraction;
    // Stored only after both tests, so the collider always matches the hit the base class records
    // next. A refused surface leaves the fraction alone and cannot hide one farther on.
    collider = c;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  Filter filter;
  btVector3 direction;
  Collider* collider = nullptr;
};

// Gathers the colliders that touch the probe. With a null list it only notes whether there is one
// at all.
struct Overlap : btCollisionWorld::ContactResultCallback {
  Overlap(Filter f, std::vector<Collider*>* out) : filter(f), found(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // A yes-or-no query is settled by its first overlap, so later objects are refused before their
    // narrow test. With a list, the search has to go on.
    return !(any && !found) && filter.mayAccept(proxy);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // A positive distance is a gap: Bullet can report points for shapes that are close but apart.
    // Exactly touching, at 0, counts as overlap.
    if (cp.getDistance() > 0.0f) return 0;
    // Bullet may hand over the probe as either of the two objects, so its user index tells which
    // side is the other party and which child index belongs to it.
    const bool queryFirst = w0->getCollisionObject()->getUserIndex() == bt::kQueryObject;
    const btCollisionObjectWrapper* other = queryFirst ? w1 : w0;
    Collider* c = bt::colliderOf(other, queryFirst ? index1 : index0);
    if (!filter.acceptsHit(other->getCollisionObject(), c)) return 0;
    any = true;
    // One pair can yield several contact points, so a collider already in the list is not added
    // again.
    if (found && std::find(found->begin(), found->end(), c) == found->end()) found->push_back(c);
    return 0;
  }
  Filter filter;
  std::vector<Collider*>* found;  // null: only whether anything overlaps
  bool any = false;
};

// Shared by the overlap and check queries. Returns whether anything accepted overlaps; `found` may
// be null when the caller needs no list.
bool overlap(const char* what, const btConvexShape& shape, Vec3 center, Quat rotation, LayerMask mask,
             QueryTriggerInteraction q, std::vector<Collider*>* found) {
  PhysicsWorld& w = PhysicsWorld::current();
  w.syncTransforms();
  if (!finite(center)) {
    Log::warning(fmt::format("Physics.{}: centre ({}, {}, {}) is not valid", what, center.x, center.y, center.z));
    return false;
  }
  // The probe is never added to the world; contactTest needs it only for this call. It borrows the
  // shape, which the caller keeps alive meanwhile.
  btCollisionObject probe;
  // Must be set before the test: Overlap tells the probe from the scene's objects by this index.
  probe.setUserIndex(bt::kQueryObject);
  probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
  probe.setWorldTransform(bt::toBt(center, rotation));
  Overlap cb(filterFor(w, mask, q), found);
  w.bulletWorld().contactTest(&probe, cb);
  return cb.any;
}

// Moves a shape in a straight line and reports the first surface in its way. `hit` is written only
// on success, so a miss leaves the caller's value as it was.
bool sweep(const char* what, const btConvexShape& shape, Vec3 origin, Quat rotation, Vec3 direction,
           RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggerInteraction q) {
  Vec3 dir;
  float length;
  if (!prepare(what, origin, direction, maxDistance, dir, length)) return false;
  PhysicsWorld& w = PhysicsWorld::current();
  w.syncTransforms();
  const btQuaternion r = bt::toBt(rotation);
  const btVector3 from = bt::toBt(origin), to = bt::toBt(origin + dir * length);
  ClosestSweep cb(from, to, filterFor(w, mask, q), bt::toBt(dir));
  // Both ends use the same rotation, so the shape slides without turning.
  w.bulletWorld().convexSweepTest(&shape, btTransform(r, from), btTransform(r, to), cb, 0.0f);
  if (!cb.hasHit()) return false;
  // The distance is how far the shape's centre travelled, not how far away the hit point is. A
  // sphere of radius 0.5 cast straight at a wall 10 away hits at a distance of about 9.5, with the
  // point about 10 away.
  fill(hit, cb.collider, bt::toVec(cb.m_hitPointWorld), bt::toVec(cb.m_hitNormalWorld),
       cb.m_closestHitFraction * length);
  return true;
}

// A capsule between two end-sphere centres, as Bullet's y-axis capsule turned
// onto that line.
struct CapsuleProbe {
  // Bullet's capsule height leaves out the round ends, so the distance between the centres fits as
  // it is: (0,0,0) to (0,2,0) with radius 0.5 gives height 2, total length 3 and centre (0,1,0).
  // When the centres coincide there is no line to turn onto, so the rotation stays identity and
  // the shape is in effect a sphere.
  CapsuleProbe(Vec3 p0, Vec3 p1, float radius)
      : shape(radius, math::distance(p0, p1)),
        center((p0 + p1) * 0.5f),
        rotation(math::distance(p0, p1) > kMinRadius ? math::fromToRotation(kUp, p1 - p0) : kIdentity) {}
  btCapsuleShape shape;
  Vec3 center;
  Quat rotation;
};

}  // namespace

// --- rays ----------------------------------------------------------------------

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, QueryTriggerInteraction q) {
  RaycastHit hit;
  return raycast(origin, direction, hit, maxDistance, mask, q);
}

// The other raycast overloads and linecast all end up here. `hit` is left untouched when nothing
// is hit.
bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction q) {
  Vec3 dir;
  float length;
  if (!prepare("raycast", origin, direction, maxDistance, dir, length)) return false;
  PhysicsWorld& w = PhysicsWorld::current();
  w.syncTransforms();
  const btVector3 from = bt::toBt(origin), to = bt::toBt(origin + dir * length);
  ClosestRay cb(from, to, filterFor(w, mask, q));
  bt::rayTest(w.bulletWorld(), from, to, cb);
  if (!cb.hasHit()) return false;
  fill(hit, cb.collider, bt::toVec(cb.m_hitPointWorld), bt::toVec(cb.m_hitNormalWorld),
       cb.m_closestHitFraction * length);
  return true;
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggerInteraction q) {
  return raycast(ray.origin, ray.direction, hit, maxDistance, mask, q);
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction q) {
  std::vector<RaycastHit> hits;
  Vec3 dir;
  float length;
  if (!prepare("raycastAll", origin, direction, maxDistance, dir, length)) return hits;
  PhysicsWorld& w = PhysicsWorld::current();
  w.syncTransforms();
  const btVector3 from = bt::toBt(origin), to = bt::toBt(origin + dir * length);
  // The callback writes into `hits` by reference, so the list is filled once rayTest returns.
  AllRay cb(from, to, length, filterFor(w, mask, q), hits);
  bt::rayTest(w.bulletWorld(), from, to, cb);
  // Nearest first; colliders at equal distances come in no fixed order.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::linecast(Vec3 start, Vec3 end, LayerMask mask, QueryTriggerInteraction q) {
  RaycastHit hit;
  return linecast(start, end, hit, mask, q);
}

bool Physics::linecast(Vec3 start, Vec3 end, RaycastHit& hit, LayerMask mask, QueryTriggerInteraction q) {
  // The direction needs no unit length, as prepare() normalizes it; the true length goes in
  // separately as the distance. Equal end points give no direction and so no hit, and a line
  // longer than kFar is cut there.
  return raycast(start, end - start, hit, math::distance(start, end), mask, q);
}

// --- sweeps --------------------------------------------------------------------

bool Physics::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask mask, QueryTriggerInteraction q) {
  if (!validRadius("sphereCast", radius)) return false;
  const btSphereShape shape(radius);
  return sweep("sphereCast", shape, origin, kIdentity, direction, hit, maxDistance, mask, q);
}

bool Physics::capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit,
                          float maxDistance, LayerMask mask, QueryTriggerInteraction q) {
  // The points are checked before CapsuleProbe works out a length and rotation from them. Bad
  // points return false without a log, unlike a bad radius.
  if (!validRadius("capsuleCast", radius) || !finite(point1) || !finite(point2)) return false;
  const CapsuleProbe probe(point1, point2, radius);
  return sweep("capsuleCast", probe.shape, probe.center, probe.rotation, direction, hit, maxDistance, mask, q);
}

// --- overlaps ------------------------------------------------------------------

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, LayerMask mask,
                                              QueryTriggerInteraction q) {
  std::vector<Collider*> found;
  if (!validRadius("overlapSphere", radius)) return found;
  // Lives on the stack until overlap() returns, which is as long as the probe needs it.
  const btSphereShape shape(radius);
  overlap("overlapSphere", shape, center, kIdentity, mask, q, &found);
  return found;
}

std::vector<Collider*> Physics::overlapCapsule(Vec3 point0, Vec3 point1, float radius, LayerMask mask,
                                               QueryTriggerInteraction q) {
  std::vector<Collider*> found;
  // As in capsuleCast, invalid points end the query before a shape is built, here with an empty
  // list.
  if (!validRadius("overlapCapsule", radius) || !finite(point0) || !finite(point1)) return found;
  const CapsuleProbe probe(point0, point1, radius);
  overlap("overlapCapsule", probe.shape, probe.center, probe.rotation, mask, q, &found);
  return found;
}

bool Physics::checkSphere(Vec3 center, float radius, LayerMask mask, QueryTriggerInteraction q) {
  if (!validRadius("checkSphere", radius)) return false;
  const btSphereShape shape(radius);
  // The null list makes the search stop testing further objects once one overlap is found.
  return overlap("checkSphere", shape, center, kIdentity, mask, q, nullptr);
}

bool Physics::checkCapsule(Vec3 start, Vec3 end, float radius, LayerMask mask, QueryTriggerInteraction q) {
  if (!validRadius("checkCapsule", radius) || !finite(start) || !finite(end)) return false;
  const CapsuleProbe probe(start, end, radius);
  return overlap("checkCapsule", probe.shape, probe.center, probe.rotation, mask, q, nullptr);
}

// --- settings ------------------------------------------------------------------

Vec3 Physics::gravity() { return PhysicsWorld::current().gravity(); }
void Physics::setGravity(Vec3 g) { PhysicsWorld::current().setGravity(g); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::current().queriesHitTriggers; }
// Affects later queries that pass UseGlobal; those that state their own choice are unchanged.
void Physics::setQueriesHitTriggers(bool on) { PhysicsWorld::current().queriesHitTriggers = on; }

// The world stores whether two layers collide, so the flag is inverted on the way in, and again in
// the getter. Queries do not look at this setting: they go by their mask alone.
void Physics::ignoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::current().setLayersCollide(layer1, layer2, !ignore);
}

bool Physics::getIgnoreLayerCollision(int layer1, int layer2) {
  return !PhysicsWorld::current().layersCollide(layer1, layer2);
}

// Concerns this one pair of colliders, whatever their layers. Queries do not consult it either.
void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  PhysicsWorld::current().ignoreCollision(a, b, ignore);
}

bool Physics::getIgnoreCollision(const Collider& a, const Collider& b) {
  return PhysicsWorld::current().collisionIgnored(a, b);
}

// The queries above that get as far as a Bullet test do this themselves, so a caller need not do
// it before them.
void Physics::syncTransforms() { PhysicsWorld::current().syncTransforms(); }

}  // namespace eng
