#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform and
// its components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace eng {

class World;

/// Bits for the per-frame hooks a behaviour class overrides.
enum HookBits : uint32_t { kHookFixedUpdate = 1, kHookUpdate = 2, kHookLateUpdate = 4 };

template <class T>
constexpr uint32_t overriddenHooks() {
  uint32_t bits = 0;
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>) bits |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Behaviour::*)()>) bits |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>) bits |= kHookLateUpdate;
  }
  return bits;
}

enum class SendOptions { RequireReceiver, DontRequireReceiver };

class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";

  ~GameObject() override;

  int layer() const { return layer_; }
  void setLayer(int layer);
  bool compareTag(std::string_view t) const { return tag == t; }

  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }
  int sceneHandle() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);
  /// Destruction has been requested for this object or one above it; it goes
  /// at the end of the frame (unless it is moved out from under a destroyed
  /// parent before then).
  bool isDestroying() const { return destroying_; }

  /// Adds a component. Outside a scene or template build, a behaviour wakes
  /// at once (awake, onEnable) when the object is active.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned), overriddenHooks<T>());
    return ref;
  }

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_->children())
      if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* found = t->gameObject().getComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls the named method on every behaviour of this object (disabled ones
  /// too); nothing is sent to an inactive object.
  void sendMessage(std::string_view method, const Arg& arg = {},
                   SendOptions options = SendOptions::RequireReceiver);
  /// The same, on this object and every descendant.
  void broadcastMessage(std::string_view method, const Arg& arg = {},
                        SendOptions options = SendOptions::RequireReceiver);
  /// The same, on this object and every ancestor.
  void sendMessageUpwards(std::string_view method, const Arg& arg = {},
                          SendOptions options = SendOptions::RequireReceiver);

 private:
  friend class World;
  friend class Transform;
  GameObject(World& world, std::string name, int scene);

  void attach(std::unique_ptr<Component> component, uint32_t hooks);
  void parentChanged();
  int deliverMessage(std::string_view method, const Arg& arg);
  void reportNoReceiver(std::string_view method) const;

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_->children())
      c->gameObject().collectInChildren<T>(out, includeInactive);
  }

  World* world_;
  Transform* transform_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  int scene_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;  // destroy() was called on this object itself
  bool dying_ = false;             // its destruction has begun: it goes this frame
  bool destroying_ = false;        // one of the two, here or on an ancestor
};

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
  return owner_->getComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
  return owner_->getComponentsInChildren<T>(includeInactive);
}

}  // namespace eng
