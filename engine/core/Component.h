/*
 * Gives an attached component access to its game object, and through that object to the transform,
 * world, name, tag and sibling components.
 */
#pragma once
// A component is one concern attached to a scene object.

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;
  bool compareTag(std::string_view tag) const;

  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

 private:
  friend class GameObject;
  // Null until the game object takes the component in, so the accessors above must not be used in
  // a component's constructor.
  GameObject* owner_ = nullptr;
};

}  // namespace eng
