#pragma once
// A behaviour is a component with a lifecycle, named methods, delayed calls
// and routines.
//
// Lifecycle, in order: awake (once, when its object is first active),
// onEnable, start (before the first update; for objects made during a frame,
// on the next frame), then per frame fixedUpdate (0..n times), update,
// lateUpdate; onDisable when disabled or deactivated; onDestroy at the end of
// the frame it was destroyed in. Trigger and collision hooks run after the
// physics step. Overrides of the hooks must be public: the engine skips the
// per-frame lists of hooks a class does not override.

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {

class Collider;
struct Collision;

/// The argument of a named method, a send-message or an animation event.
using Arg = std::any;

/// Reads a numeric argument of any numeric kind; `fallback` otherwise.
float argFloat(const Arg& arg, float fallback = 0.0f);
int argInt(const Arg& arg, int fallback = 0);
std::string argString(const Arg& arg, std::string fallback = {});

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// Enabled, awake and on an object active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }

  // Lifecycle hooks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onApplicationPause(bool) {}
  virtual void onApplicationFocus(bool) {}
  virtual void onApplicationQuit() {}

  // Named methods: what scenes, buttons, animation events, delayed calls and
  // send-message address by name.
  void method(std::string name, std::function<void()> fn);
  void method(std::string name, std::function<void(const Arg&)> fn);
  void routine(std::string name, std::function<Routine()> fn);
  void routine(std::string name, std::function<Routine(const Arg&)> fn);
  bool hasMethod(std::string_view name) const;
  /// Calls a named method now (or starts the named routine); false if none.
  bool call(std::string_view name, const Arg& arg = {});

  // Delayed calls in game time. They keep running while the object is
  // inactive or the behaviour disabled, and die with the behaviour.
  void invoke(std::string name, float delay);
  void invokeRepeating(std::string name, float delay, float rate);
  void cancelInvoke(std::string_view name);
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;
  bool isInvoking() const;

  // Routines.
  RoutineHandle startRoutine(Routine routine, std::string name = {});
  RoutineHandle startRoutine(std::string_view name, const Arg& arg = {});
  void stopRoutine(RoutineHandle routine);
  /// Stops every routine started under that name.
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  bool isRunning(RoutineHandle routine) const;

 private:
  friend class GameObject;
  friend class World;

  struct NamedMethod {
    std::string name;
    std::function<void(const Arg&)> fn;
  };
  struct NamedRoutine {
    std::string name;
    std::function<Routine(const Arg&)> fn;
  };
  std::vector<NamedMethod> methods_;
  std::vector<NamedRoutine> routines_;

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;       // onEnable delivered, onDisable not yet
  bool startQueued_ = false;
  uint32_t hooks_ = 0;      // which per-frame hooks the class overrides
};

}  // namespace eng
