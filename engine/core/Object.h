#pragma once
// Base of every engine object (scene objects and their components), and the
// handle that refers to one across frames.
//
// Each live object holds a slot in a process-wide table; destroying it bumps
// the slot's generation, so every handle to it reads empty from then on.

#include <cstdint>
#include <string>
#include <type_traits>

namespace eng {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

  /// True while the slot still belongs to the object of that generation.
  static bool alive(uint32_t slot, uint32_t generation);

 private:
  uint32_t slot_;
  uint32_t generation_;
};

/// A weak reference: reads empty once its target is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) {
    reset(other.get());
  }

  T* get() const { return ptr_ && Object::alive(slot_, gen_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  void reset(T* target = nullptr) {
    ptr_ = target;
    if (target) {
      const Object* o = target;
      slot_ = o->slot();
      gen_ = o->generation();
    } else {
      slot_ = gen_ = 0;
    }
  }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

}  // namespace eng
