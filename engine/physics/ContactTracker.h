#pragma once
// Trigger and collision contacts between colliders, step to step.
//
// After each Bullet step the contact manifolds are read into a sorted list of
// touching collider pairs and compared with the previous step's list: new
// pairs enter, kept pairs stay, missing pairs exit. The events are copied out
// first and delivered afterwards, so nothing a callback does (destroying,
// deactivating, moving, querying) reaches into Bullet's own iteration. A
// collider whose object is destroyed or deactivated gets no further calls,
// and nobody hears about it again.
//
// A collider that leaves the world while touching (disabled, deactivated, or
// removed as a component) ends its trigger contacts with an exit; when its
// whole object is destroyed its contacts end silently.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;

namespace eng {

class Collider;
class PhysicsWorld;

class ContactTracker {
 public:
  explicit ContactTracker(PhysicsWorld& physics) : physics_(physics) {}

  /// Reads the manifolds after a step and works out the events.
  void gather(btCollisionDispatcher& dispatcher);
  /// Delivers the events of the last gather and the exits of colliders that left.
  void deliver();
  /// The collider leaves the world; unless `silent`, its trigger contacts
  /// exit at the next delivery.
  void leaving(const Collider& c, bool silent);
  /// The collider is being destroyed: exits waiting for it go out now.
  void flush(const Collider& c);
  /// Whether the two touch (as of the last step).
  bool touching(const Collider& a, const Collider& b) const;

 private:
  static constexpr int kMaxPoints = 8;
  struct Point {
    Vec3 point;
    Vec3 normal;  // toward a
    float separation;
    float impulse;
  };
  struct Entry {
    uint64_t key = 0;
    Handle<Collider> a, b;  // a has the lower object slot
    bool trigger = false;
    int count = 0;
    Point points[kMaxPoints];
    float impulse = 0;
    Vec3 relativeVelocity{0};  // b's velocity minus a's
    bool asleep = false;       // both sides asleep: still touching, but quiet
  };
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    Phase phase;
    bool left;  // an exit because a collider left the world
    Entry entry;
  };
  struct Raw {
    uint64_t key;
    Collider* a;
    Collider* b;
    bool trigger;
    bool asleep;
    Point p;
  };

  void buildEntries();
  void send(const Event& e, bool fromB);
  bool live(const Collider* c) const;
  static Vec3 velocityOf(const Collider& c);  // as the step began

  PhysicsWorld& physics_;
  std::vector<Raw> raw_;
  std::vector<Entry> live_, next_;
  std::vector<Event> events_;
  std::vector<Event> exits_;
};

}  // namespace eng
