#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

uint64_t keyOf(const Collider& a, const Collider& b) {
  return static_cast<uint64_t>(a.slot()) << 32 | b.slot();
}

bool involves(const Collider* x, const Collider& c) { return x == &c; }

// An object that can take calls: alive, active, not on its way out.
bool receptive(const GameObject& o) { return o.activeInHierarchy() && !o.isDestroying(); }

}  // namespace

Vec3 ContactTracker::velocityOf(const Collider& c) {
  if (const Rigidbody* b = c.attachedRigidbody()) return b->stepVelocity_;
  if (c.kind() == ColliderKind::Character) return static_cast<const CharacterController&>(c).velocity();
  return Vec3(0);
}

bool ContactTracker::live(const Collider* c) const {
  return c && c->inWorld() && receptive(c->gameObject()) && c->isActiveAndEnabled();
}

void ContactTracker::gather(btCollisionDispatcher& dispatcher) {
  raw_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // Bullet leaves the manifold of two sleepers as it was: they still touch.
    const bool asleep = !o0->isActive() && !o1->isActive();
    if (!physics_.objectsMayCollide(o0, o1)) continue;
    const float breaking = m->getContactBreakingThreshold();
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      Collider* c0 = bt::colliderOf(o0, p.m_index0);
      Collider* c1 = bt::colliderOf(o1, p.m_index1);
      if (!c0 || !c1 || c0 == c1 || !physics_.pairAllowed(*c0, *c1)) continue;
      const bool trigger = c0->isTrigger() || c1->isTrigger();
      const float d = p.getDistance();
      // A trigger is entered only by overlap; a collision lasts while Bullet
      // keeps the point.
      if (trigger ? d > 0.0f : d > breaking) continue;
      // A character controller reports what it bumps into through move().
      if (!trigger && (c0->kind() == ColliderKind::Character || c1->kind() == ColliderKind::Character)) continue;
      Point pt{(bt::toVec(p.getPositionWorldOnA()) + bt::toVec(p.getPositionWorldOnB())) * 0.5f,
               bt::toVec(p.m_normalWorldOnB), d, p.getAppliedImpulse()};
      if (c0->slot() > c1->slot()) {
        std::swap(c0, c1);
        pt.normal = -pt.normal;
      }
      raw_.push_back({keyOf(*c0, *c1), c0, c1, trigger, asleep, pt});
    }
  }
  std::stable_sort(raw_.begin(), raw_.end(), [](const Raw& x, const Raw& y) { return x.key < y.key; });
  buildEntries();

  // Both lists are sorted by key: walk them side by side.
  events_.clear();
  size_t i = 0, j = 0;
  while (i < next_.size() || j < live_.size()) {
    if (j == live_.size() || (i < next_.size() && next_[i].key < live_[j].key)) {
      events_.push_back({Phase::Enter, false, next_[i++]});
    } else if (i == next_.size() || live_[j].key < next_[i].key) {
      events_.push_back({Phase::Exit, false, live_[j++]});
    } else if (next_[i].trigger != live_[j].trigger) {
      // Became a trigger (or stopped being one) while touching.
      events_.push_back({Phase::Exit, false, live_[j++]});
      events_.push_back({Phase::Enter, false, next_[i++]});
    } else {
      // Sleepers stay in touch without a word.
      if (!next_[i].asleep) events_.push_back({Phase::Stay, false, next_[i]});
      ++i;
      ++j;
    }
  }
  live_.swap(next_);
}

void ContactTracker::buildEntries() {
  next_.clear();
  for (size_t i = 0; i < raw_.size();) {
    const Raw& first = raw_[i];
    Entry e;
    e.key = first.key;
    e.a.reset(first.a);
    e.b.reset(first.b);
    e.trigger = first.trigger;
    e.asleep = first.asleep;
    e.relativeVelocity = velocityOf(*first.b) - velocityOf(*first.a);
    for (; i < raw_.size() && raw_[i].key == first.key; ++i) {
      e.impulse += raw_[i].p.impulse;
      if (e.count < kMaxPoints) e.points[e.count++] = raw_[i].p;
    }
    next_.push_back(e);
  }
}

void ContactTracker::deliver() {
  // Exits of colliders that left go first: they happened before this step.
  if (!exits_.empty()) {
    std::vector<Event> exits;
    exits.swap(exits_);
    for (const Event& e : exits) {
      send(e, false);
      send(e, true);
    }
  }
  // Callbacks cannot add events: the list is complete until the next gather.
  for (const Event& e : events_) {
    send(e, false);
    send(e, true);
  }
  events_.clear();
}

void ContactTracker::send(const Event& e, bool fromB) {
  Collider* self = fromB ? e.entry.b.get() : e.entry.a.get();
  Collider* other = fromB ? e.entry.a.get() : e.entry.b.get();
  if (!self || !other) return;
  // A collider that has left the world only hears of it when its object is
  // still about; otherwise both parties must still be in play.
  auto ok = [&](const Collider* c) { return e.left ? receptive(c->gameObject()) : live(c); };
  if (!ok(self) || !ok(other)) return;

  ContactPoint points[kMaxPoints];
  Collision collision;
  if (!e.entry.trigger) {
    const float sign = fromB ? -1.0f : 1.0f;
    const int count = e.phase == Phase::Exit ? 0 : e.entry.count;
    for (int i = 0; i < count; ++i) {
      const Point& p = e.entry.points[i];
      points[i] = {p.point, p.normal * sign, p.separation, self, other};
    }
    Vec3 normal(0);
    for (int i = 0; i < count; ++i) normal += points[i].normal;
    collision.collider = other;
    collision.rigidbody = other->attachedRigidbody();
    collision.gameObject = &other->gameObject();
    collision.transform = collision.rigidbody ? &collision.rigidbody->transform() : &other->transform();
    collision.relativeVelocity = e.entry.relativeVelocity * sign;
    collision.impulse = count > 0 ? math::normalized(normal) * e.entry.impulse : Vec3(0);
    collision.contacts = std::span<const ContactPoint>(points, static_cast<size_t>(count));
  }

  // The collider's object hears, and the object of its body when that is
  // another one.
  GameObject* receivers[2] = {&self->gameObject(), nullptr};
  if (const Rigidbody* b = self->attachedRigidbody(); b && &b->gameObject() != receivers[0])
    receivers[1] = &b->gameObject();
  for (GameObject* o : receivers) {
    if (!o) continue;
    // Behaviours added by a callback wait for the next contact.
    const size_t n = o->components().size();
    for (size_t i = 0; i < n && i < o->components().size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(o->components()[i].get());
      if (!b || !b->isActiveAndEnabled()) continue;
      // Whatever the last call did, stop calling about a party that went.
      if (!receptive(*o) || !ok(self) || !ok(other)) return;
      switch (e.phase) {
        case Phase::Enter:
          if (e.entry.trigger) { b->onTriggerEnter(*other); } else { b->onCollisionEnter(collision); }
          break;
        case Phase::Stay:
          if (e.entry.trigger) { b->onTriggerStay(*other); } else { b->onCollisionStay(collision); }
          break;
        case Phase::Exit:
          if (e.entry.trigger) { b->onTriggerExit(*other); } else { b->onCollisionExit(collision); }
          break;
      }
    }
  }
}

void ContactTracker::leaving(const Collider& c, bool silent) {
  auto it = std::remove_if(live_.begin(), live_.end(), [&](const Entry& e) {
    if (!involves(e.a.get(), c) && !involves(e.b.get(), c)) return false;
    if (!silent && e.trigger) exits_.push_back({Phase::Exit, true, e});
    return true;
  });
  live_.erase(it, live_.end());
  if (silent) std::erase_if(exits_, [&](const Event& e) { return involves(e.entry.a.get(), c) || involves(e.entry.b.get(), c); });
}

void ContactTracker::flush(const Collider& c) {
  std::vector<Event> now;
  std::erase_if(exits_, [&](const Event& e) {
    if (!involves(e.entry.a.get(), c) && !involves(e.entry.b.get(), c)) return false;
    now.push_back(e);
    return true;
  });
  for (const Event& e : now) {
    send(e, false);
    send(e, true);
  }
}

bool ContactTracker::touching(const Collider& a, const Collider& b) const {
  const uint64_t key = a.slot() < b.slot() ? keyOf(a, b) : keyOf(b, a);
  auto it = std::lower_bound(live_.begin(), live_.end(), key, [](const Entry& e, uint64_t k) { return e.key < k; });
  return it != live_.end() && it->key == key;
}

}  // namespace eng
