/*
 * Implements how a game object owns its components, reports changes to its world and passes named
 * messages to its behaviours. Components enter through attach(), which hands behaviours to the
 * world for registration and waking. The three send methods differ in which objects they visit;
 * each adds up the receivers from deliverMessage() and logs an error if there were none and one
 * was required.
 */
#include "engine/core/GameObject.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string n, int scene) : name(std::move(n)), world_(&world), scene_(scene) {
  // The transform bypasses attach() and is always the first element, which is what lets the
  // destructor remove it last.
  auto t = std::unique_ptr<Transform>(new Transform());
  t->owner_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components go in reverse order, the transform last, so a component's
  // destructor may still read its object's pose.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::error(fmt::format("A game object can only be in one layer. The layer needs to be in the range [0...31]; "
                           "'{}' was given {}",
                           name, layer));
    return;
  }
  layer_ = layer;
}

// Only the object's own flag changes here; activeInHierarchy_, which message delivery tests, is
// left alone and the world is notified. Setting the same value again does nothing.
void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  world_->activeChanged(*this);
}

void GameObject::attach(std::unique_ptr<Component> component, uint32_t hooks) {
  Component* c = component.get();
  // Owner and list entry are set before the world hears of the behaviour, so code run on waking
  // can already reach its object and siblings.
  c->owner_ = this;
  components_.push_back(std::move(component));
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    world_->registerBehaviour(*b, hooks);
    if (world_->buildDepth_ > 0) {
      // The queue takes the object, not the behaviour, so an object given three behaviours during
      // a build is queued three times.
      world_->wakeQueue_.push_back(this);
    } else {
      world_->wake(*b);
    }
  }
}

void GameObject::parentChanged() {
  const Transform* p = transform_->parent();
  // An object moved to the top level has no parent to copy from and keeps its scene.
  if (p) scene_ = p->gameObject().scene_;
  world_->destroyMarksChanged(*this);
  world_->activeChanged(*this);
}

int GameObject::deliverMessage(std::string_view method, const Arg& arg) {
  if (!activeInHierarchy_ || destroying_) return 0;
  int receivers = 0;
  // Indexed, with the size read anew each round, because a called method may add components and
  // reallocate the vector. A behaviour added that way is also reached by this message.
  for (size_t i = 0; i < components_.size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(components_[i].get()); b && b->hasMethod(method)) {
      ++receivers;
      b->call(method, arg);
    }
  return receivers;
}

void GameObject::reportNoReceiver(std::string_view method) const {
  Log::error(fmt::format("SendMessage {} has no receiver!", method));
}

void GameObject::sendMessage(std::string_view method, const Arg& arg, SendOptions options) {
  if (deliverMessage(method, arg) == 0 && options == SendOptions::RequireReceiver) reportNoReceiver(method);
}

void GameObject::broadcastMessage(std::string_view method, const Arg& arg, SendOptions options) {
  // Lists the whole subtree breadth-first before anything is sent: a root with children A and B,
  // where A has child C, gives root, A, B, C. Children added by a handler are therefore not
  // visited, and handles are kept so that objects that no longer resolve are skipped.
  std::vector<Handle<GameObject>> order{Handle<GameObject>(this)};
  for (size_t i = 0; i < order.size(); ++i)
    if (GameObject* o = order[i].get())
      for (Transform* c : o->transform().children()) order.emplace_back(&c->gameObject());
  int receivers = 0;
  for (auto& h : order)
    if (GameObject* o = h.get()) receivers += o->deliverMessage(method, arg);
  if (receivers == 0 && options == SendOptions::RequireReceiver) reportNoReceiver(method);
}

void GameObject::sendMessageUpwards(std::string_view method, const Arg& arg, SendOptions options) {
  int receivers = 0;
  // The parent is read after delivery, so a handler that moves its object changes which ancestors
  // come next.
  for (Transform* t = transform_; t; t = t->parent()) receivers += t->gameObject().deliverMessage(method, arg);
  if (receivers == 0 && options == SendOptions::RequireReceiver) reportNoReceiver(method);
}

// Component forwards ---------------------------------------------------------

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::name() const { return owner_->name; }
bool Component::compareTag(std::string_view tag) const { return owner_->compareTag(tag); }

}  // namespace eng
