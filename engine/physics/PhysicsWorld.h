#pragma once
// The physics state of one world: the Bullet world, the colliders, bodies and
// wheels registered with it, the layer-collision matrix, ignored collider
// pairs and gravity. It steps Bullet at every fixed step and then delivers
// trigger and collision callbacks (see ContactTracker).
//
// Before every step and every query, colliders and bodies whose transforms
// moved are re-posed in Bullet (Transform::changeCount tells which).

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Layers.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;

namespace eng {

class Collider;
class ContactTracker;
class Rigidbody;
class Transform;
class WheelCollider;

class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The physics world of World::current() (made on first use).
  static PhysicsWorld& current();

  void beginFrame() override;
  void fixedStep(float dt) override;
  void sceneUnloading(const Scene& scene) override;
  /// Physics steps before the other modules' fixed-step work.
  int order() const override { return -100; }

  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 g);
  /// What QueryTriggerInteraction::UseGlobal means.
  bool queriesHitTriggers = true;

  bool layersCollide(int a, int b) const;
  void setLayersCollide(int a, int b, bool collide);
  void ignoreCollision(Collider& a, Collider& b, bool ignore);
  bool collisionIgnored(const Collider& a, const Collider& b) const;
  /// Whether two colliders may touch: their layers, an ignored pair, one body.
  bool pairAllowed(const Collider& a, const Collider& b) const;

  /// Every collider in the world: enabled, on an active object. The static
  /// ones (Collider::isStatic) are the level geometry; Collider::worldShape
  /// and MeshCollider::worldTriangles give their solids in world space.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  const std::vector<Rigidbody*>& bodies() const { return bodies_; }

  /// Re-poses what moved since the last call; queries and steps call it.
  void syncTransforms();

  /// The Bullet world, for tools and benchmarks that use Bullet directly.
  btDiscreteDynamicsWorld& bulletWorld() { return *dynamics_; }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  friend class WheelCollider;
  friend class ContactTracker;
  friend class VehicleRig;
  friend struct PhysicsFilters;

  struct Watcher {
    Collider* collider;  // one of these two
    Rigidbody* body;
  };
  /// What the pair filter needs to know of a Bullet object.
  struct ObjectInfo {
    Collider* single = nullptr;  // the collider of a collider object
    Rigidbody* body = nullptr;   // its body (or the body itself)
    bool moving = false;         // has a body or is a character
    bool dynamic = false;        // a body that forces move
    bool trigger = false;
  };

  // Registration (from the components' hooks).
  void addCollider(Collider& c);
  /// Disabled, deactivated or destroyed; `silent` drops its contacts without
  /// exits (its object is being destroyed, or its destructor runs).
  void removeCollider(Collider& c, bool silent);
  void colliderDestroyed(Collider& c);
  void shapeChanged(Collider& c);
  void triggerChanged(Collider& c);
  void addBody(Rigidbody& b);
  void removeBody(Rigidbody& b);
  void dropBody(Rigidbody& b);       // destructor: no hierarchy reads
  void bodyChanged(Rigidbody& b);    // kinematic flag: re-added to Bullet
  void addWheel(WheelCollider& w);
  void removeWheel(WheelCollider& w);

  // Colliders in Bullet.
  Rigidbody* findBody(const Transform& t) const;
  void attach(Collider& c);
  void detach(Collider& c);
  void buildShape(Collider& c);
  void makeOwnObject(Collider& c);
  void addToCompound(Collider& c, Rigidbody& b);
  void removeFromCompound(Collider& c);
  void poseOwnObject(Collider& c);
  void poseChild(Collider& c);
  void colliderMoved(Collider& c);
  void reattach(Collider& c);
  void forgetPairs(Collider& c);
  void attachWheel(WheelCollider& w);

  // Bodies in Bullet.
  void bodyMoved(Rigidbody& b);
  void syncBody(Rigidbody& b);  // only this body, if its transform moved
  void refreshMass(Rigidbody& b);
  void compoundChanged(Rigidbody& b);
  void adoptInSubtree(Rigidbody& b);
  void rebuildVehicle(Rigidbody& b);

  // Watches.
  int addWatch(const Transform& t, Collider* c, Rigidbody* b);
  void removeWatch(int index);
  void restamp(int index);
  bool stale(int index) const;

  // Filtering.
  ObjectInfo info(const btCollisionObject* o) const;
  bool objectsMayCollide(const btCollisionObject* a, const btCollisionObject* b) const;
  void refilter(btCollisionObject* o);
  void wakeAround(const btCollisionObject& o);
  static constexpr size_t kBodiesWokenOneByOne = 48;
  /// The bodies forces move (the only ones a wake can change), rebuilt
  /// after a body comes, goes or changes its kinematic flag.
  const std::vector<Rigidbody*>& movableBodies();
  void checkLayers();

  // The step.
  void preStep(float dt);
  void postStep();
  void stopAtFirstHit(Rigidbody& b);
  void applyInterpolation();

  World& world_;
  std::unique_ptr<btCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btCollisionShape> placeholder_;  // the only child of a body without colliders
  std::unique_ptr<ContactTracker> contacts_;

  Vec3 gravity_;
  uint32_t layerMatrix_[Layers::kCount];
  std::unordered_set<uint64_t> ignoredPairs_;

  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Rigidbody*> movable_;
  bool movableStale_ = true;
  std::vector<WheelCollider*> wheels_;
  // The transforms to compare before every query, kept apart from the rest
  // so that the scan reads as little memory as it can.
  std::vector<const Transform*> watched_;
  std::vector<uint64_t> seen_;
  uint64_t syncedEpoch_ = ~uint64_t{0};  // pose epoch at the last sync
  size_t syncedWatched_ = 0;
  std::vector<Watcher> watchers_;
  std::vector<Collider*> orphans_;  // lost their body in a destructor
  bool stepping_ = false;
};

}  // namespace eng
