/*
 * Runs a Bullet dynamics world beside the scene and keeps the poses of both in agreement. Each
 * registered collider and body has a watch on its transform's change count, and syncTransforms
 * passes changed ones to Bullet. fixedStep sets the order the rest relies on: sync, layer check,
 * preStep, Bullet's step, postStep writing poses back, then contacts. Solid non-mesh colliders
 * under a body become children of its compound shape; triggers, meshes, characters and bodiless
 * colliders get their own collision object. Bullet asks objectsMayCollide and pairAllowed through
 * callbacks which pairs may touch.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleRig.h"
#include "engine/physics/WheelCollider.h"

namespace eng {
namespace {

// The world constructed last. Its destructor clears this only if it still points to that world,
// and current() then falls back to the system of World::current().
PhysicsWorld* gCurrent = nullptr;

constexpr float kFriction = 0.6f;
// Used per component for positions and scales, but on the dot product for rotations. There |dot|
// is the cosine of half the angle, so 1e-5 lets through turns of up to about half a degree.
constexpr float kPoseEpsilon = 1e-5f;
// Slack for rounding when asking whether another fixed step fits in this frame: a sum that passes
// the frame time by less than this still counts as fitting.
constexpr double kTimeEpsilon = 1e-7;

// The same key for both orders: slots 7 and 3 and slots 3 and 7 both give 3 in the high half and 7
// in the low half. forgetPairs takes the halves apart again.
uint64_t pairKey(const Collider& a, const Collider& b) {
  uint32_t x = a.slot(), y = b.slot();
  if (x > y) std::swap(x, y);
  return static_cast<uint64_t>(x) << 32 | y;
}

bool differs(Vec3 a, Vec3 b) { return glm::any(glm::greaterThan(glm::abs(a - b), Vec3(kPoseEpsilon))); }
// A quaternion and its negative are the same rotation, hence the absolute value of the dot
// product.
bool differs(Quat a, Quat b) { return std::abs(glm::dot(a, b)) < 1.0f - kPoseEpsilon; }

// Wakes the bodies near a static collider that appeared, moved or went, so
// a body resting on it notices.
struct Waker : btBroadphaseAabbCallback {
  // A collider with its own object is passed over; just the objects that stand for a Rigidbody are
  // woken.
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == bt::kBodyObject) o->activate();
    return true;
  }
};

}  // namespace

// The callbacks through which Bullet asks whether two things may touch.
// They only read engine state.
struct PhysicsFilters {
  // Asked when the broadphase finds a new overlap. A pair refused here is not stored, so allowing
  // it later takes a refilter.
  struct Overlap : btOverlapFilterCallback {
    explicit Overlap(const PhysicsWorld& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
      return world.objectsMayCollide(static_cast<const btCollisionObject*>(a->m_clientObject),
                                     static_cast<const btCollisionObject*>(b->m_clientObject));
    }
    const PhysicsWorld& world;
  };

  // Pairs found earlier are asked again every step: layers, ignored pairs
  // and kinematic flags may have changed since.
  class Dispatcher : public btCollisionDispatcher {
   public:
    Dispatcher(btCollisionConfiguration* config, const PhysicsWorld& w) : btCollisionDispatcher(config), world_(w) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
      return btCollisionDispatcher::needsCollision(a, b) && world_.objectsMayCollide(a, b);
    }

   private:
    const PhysicsWorld& world_;
  };

  // The children of a body's compound each have their own layer.
  static bool childPair(const btCollisionShape* a, const btCollisionShape* b) {
    // buildShape stores the collider in its shape's user pointer. The placeholder shape has none,
    // so a pair with it is let through; an empty shape makes no contacts.
    const auto* ca = static_cast<const Collider*>(a->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!ca || !cb || !ca->physics_) return true;
    return ca->physics_->pairAllowed(*ca, *cb);
  }
};

// ---------------------------------------------------------------------------
// the world

PhysicsWorld::PhysicsWorld(World& world) : world_(world), gravity_(Physics::kDefaultGravity) {
  // Each Bullet part is handed raw pointers to those made before it, so this order matters. The
  // overlap filter is installed before any object can be added.
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<PhysicsFilters::Dispatcher>(config_.get(), *this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  filter_ = std::make_unique<PhysicsFilters::Overlap>(*this);
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                         config_.get());
  // Static colliders sleep; they are re-boxed by hand when they move.
  dynamics_->setForceUpdateAllAabbs(false);
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  dynamics_->setGravity(bt::toBt(gravity_));
  placeholder_ = std::make_unique<btEmptyShape>();
  contacts_ = std::make_unique<ContactTracker>(*this);
  // One row per layer and one bit per other layer; all bits set means every pair of layers
  // collides at the start.
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), 0xFFFFFFFFu);
  // These two callbacks are globals of Bullet, shared by all its worlds, so childPair finds the
  // right world through the collider and not through captured state.
  gCompoundChildShapePairCallback = &PhysicsFilters::childPair;
  gCompoundCompoundChildShapePairCallback = &PhysicsFilters::childPair;
  gCurrent = this;
}

// Clearing physics_ on whatever is left makes a later remove call for it return at its first check
// instead of reaching into a world that is gone.
PhysicsWorld::~PhysicsWorld() {
  // The world destroys its objects before its systems, so normally nothing is
  // left; whatever is gets cut loose.
  for (Rigidbody* b : bodies_) {
    // The rig was built on this body and this world, so it goes while both are still whole.
    b->vehicle_.reset();
    dynamics_->removeRigidBody(b->body_.get());
    b->physics_ = nullptr;
  }
  for (Collider* c : colliders_) {
    if (c->object_) dynamics_->removeCollisionObject(c->object_.get());
    c->physics_ = nullptr;
  }
  for (WheelCollider* w : wheels_) w->physics_ = nullptr;
  gCompoundChildShapePairCallback = nullptr;
  gCompoundCompoundChildShapePairCallback = nullptr;
  if (gCurrent == this) gCurrent = nullptr;
}

PhysicsWorld& PhysicsWorld::current() { return gCurrent ? *gCurrent : World::current().system<PhysicsWorld>(); }

void PhysicsWorld::setGravity(Vec3 g) {
  // A NaN or infinite component would spread through the velocities into the poses, so the last
  // valid gravity stays.
  if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
    Log::warning(fmt::format("Physics gravity ({}, {}, {}) is not valid; keeping ({}, {}, {})", g.x, g.y, g.z,
                             gravity_.x, gravity_.y, gravity_.z));
    return;
  }
  gravity_ = g;
  dynamics_->setGravity(bt::toBt(g));
  for (Rigidbody* b : bodies_) b->body_->activate();
}

void PhysicsWorld::sceneUnloading(const Scene&) { setGravity(Physics::kDefaultGravity); }

// ---------------------------------------------------------------------------
// layers and pairs

bool PhysicsWorld::layersCollide(int a, int b) const {
  // The range is checked before the shift, because shifting a 32-bit row by 32 or more is
  // undefined. A layer out of range collides with nothing.
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
  return (layerMatrix_[a] >> b & 1u) != 0;
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
    Log::error(fmt::format("Layer collision {} / {}: layers are 0 to 31", a, b));
    return;
  }
  // No change means no refiltering of the whole world. Turning a pair off needs none either, since
  // Dispatcher asks again about pairs already found.
  if (layersCollide(a, b) == collide) return;
  // layersCollide reads only the row of its first argument, so both halves are written: for layers
  // 3 and 5, bit 5 of row 3 and bit 3 of row 5.
  for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
    if (collide) {
      layerMatrix_[x] |= 1u << y;
    } else {
      layerMatrix_[x] &= ~(1u << y);
    }
  }
  // Pairs the broadphase turned down before must be looked for again.
  if (collide) {
    for (Collider* c : colliders_)
      if (c->object_) refilter(c->object_.get());
    for (Rigidbody* r : bodies_) refilter(r->body_.get());
  }
}

// Each collider's ignores_ counts the stored pairs that name it. Repeating a call changes nothing,
// because the counts move only when the set itself gains or loses the key.
void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  const uint64_t key = pairKey(a, b);
  if (ignore) {
    if (!ignoredPairs_.insert(key).second) return;
    ++a.ignores_;
    ++b.ignores_;
    return;
  }
  if (ignoredPairs_.erase(key) == 0) return;
  --a.ignores_;
  --b.ignores_;
  // The broadphase may have refused this pair while it was ignored, so both sides are looked at
  // afresh. A solid child has no object of its own, and its body's is refiltered in its place.
  for (Collider* c : {&a, &b}) {
    if (c->object_) refilter(c->object_.get());
    if (c->body_) refilter(c->body_->body_.get());
  }
}

// The two counts are tested first because most colliders ignore nothing, and a zero on either side
// spares the set lookup.
bool PhysicsWorld::collisionIgnored(const Collider& a, const Collider& b) const {
  return a.ignores_ > 0 && b.ignores_ > 0 && ignoredPairs_.count(pairKey(a, b)) > 0;
}

// The final word on two colliders, used for separate objects and for compound children alike. The
// null test matters: two colliders without a body are not parts of the same one.
bool PhysicsWorld::pairAllowed(const Collider& a, const Collider& b) const {
  if (a.body_ && a.body_ == b.body_) return false;
  if (!layersCollide(a.gameObject().layer(), b.gameObject().layer())) return false;
  return !collisionIgnored(a, b);
}

// Slots are the keys here, so pairs left behind would apply to whatever collider held that slot
// next. A count of zero skips the walk over the set.
void PhysicsWorld::forgetPairs(Collider& c) {
  if (c.ignores_ == 0) return;
  const uint32_t slot = c.slot();
  for (auto it = ignoredPairs_.begin(); it != ignoredPairs_.end();) {
    const auto lo = static_cast<uint32_t>(*it >> 32), hi = static_cast<uint32_t>(*it);
    if (lo != slot && hi != slot) {
      ++it;
      continue;
    }
    // The partner's count goes down too; find it among the registered colliders.
    const uint32_t other = lo == slot ? hi : lo;
    for (Collider* o : colliders_)
      if (o->slot() == other && o->ignores_ > 0) --o->ignores_;
    it = ignoredPairs_.erase(it);
  }
  c.ignores_ = 0;
}

// Sums up an object for the pair rules. A trigger or mesh carried by a body counts as moving but
// not dynamic, even when forces drive that body, since its own object is kinematic.
PhysicsWorld::ObjectInfo PhysicsWorld::info(const btCollisionObject* o) const {
  ObjectInfo i;
  if (o->getUserIndex() == bt::kColliderObject) {
    auto* c = static_cast<Collider*>(o->getUserPointer());
    i.single = c;
    i.body = c->body_;
    i.trigger = c->trigger_;
    i.moving = c->body_ || c->kind_ == ColliderKind::Character;
  } else if (o->getUserIndex() == bt::kBodyObject) {
    auto* b = static_cast<Rigidbody*>(o->getUserPointer());
    i.body = b;
    i.moving = true;
    i.dynamic = !b->kinematic_;
  }
  return i;
}

// The cheap rejections come first, then layers and ignored pairs. A character against a static
// wall is refused, as no force moves either; a character against a dynamic body passes; a trigger
// needs just one moving side.
bool PhysicsWorld::objectsMayCollide(const btCollisionObject* a, const btCollisionObject* b) const {
  if (a->getUserIndex() == bt::kQueryObject || b->getUserIndex() == bt::kQueryObject) return true;
  const ObjectInfo x = info(a), y = info(b);
  // Static things never touch each other, nor a body its own triggers.
  if (!x.moving && !y.moving) return false;
  if (x.body && x.body == y.body) return false;
  // Without a trigger, a contact matters only when forces move one side.
  if (!x.trigger && !y.trigger && !x.dynamic && !y.dynamic) return false;
  // A body's children are matched one by one (PhysicsFilters::childPair).
  if (x.single && y.single) return pairAllowed(*x.single, *y.single);
  // At least one side is a body, whose compound may hold children on several layers, so no single
  // layer can settle it here.
  return true;
}

// Bullet drops the object's broadphase entry and makes a new one, so its overlaps are found and
// filtered again. Without a handle the object is not in the world and there is nothing to renew.
void PhysicsWorld::refilter(btCollisionObject* o) {
  if (o && o->getBroadphaseHandle()) dynamics_->refreshBroadphaseProxy(o);
}

// Called where a static collider appears, disappears, and on both sides of a move. The box is
// padded by 5 cm so that a body resting on the surface with a small gap is reached too.
void PhysicsWorld::wakeAround(const btCollisionObject& o) {
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  const btVector3 pad(0.05f, 0.05f, 0.05f);
  const std::vector<Rigidbody*>& movable = movableBodies();
  if (movable.size() > kBodiesWokenOneByOne) {
    Waker waker;
    broadphase_->aabbTest(lo - pad, hi + pad, waker);
    return;
  }
  // Few bodies forces move (a crowd's kinematic bodies and its moving hit
  // boxes around a handful): asking each one's own broadphase leaf wakes
  // exactly what the broadphase's walk would, without walking every
  // collider's tree node. Activating a kinematic body does nothing.
  const btDbvtVolume bounds = btDbvtVolume::FromMM(lo - pad, hi + pad);
  for (Rigidbody* b : movable) {
    btRigidBody* body = b->body_.get();
    if (!body || body->isStaticOrKinematicObject()) continue;
    // This cast holds only because broadphase_ is a btDbvtBroadphase; another broadphase would
    // need a different way to read the stored box.
    const auto* proxy = static_cast<const btDbvtProxy*>(body->getBroadphaseHandle());
    if (proxy && proxy->leaf && Intersect(proxy->leaf->volume, bounds)) body->activate();
  }
}

// Rebuilt only when marked stale, so whatever changes a body's registration or its kinematic state
// must set movableStale_.
const std::vector<Rigidbody*>& PhysicsWorld::movableBodies() {
  if (movableStale_) {
    movable_.clear();
    for (Rigidbody* b : bodies_)
      if (b->body_ && !b->body_->isStaticOrKinematicObject()) movable_.push_back(b);
    movableStale_ = false;
  }
  return movable_;
}

// Layers are compared once per step rather than reported. The pair rules read the current layer
// anyway; this is for pairs the broadphase refused under the old one.
void PhysicsWorld::checkLayers() {
  for (Collider* c : colliders_) {
    const int layer = c->gameObject().layer();
    if (layer == c->layerSeen_) continue;
    c->layerSeen_ = layer;
    if (c->object_) {
      refilter(c->object_.get());
    } else if (c->body_) {
      refilter(c->body_->body_.get());
    }
  }
}

// ---------------------------------------------------------------------------
// watches

int PhysicsWorld::addWatch(const Transform& t, Collider* c, Rigidbody* b) {
  // The three arrays share one index, and exactly one of collider and body is set. The transform
  // is kept by address, so the watch must be removed before the transform dies.
  watched_.push_back(&t);
  seen_.push_back(t.changeCount());
  watchers_.push_back({c, b});
  return static_cast<int>(watched_.size()) - 1;
}

// The last watch fills the gap, so the arrays stay dense but an index is not stable. Its owner is
// told the new index, or its next restamp would hit another watch.
void PhysicsWorld::removeWatch(int index) {
  assert(index >= 0 && index < static_cast<int>(watched_.size()));
  const auto i = static_cast<size_t>(index);
  watched_[i] = watched_.back();
  seen_[i] = seen_.back();
  watchers_[i] = watchers_.back();
  watched_.pop_back();
  seen_.pop_back();
  watchers_.pop_back();
  // When the removed watch was the last one, nothing moved into its place and there is no owner to
  // tell.
  if (i < watched_.size()) {
    const Watcher& moved = watchers_[i];
    if (moved.collider) moved.collider->watch_ = index;
    if (moved.body) moved.body->watch_ = index;
  }
}

// Marks the transform's present state as known. Called after the engine writes a pose itself, so
// that syncTransforms does not mistake it for a teleport.
void PhysicsWorld::restamp(int index) {
  const auto i = static_cast<size_t>(index);
  seen_[i] = watched_[i]->changeCount();
}

bool PhysicsWorld::stale(int index) const {
  const auto i = static_cast<size_t>(index);
  return watched_[i]->changeCount() != seen_[i];
}

void PhysicsWorld::syncTransforms() {
  // Nothing anywhere has moved since the last sync: no collider can be stale.
  if (orphans_.empty() && Transform::poseEpoch() == syncedEpoch_ && watched_.size() == syncedWatched_) return;
  if (!orphans_.empty()) {
    std::vector<Collider*> orphans;
    // The list is emptied before the colliders are attached, so the loop runs over a copy that
    // nothing else touches.
    orphans.swap(orphans_);
    // A collider may have been attached again since it was orphaned, by shapeChanged for instance.
    // A second attach would replace its shape while Bullet still points to the old one.
    for (Collider* c : orphans)
      if (c->physics_ == this && !c->object_ && !c->body_) attach(*c);
  }
  const size_t n = watched_.size();
  for (size_t i = 0; i < n; ++i) {
    const uint64_t now = watched_[i]->changeCount();
    if (now == seen_[i]) continue;
    // Stamped before the handler runs, so each change is handled once. A collider under a moved
    // body may come up too; poseChild then finds its relative pose unchanged.
    seen_[i] = now;
    const Watcher w = watchers_[i];
    if (w.body) {
      bodyMoved(*w.body);
    } else {
      colliderMoved(*w.collider);
    }
  }
  syncedEpoch_ = Transform::poseEpoch();
  syncedWatched_ = watched_.size();
}

// ---------------------------------------------------------------------------
// colliders

void PhysicsWorld::addCollider(Collider& c) {
  // Takes effect at once: attach finds the body and puts the shape into Bullet. A collider already
  // in a world is left as it is.
  assert(!stepping_ && "colliders change only outside the Bullet step");
  if (c.physics_) return;
  c.physics_ = this;
  c.index_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  c.layerSeen_ = c.gameObject().layer();
  c.watch_ = addWatch(c.transform(), &c, nullptr);
  attach(c);
}

// The order matters: contacts are told while the collider is still attached, and detach needs
// body_ and the shape to find what it must take out of Bullet.
void PhysicsWorld::removeCollider(Collider& c, bool silent) {
  assert(!stepping_);
  if (c.physics_ != this) return;
  contacts_->leaving(c, silent);
  forgetPairs(c);
  detach(c);
  removeWatch(c.watch_);
  // The last collider fills the gap. If this one is itself last, it is copied onto itself, and its
  // index is cleared below.
  const auto i = static_cast<size_t>(c.index_);
  colliders_[i] = colliders_.back();
  colliders_[i]->index_ = c.index_;
  colliders_.pop_back();
  // A collider orphaned by dropBody may still be waiting for the next sync, which would otherwise
  // follow a dead pointer.
  std::erase(orphans_, &c);
  c.physics_ = nullptr;
  c.index_ = c.watch_ = -1;
}

void PhysicsWorld::colliderDestroyed(Collider& c) { contacts_->flush(c); }

// The nearest body wins, starting at the transform itself. A Rigidbody that is not registered here
// is passed over and the search goes on upwards.
Rigidbody* PhysicsWorld::findBody(const Transform& t) const {
  for (const Transform* p = &t; p; p = p->parent())
    if (auto* b = p->gameObject().getComponent<Rigidbody>(); b && b->physics_ == this) return b;
  return nullptr;
}

// Decides how a collider enters Bullet. Triggers and meshes under a body keep body_ but get their
// own object, which follows the transform; a character never joins a body, whatever is above it.
void PhysicsWorld::attach(Collider& c) {
  c.parentSeen_ = c.transform().parent();
  c.rootSeen_ = &c.transform().root();
  Rigidbody* b = c.kind_ == ColliderKind::Character ? nullptr : findBody(c.transform());
  c.body_ = b;
  buildShape(c);
  if (b && !c.trigger_ && c.kind_ != ColliderKind::Mesh) {
    addToCompound(c, *b);
    return;
  }
  if (b && c.kind_ == ColliderKind::Mesh && !c.trigger_ && !b->kinematic_)
    Log::warning(fmt::format("MeshCollider on '{}' moves with the body on '{}' but does not push it: a mesh is "
                             "static geometry",
                             c.gameObject().name, b->gameObject().name));
  makeOwnObject(c);
}

// The shape is released last, because the collision object or the compound points to it until it
// is taken out. Without a body the collider was static, so what rested on it is woken; for a
// child, compoundChanged wakes the body.
void PhysicsWorld::detach(Collider& c) {
  if (c.object_) {
    dynamics_->removeCollisionObject(c.object_.get());
    if (!c.body_) wakeAround(*c.object_);
    c.object_.reset();
  } else if (c.body_) {
    removeFromCompound(c);
  }
  c.body_ = nullptr;
  c.shape_.reset();
}

void PhysicsWorld::reattach(Collider& c) {
  detach(c);
  attach(c);
}

// Mirroring is dropped from the scale: (-2, 1, 1) builds a shape for (2, 1, 1). The scale is kept
// so that colliderMoved can tell when the shape no longer fits.
void PhysicsWorld::buildShape(Collider& c) {
  const Vec3 scale = glm::abs(c.transform().lossyScale());
  c.shape_ = c.makeShape(scale);
  c.shape_->setUserPointer(&c);
  c.shapeScale_ = scale;
}

void PhysicsWorld::makeOwnObject(Collider& c) {
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(c.shape_.get());
  o->setUserPointer(&c);
  o->setUserIndex(bt::kColliderObject);
  o->setFriction(kFriction);
  // Kinematic rather than static for colliders that travel, since Bullet must expect their pose to
  // change between steps.
  const bool moving = c.body_ || c.kind_ == ColliderKind::Character;
  int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  o->setWorldTransform(bt::toBt(c.shapeCenter(), c.shapeRotation()));
  c.object_ = std::move(o);
  // The group and mask let everything through, because with an overlap callback installed Bullet
  // asks that and ignores them.
  dynamics_->addCollisionObject(c.object_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  if (moving) {
    // With forced box updates off, Bullet refreshes the boxes of active objects only. A moving
    // collider must therefore never fall asleep.
    c.object_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    c.object_->forceActivationState(ISLAND_SLEEPING);
    wakeAround(*c.object_);
  }
}

void PhysicsWorld::poseOwnObject(Collider& c) {
  const bool isStatic = !c.body_ && c.kind_ != ColliderKind::Character;
  // Woken twice, around the old place and the new one: a body that stood on the collider has to
  // start falling, and one it has moved against has to react.
  if (isStatic) wakeAround(*c.object_);
  c.object_->setWorldTransform(bt::toBt(c.shapeCenter(), c.shapeRotation()));
  dynamics_->updateSingleAabb(c.object_.get());
  if (isStatic) wakeAround(*c.object_);
}

void PhysicsWorld::addToCompound(Collider& c, Rigidbody& b) {
  btCompoundShape& compound = *b.compound_;
  // The placeholder stands in while a body has no solid collider and makes way for the first one.
  if (compound.getNumChildShapes() == 1 && compound.getChildShape(0) == placeholder_.get())
    compound.removeChildShapeByIndex(0);
  // The child's pose is relative to the body's position and rotation, without its scale. For a
  // body at (10, 0, 0) turned 90 degrees about y, a shape centred at (10, 0, 2) lands at (-2, 0,
  // 0).
  const Transform& frame = b.transform();
  const Quat inv = glm::inverse(frame.rotation());
  c.localPos_ = inv * (c.shapeCenter() - frame.position());
  c.localRot_ = glm::normalize(inv * c.shapeRotation());
  compound.addChildShape(bt::toBt(c.localPos_, c.localRot_), c.shape_.get());
  compoundChanged(b);
}

void PhysicsWorld::removeFromCompound(Collider& c) {
  Rigidbody& b = *c.body_;
  btCompoundShape& compound = *b.compound_;
  compound.removeChildShape(c.shape_.get());
  // The compound must never be empty: refreshMass reads child 0 without looking at the count.
  if (compound.getNumChildShapes() == 0) compound.addChildShape(btTransform::getIdentity(), placeholder_.get());
  compoundChanged(b);
}

void PhysicsWorld::poseChild(Collider& c) {
  Rigidbody& b = *c.body_;
  const Transform& frame = b.transform();
  const Quat inv = glm::inverse(frame.rotation());
  const Vec3 pos = inv * (c.shapeCenter() - frame.position());
  const Quat rot = glm::normalize(inv * c.shapeRotation());
  // When the body moved and carried the collider along, the relative pose is the same but for
  // rounding, and the work below is skipped.
  if (!differs(pos, c.localPos_) && !differs(rot, c.localRot_)) return;
  c.localPos_ = pos;
  c.localRot_ = rot;
  btCompoundShape& compound = *b.compound_;
  for (int i = 0; i < compound.getNumChildShapes(); ++i)
    if (compound.getChildShape(i) == c.shape_.get()) {
      compound.updateChildTransform(i, bt::toBt(pos, rot), true);
      break;
    }
  // The child keeps its index, so contact pairs need no cleaning as in compoundChanged; the
  // inertia and the body's box do follow the new place.
  refreshMass(b);
  dynamics_->updateSingleAabb(b.body_.get());
}

// A new parent or root may mean another body, and a new scale needs a new shape, so those cases
// start over. Otherwise just the pose is passed on, to the collider's own object or to its place
// in the compound.
void PhysicsWorld::colliderMoved(Collider& c) {
  Transform& t = c.transform();
  if (t.parent() != c.parentSeen_ || &t.root() != c.rootSeen_ || differs(glm::abs(t.lossyScale()), c.shapeScale_)) {
    reattach(c);
  } else if (c.object_) {
    poseOwnObject(c);
  } else if (c.body_) {
    poseChild(c);
  }
}

// A shape is never altered in place; detach and attach build a new one. Outside the world nothing
// is needed, as addCollider builds it then.
void PhysicsWorld::shapeChanged(Collider& c) {
  if (c.physics_ == this) reattach(c);
}

// Being a trigger decides between a compound child and an object of its own, so the collider has
// to be placed anew.
void PhysicsWorld::triggerChanged(Collider& c) {
  if (c.physics_ == this) reattach(c);
}

// ---------------------------------------------------------------------------
// bodies

void PhysicsWorld::addBody(Rigidbody& b) {
  assert(!stepping_);
  if (b.physics_) return;
  movableStale_ = true;
  b.physics_ = this;
  b.index_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&b);

  b.compound_ = std::make_unique<btCompoundShape>();
  b.compound_->addChildShape(btTransform::getIdentity(), placeholder_.get());
  // Mass zero is how Bullet marks a body that forces cannot move. There is no motion state: poses
  // are carried across by hand in preStep, postStep and bodyMoved.
  btRigidBody::btRigidBodyConstructionInfo info(b.kinematic_ ? 0.0f : b.mass_, nullptr, b.compound_.get());
  info.m_friction = kFriction;
  b.body_ = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *b.body_;
  body.setUserPointer(&b);
  body.setUserIndex(bt::kBodyObject);
  body.setSleepingThresholds(0.1f, 0.1f);
  const Transform& t = b.transform();
  const btTransform pose = bt::toBt(t.position(), t.rotation());
  body.setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the difference between these two poses. Left
  // at identity, the second would read as a leap from the origin in the first step.
  body.setInterpolationWorldTransform(pose);
  b.prevPos_ = b.curPos_ = t.position();
  b.prevRot_ = b.curRot_ = t.rotation();
  if (b.kinematic_) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (!b.useGravity_) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  dynamics_->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  if (!b.useGravity_) body.setGravity(btVector3(0, 0, 0));
  // This has to follow addRigidBody, which puts a body of zero mass to sleep.
  if (b.kinematic_) body.forceActivationState(DISABLE_DEACTIVATION);
  b.watch_ = addWatch(t, nullptr, &b);
  refreshMass(b);
  b.applyConstraints();
  // Takes up the velocities that were kept while the body was out of the world, such as those
  // saved by dropBody. A factor of zero on a locked axis removes that part.
  body.setLinearVelocity(bt::toBt(b.pendingVelocity_) * body.getLinearFactor());
  body.setAngularVelocity(bt::toBt(b.pendingAngular_) * body.getAngularFactor());
  // Marked again now that body_ exists: a list rebuilt since the first mark could have left this
  // body out.
  movableStale_ = true;
  adoptInSubtree(b);
}

// Takes over colliders that stood alone or belonged to a body higher up. The findBody test leaves
// those with a nearer body alone: with bodies on a grandparent and a child, adding one on the
// parent does not take the child's.
void PhysicsWorld::adoptInSubtree(Rigidbody& b) {
  for (Collider* c : b.gameObject().getComponentsInChildren<Collider>())
    if (c->physics_ == this && c->body_ != &b && c->kind_ != ColliderKind::Character && findBody(c->transform()) == &b)
      reattach(*c);
  for (WheelCollider* w : b.gameObject().getComponentsInChildren<WheelCollider>())
    if (w->physics_ == this) attachWheel(*w);
}

void PhysicsWorld::removeBody(Rigidbody& b) {
  assert(!stepping_);
  if (b.physics_ != this) return;
  // What was part of this body looks for another (or stands alone) once it
  // is gone, unless it goes with the object.
  std::vector<Collider*> carried;
  // Collected before dropBody, which clears the body_ links this search depends on.
  for (Collider* c : colliders_)
    if (c->body_ == &b) carried.push_back(c);
  std::vector<WheelCollider*> wheels;
  for (WheelCollider* w : wheels_)
    if (w->body_ == &b) wheels.push_back(w);
  dropBody(b);
  // dropBody queued these for the next sync, but they are attached right here. Those being
  // destroyed stay unattached.
  for (Collider* c : carried) std::erase(orphans_, c);
  for (Collider* c : carried)
    if (!c->gameObject().isDestroying()) attach(*c);
  for (WheelCollider* w : wheels)
    if (!w->gameObject().isDestroying()) attachWheel(*w);
}

// Colliders are detached first, while the body and its compound still exist, and wait in orphans_
// for the next sync to find them a place.
void PhysicsWorld::dropBody(Rigidbody& b) {
  if (b.physics_ != this) return;
  movableStale_ = true;
  for (Collider* c : colliders_)
    if (c->body_ == &b) {
      detach(*c);
      orphans_.push_back(c);
    }
  for (WheelCollider* w : wheels_)
    if (w->body_ == &b) w->body_ = nullptr;
  b.vehicle_.reset();
  dynamics_->removeRigidBody(b.body_.get());
  // Saved so that addBody can give the velocities back if this Rigidbody returns.
  b.pendingVelocity_ = bt::toVec(b.body_->getLinearVelocity());
  b.pendingAngular_ = bt::toVec(b.body_->getAngularVelocity());
  // The body goes before the compound it points to.
  b.body_.reset();
  b.compound_.reset();
  removeWatch(b.watch_);
  const auto i = static_cast<size_t>(b.index_);
  bodies_[i] = bodies_.back();
  bodies_[i]->index_ = b.index_;
  bodies_.pop_back();
  b.physics_ = nullptr;
  b.index_ = b.watch_ = -1;
  b.hasMoveTarget_ = false;
  // Marked again because a list rebuilt while the body was still registered could hold a pointer
  // to it.
  movableStale_ = true;
}

// Bullet files a body by its flags and mass when it is added, so it is taken out, changed and
// added again. Flags and mass must both be settled before addRigidBody.
void PhysicsWorld::bodyChanged(Rigidbody& b) {
  if (b.physics_ != this) return;
  movableStale_ = true;
  btRigidBody& body = *b.body_;
  dynamics_->removeRigidBody(&body);
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  refreshMass(b);
  if (b.kinematic_) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  }
  dynamics_->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Comes after addRigidBody, which may just have given the body the world's gravity.
  if (!b.useGravity_) body.setGravity(btVector3(0, 0, 0));
  // A vehicle's body must not fall asleep, just as in rebuildVehicle. Any other dynamic body
  // starts awake but may sleep later.
  if (b.kinematic_ || b.vehicle_) {
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  b.applyCcd();
  // Its triggers' pairs depend on whether the body is driven by forces.
  for (Collider* c : colliders_)
    if (c->body_ == &b && c->object_) refilter(c->object_.get());
}

void PhysicsWorld::refreshMass(Rigidbody& b) {
  btRigidBody& body = *b.body_;
  const float m = b.kinematic_ ? 0.0f : b.mass_;
  btVector3 inertia(0, 0, 0);
  if (m > 0) {
    const btCompoundShape& compound = *b.compound_;
    if (compound.getChildShape(0) == placeholder_.get()) {
      // A solid ball has 2/5 m r², which for a radius of 0.5 is 0.1 m: a mass of 10 gives 1 about
      // each axis.
      inertia.setValue(0.1f * m, 0.1f * m, 0.1f * m);  // a ball of half a metre
    } else {
      // Bullet takes this from the compound's local bounding box, so the box must be current;
      // compoundChanged recalculates it first.
      compound.calculateLocalInertia(m, inertia);
    }
  }
  body.setMassProps(m, inertia);
  // setMassProps changes only the local values; this brings the world-space tensor in line with
  // the present rotation.
  body.updateInertiaTensor();
}

void PhysicsWorld::compoundChanged(Rigidbody& b) {
  btRigidBody& body = *b.body_;
  b.compound_->recalculateLocalAabb();
  refreshMass(b);
  b.applyCcd();
  // Contact points name children by index, and indices just changed.
  if (body.getBroadphaseHandle())
    dynamics_->getPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(), dispatcher_.get());
  dynamics_->updateSingleAabb(&body);
  body.activate();
}

// Catches up a single body without a full sync. The stamp is renewed first, so the next
// syncTransforms does not apply the same move again.
void PhysicsWorld::syncBody(Rigidbody& b) {
  if (!stale(b.watch_)) return;
  restamp(b.watch_);
  bodyMoved(b);
}

void PhysicsWorld::bodyMoved(Rigidbody& b) {
  // Moved by hand: a teleport that keeps the velocity.
  btRigidBody& body = *b.body_;
  const Transform& t = b.transform();
  const btTransform pose = bt::toBt(t.position(), t.rotation());
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  if (b.kinematic_) {
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  }
  body.activate();
  dynamics_->updateSingleAabb(&body);
  // Both interpolation ends are set to the new pose, so the body does not visibly slide there from
  // the old one.
  b.prevPos_ = b.curPos_ = t.position();
  b.prevRot_ = b.curRot_ = t.rotation();
}

// ---------------------------------------------------------------------------
// wheels

void PhysicsWorld::addWheel(WheelCollider& w) {
  assert(!stepping_);
  if (w.physics_) return;
  w.physics_ = this;
  w.index_ = static_cast<int>(wheels_.size());
  wheels_.push_back(&w);
  attachWheel(w);
}

// The wheel leaves the list and loses its body before the rebuild, which gathers wheels by body_
// and would otherwise take it in again.
void PhysicsWorld::removeWheel(WheelCollider& w) {
  if (w.physics_ != this) return;
  Rigidbody* old = w.body_;
  w.body_ = nullptr;
  const auto i = static_cast<size_t>(w.index_);
  wheels_[i] = wheels_.back();
  wheels_[i]->index_ = w.index_;
  wheels_.pop_back();
  w.physics_ = nullptr;
  w.index_ = -1;
  w.grounded_ = false;
  w.posed_ = false;
  if (old) rebuildVehicle(*old);
}

void PhysicsWorld::attachWheel(WheelCollider& w) {
  Rigidbody* b = findBody(w.transform());
  // Nothing changed, so a running vehicle is not torn down for nothing.
  if (b == w.body_) return;
  Rigidbody* old = w.body_;
  // Set before both rebuilds, so the old body's rig comes out without this wheel and the new
  // body's with it.
  w.body_ = b;
  if (old) rebuildVehicle(*old);
  if (b) rebuildVehicle(*b);
}

// A rig is built for a fixed set of wheels, so any change makes a new one. After the last wheel is
// gone, a dynamic body may sleep again.
void PhysicsWorld::rebuildVehicle(Rigidbody& b) {
  if (b.physics_ != this) return;
  std::vector<WheelCollider*> wheels;
  for (WheelCollider* w : wheels_)
    if (w->body_ == &b) wheels.push_back(w);
  // Keep the wheels in a fixed order (as added to the scene), whatever the
  // list's order after removals.
  std::sort(wheels.begin(), wheels.end(), [](const WheelCollider* x, const WheelCollider* y) { return x->slot() < y->slot(); });
  b.vehicle_.reset();
  if (!wheels.empty()) {
    b.vehicle_ = std::make_unique<VehicleRig>(*this, b, std::move(wheels));
    b.body_->forceActivationState(DISABLE_DEACTIVATION);
  } else if (!b.kinematic_) {
    b.body_->forceActivationState(ACTIVE_TAG);
  }
}

// ---------------------------------------------------------------------------
// the step

void PhysicsWorld::beginFrame() {
  // With fixedTime 1.00, a step of 0.02 and time 1.013, the next step at 1.02 is not due, so poses
  // are blended here. At time 1.025 a step is due, and fixedStep does the blending afterwards.
  const TimeState& t = world_.time();
  // Frames without a fixed step still show interpolated bodies moving.
  if (t.fixedTime + t.fixedDeltaTime > t.time + kTimeEpsilon) applyInterpolation();
}

void PhysicsWorld::fixedStep(float dt) {
  // Written this way round so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0)) return;
  syncTransforms();
  checkLayers();
  preStep(dt);
  stepping_ = true;
  // Zero substeps makes Bullet take exactly one step of dt, without its own time accumulator; the
  // caller already splits time into fixed steps.
  dynamics_->stepSimulation(dt, 0, dt);
  stepping_ = false;
  postStep();
  for (Rigidbody* b : bodies_)
    if (b->vehicle_) b->vehicle_->postStep(dt);
  // Runs with stepping_ off and the new poses written, so colliders may be added or removed again
  // from here on.
  contacts_->gather(*dispatcher_);
  contacts_->deliver();
  const TimeState& t = world_.time();
  // Blends only after the frame's last step. An earlier one would have its blended poses
  // overwritten by the next.
  if (t.fixedTime + t.fixedDeltaTime > t.time + kTimeEpsilon) applyInterpolation();
}

void PhysicsWorld::preStep(float dt) {
  for (Rigidbody* b : bodies_) {
    btRigidBody& body = *b->body_;
    // The velocity as the step begins, before drag and contacts change it.
    b->stepVelocity_ = bt::toVec(body.getLinearVelocity());
    if (b->hasMoveTarget_) {
      const btTransform target = bt::toBt(b->movePos_, b->moveRot_);
      // A kinematic body gets its velocity from this move (Bullet works it
      // out from the pose it had); a dynamic one is placed there.
      body.setWorldTransform(target);
      // A kinematic body's old pose is left alone here, as its velocity is worked out from the gap
      // between the two.
      if (!b->kinematic_) body.setInterpolationWorldTransform(target);
      body.activate();
    }
    if (!b->kinematic_) {
      const btTransform& pose = body.getWorldTransform();
      // The start point for interpolation and for the sweep in stopAtFirstHit. It is read after a
      // move target is applied, so a placed body is neither blended nor swept across the jump.
      b->prevPos_ = bt::toVec(pose.getOrigin());
      b->prevRot_ = bt::toQuat(pose.getRotation());
    }
    if (!b->kinematic_ && body.isActive()) {
      // The share of velocity kept: drag 0.5 over 0.02 s keeps 0.99. Drag 60 would give -0.2, and
      // the clamp turns that into a stop instead of a reversal.
      const float lin = std::max(0.0f, 1.0f - b->drag * dt);
      const float ang = std::max(0.0f, 1.0f - b->angularDrag * dt);
      body.setLinearVelocity(body.getLinearVelocity() * lin * body.getLinearFactor());
      body.setAngularVelocity(body.getAngularVelocity() * ang * body.getAngularFactor());
    }
    if (b->vehicle_) b->vehicle_->preStep(dt);
  }
}

namespace {

// The first solid thing in the way of a fast body's centre.
struct FastSweep : btCollisionWorld::ClosestConvexResultCallback {
  FastSweep(const btVector3& from, const btVector3& to, const PhysicsWorld& w, const Rigidbody& b, int l,
            const btVector3& dir)
      : ClosestConvexResultCallback(from, to), world(w), body(b), layer(l), direction(dir) {}
  // Called with the layer of the moving body's own object; triggers and the body's own colliders
  // never stop it.
  bool accepts(const Collider& c) const {
    return !c.isTrigger() && c.attachedRigidbody() != &body && world.layersCollide(layer, c.gameObject().layer());
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == bt::kColliderObject) return accepts(*static_cast<const Collider*>(o->getUserPointer()));
    // Another body is let through as a whole, because its children may differ in layer;
    // addSingleResult then judges the child that was hit.
    return o->getUserIndex() == bt::kBodyObject && o->getUserPointer() != &body;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const Collider* c = bt::colliderOf(r.m_hitCollisionObject, r.m_localShapeInfo);
    // Returning the fraction unchanged drops this hit and lets the sweep go on as if nothing had
    // been met.
    if (!c || !accepts(*c)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Only a surface facing the motion counts. Sliding along x over a floor with normal (0, 1, 0)
    // gives 0 and is skipped, or the body would stick to the ground; a wall with normal (-1, 0, 0)
    // gives -1 and stops it.
    if (n.dot(direction) >= 0.0f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const PhysicsWorld& world;
  const Rigidbody& body;
  int layer;
  btVector3 direction;
};

}  // namespace

void PhysicsWorld::stopAtFirstHit(Rigidbody& b) {
  // Bullet's own continuous detection skips compound shapes, which every
  // body here is: a body that moved farther than its threshold in the step
  // sweeps a sphere inside it along the way and is put back at the first
  // hit, where the next step's contact takes over.
  btRigidBody& body = *b.body_;
  const btVector3 from = bt::toBt(b.prevPos_);
  const btVector3 to = body.getWorldTransform().getOrigin();
  const btVector3 motion = to - from;
  const float threshold = body.getCcdMotionThreshold();
  // Compared as squares: with a threshold of 0.5, a move of 0.4 gives 0.16 against 0.25 and no
  // sweep. A move that passes is longer than zero, so normalizing it below is sound.
  if (threshold <= 0.0f || motion.length2() <= threshold * threshold) return;
  const btSphereShape probe(body.getCcdSweptSphereRadius());
  FastSweep cb(from, to, *this, b, b.gameObject().layer(), motion.normalized());
  dynamics_->convexSweepTest(&probe, btTransform(btQuaternion::getIdentity(), from),
                             btTransform(btQuaternion::getIdentity(), to), cb, 0.0f);
  if (!cb.hasHit()) return;
  btTransform pose = body.getWorldTransform();
  // The fraction is a share of the way: 0.25 of a 4 m move puts the centre 1 m along. The rotation
  // and velocity stay as the step left them.
  pose.setOrigin(from + motion * cb.m_closestHitFraction);
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  dynamics_->updateSingleAabb(&body);
}

void PhysicsWorld::postStep() {
  for (Rigidbody* b : bodies_) {
    btRigidBody& body = *b->body_;
    // Comes first, so the transform and curPos_ below get the corrected pose.
    if (!b->kinematic_ && b->ccd_ != CollisionDetectionMode::Discrete && body.isActive()) stopAtFirstHit(*b);
    if (!b->kinematic_) {
      const btVector3 w = body.getAngularVelocity();
      const float limit = std::max(0.0f, b->maxAngularVelocity);
      // Scales the whole vector, which keeps the axis: a spin of 14 with a limit of 7 is
      // multiplied by 0.5.
      if (w.length2() > limit * limit) body.setAngularVelocity(w * (limit / w.length()));
    }
    const btTransform& pose = body.getWorldTransform();
    const Vec3 pos = bt::toVec(pose.getOrigin());
    const Quat rot = bt::toQuat(pose.getRotation());
    // Sleeping bodies have nothing new to report, and a kinematic one follows its transform unless
    // a move target led it.
    if ((body.isActive() && !b->kinematic_) || b->hasMoveTarget_) {
      b->transform().setPositionAndRotation(pos, rot);
      restamp(b->watch_);
    }
    b->curPos_ = pos;
    b->curRot_ = rot;
    b->hasMoveTarget_ = false;
  }
}

void PhysicsWorld::applyInterpolation() {
  const TimeState& t = world_.time();
  if (!(t.fixedDeltaTime > 0)) return;
  // The share of a step that has passed since the last one: time 1.013, fixedTime 1.00 and a step
  // of 0.02 give 0.65. A body that went from 0 to 1 is shown at 0.65, so what is seen trails the
  // simulation by up to one step.
  const float alpha =
      std::clamp(static_cast<float>((t.time - t.fixedTime) / static_cast<double>(t.fixedDeltaTime)), 0.0f, 1.0f);
  for (Rigidbody* b : bodies_) {
    if (b->interpolation != RigidbodyInterpolation::Interpolate || b->kinematic_) continue;
    if (stale(b->watch_)) continue;  // moved by hand since: a teleport wins
    b->transform().setPositionAndRotation(glm::mix(b->prevPos_, b->curPos_, alpha),
                                          glm::slerp(b->prevRot_, b->curRot_, alpha));
    // The blended pose is for show. Without the new stamp, the next sync would push it into Bullet
    // as a teleport.
    restamp(b->watch_);
  }
}

}  // namespace eng
