#pragma once
// An event of an effect component (a path's waypoint, a finished dissolve):
// scene bindings to named methods first, then callbacks added in code, each
// in the order it was added.
//
// A binding names a method of a behaviour (`HeliWayPoit` on a helicopter,
// with the waypoint index as its fixed argument) and goes through
// Behaviour::call, the one table of named methods.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {

class EffectEvent {
 public:
  /// A scene binding: calls `method` on `target` with `arg`.
  void bind(Behaviour& target, std::string method, Arg arg = {});
  /// A callback added in code.
  void add(std::function<void()> fn);
  void clear();
  bool empty() const { return bindings_.empty() && callbacks_.empty(); }

  /// Calls every binding whose target still exists, then every callback. A
  /// binding to a missing method is bad scene data: logged, then skipped.
  void invoke() const;

 private:
  struct Binding {
    Handle<Behaviour> target;
    std::string method;
    Arg arg;
  };
  std::vector<Binding> bindings_;
  std::vector<std::function<void()>> callbacks_;
};

}  // namespace eng
