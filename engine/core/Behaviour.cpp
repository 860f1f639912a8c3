/*
 * Reads loosely typed arguments, keeps a behaviour's tables of named methods and routines, and
 * passes enabling, delayed calls and routine control on to the world. A name must be registered
 * with method() or routine() before call() can find it; call() runs a method directly but hands a
 * routine to the world through startRoutine().
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

// Tries exact stored types in turn; the pointer form of any_cast gives null on a mismatch instead
// of throwing. An int 3 reads as 3.0, while a bool gives the fallback.
float argFloat(const Arg& arg, float fallback) {
  if (const float* f = std::any_cast<float>(&arg)) return *f;
  if (const double* d = std::any_cast<double>(&arg)) return static_cast<float>(*d);
  if (const int* i = std::any_cast<int>(&arg)) return static_cast<float>(*i);
  return fallback;
}

int argInt(const Arg& arg, int fallback) {
  if (const int* i = std::any_cast<int>(&arg)) return *i;
  if (const bool* b = std::any_cast<bool>(&arg)) return *b ? 1 : 0;
  // Truncates toward zero: 2.9 becomes 2.
  if (const float* f = std::any_cast<float>(&arg)) return static_cast<int>(*f);
  return fallback;
}

std::string argString(const Arg& arg, std::string fallback) {
  if (const std::string* s = std::any_cast<std::string>(&arg)) return *s;
  if (const char* const* c = std::any_cast<const char*>(&arg)) return *c;
  return fallback;
}

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // enabled_ is already changed here, so the world can see the new value while it refreshes.
  world().refreshLive(*this);
}

void Behaviour::method(std::string name, std::function<void()> fn) {
  method(std::move(name), [fn = std::move(fn)](const Arg&) { fn(); });
}

// Names are unique within the table: registering one again replaces its function and keeps its
// place.
void Behaviour::method(std::string name, std::function<void(const Arg&)> fn) {
  for (NamedMethod& m : methods_)
    if (m.name == name) {
      m.fn = std::move(fn);
      return;
    }
  methods_.push_back({std::move(name), std::move(fn)});
}

void Behaviour::routine(std::string name, std::function<Routine()> fn) {
  routine(std::move(name), [fn = std::move(fn)](const Arg&) { return fn(); });
}

void Behaviour::routine(std::string name, std::function<Routine(const Arg&)> fn) {
  for (NamedRoutine& r : routines_)
    if (r.name == name) {
      r.fn = std::move(fn);
      return;
    }
  routines_.push_back({std::move(name), std::move(fn)});
}

bool Behaviour::hasMethod(std::string_view name) const {
  for (const NamedMethod& m : methods_)
    if (m.name == name) return true;
  for (const NamedRoutine& r : routines_)
    if (r.name == name) return true;
  return false;
}

// Methods are searched before routines, so a method hides a routine of the same name.
bool Behaviour::call(std::string_view name, const Arg& arg) {
  for (NamedMethod& m : methods_)
    if (m.name == name) {
      auto fn = m.fn;  // the method may register methods
      fn(arg);
      return true;
    }
  for (NamedRoutine& r : routines_)
    if (r.name == name) {
      // Started under its name so that stopRoutine(name) can address it.
      startRoutine(r.fn(arg), std::string(name));
      return true;
    }
  return false;
}

void Behaviour::invoke(std::string name, float delay) { world().addInvoke(*this, std::move(name), delay, -1.0f); }
void Behaviour::invokeRepeating(std::string name, float delay, float rate) {
  world().addInvoke(*this, std::move(name), delay, rate);
}
void Behaviour::cancelInvoke(std::string_view name) { world().cancelInvokes(*this, name); }
void Behaviour::cancelInvoke() { world().cancelInvokes(*this); }
bool Behaviour::isInvoking(std::string_view name) const { return world().isInvoking(*this, name); }
bool Behaviour::isInvoking() const { return world().isInvoking(*this); }

RoutineHandle Behaviour::startRoutine(Routine routine, std::string name) {
  return world().startRoutine(*this, std::move(routine), std::move(name));
}

// Looks only at routines, unlike call(); an unknown name gives a default handle.
RoutineHandle Behaviour::startRoutine(std::string_view name, const Arg& arg) {
  for (NamedRoutine& r : routines_)
    if (r.name == name) return startRoutine(r.fn(arg), std::string(name));
  return {};
}

void Behaviour::stopRoutine(RoutineHandle routine) { world().stopRoutine(routine); }
void Behaviour::stopRoutine(std::string_view name) {
  // Routines started without a name carry an empty one, so an empty request is ignored rather than
  // passed on.
  if (!name.empty()) world().stopRoutines(*this, name);
}
void Behaviour::stopAllRoutines() { world().stopRoutines(*this); }
bool Behaviour::isRunning(RoutineHandle routine) const { return world().isRunning(routine); }

}  // namespace eng
