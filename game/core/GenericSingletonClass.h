#pragma once
// A component base that keeps the first instance of T alive across scene
// loads: later copies destroy their object when they wake, before anything on
// it runs. Every caller reaches the survivor through `instance`.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

template <class T>
class GenericSingletonClass : public eng::Behaviour {
 public:
  /// The live instance; empty once its object is destroyed.
  static inline eng::Handle<T> instance;
  static T* Instance() { return instance.get(); }

  /// Subclasses that override awake() call this first and return at once
  /// when it reports a duplicate.
  void awake() override { claimInstance(); }

 protected:
  /// False when this copy is a duplicate and its object is being destroyed.
  bool claimInstance() {
    eng::Log::info("GSC awake invoked");
    bool first = false;
    if (!instance) {
      instance = static_cast<T*>(this);
      world().dontDestroyOnLoad(gameObject());
      first = true;
    } else {
      eng::Log::info(instance->gameObject().name + ": instance not null");
      world().destroy(&gameObject());
    }
    eng::Log::info(instance->gameObject().name + ": Awake of Instance");
    return first;
  }
};
