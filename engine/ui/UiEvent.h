#pragma once
// The event of a UI control (a button's click, a slider's change): scene
// bindings to named methods first, then listeners added in code, each call in
// the order it was added.
//
// A binding names a method of a behaviour ("Paused" on the level hub) and is
// dispatched through Behaviour::call, the one table of named methods. It
// passes the event's value as the argument, or a fixed argument the scene
// gave it (a button bound to `QualitySettingsHandler` with 2).

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {

namespace detail {
/// Logs a binding whose target has no such method (bad scene data).
void reportMissingUiMethod(const Behaviour& target, std::string_view method);
}  // namespace detail

template <class... Args>
class UiEvent {
  static_assert(sizeof...(Args) <= 1, "a UI event carries at most one value");

 public:
  using Fn = std::function<void(Args...)>;

  /// A listener added in code; the returned id removes it again.
  int addListener(Fn fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  void removeListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
  }
  /// Removes the listeners added in code; scene bindings stay.
  void removeAllListeners() { listeners_.clear(); }

  /// A scene binding: calls `method` on `target` with the event's value.
  void bind(Behaviour& target, std::string method) {
    bindings_.push_back({Handle<Behaviour>(&target), std::move(method), false, {}});
  }
  /// A scene binding with a fixed argument in place of the event's value.
  void bind(Behaviour& target, std::string method, Arg fixed) {
    bindings_.push_back({Handle<Behaviour>(&target), std::move(method), true, std::move(fixed)});
  }
  void unbindAll() { bindings_.clear(); }

  int listenerCount() const { return static_cast<int>(listeners_.size() + bindings_.size()); }

  void invoke(Args... args) {
    // Listeners may add or remove listeners, or destroy the control itself.
    const std::vector<Binding> bindings = bindings_;
    const std::vector<Listener> listeners = listeners_;
    for (const Binding& b : bindings) {
      Behaviour* target = b.target.get();
      if (!target) continue;  // its object is gone: nothing to call
      const Arg arg = b.hasFixed ? b.fixed : asArg(args...);
      if (!target->call(b.method, arg)) detail::reportMissingUiMethod(*target, b.method);
    }
    for (const Listener& l : listeners) l.fn(args...);
  }

 private:
  struct Binding {
    Handle<Behaviour> target;
    std::string method;
    bool hasFixed;
    Arg fixed;
  };
  struct Listener {
    int id;
    Fn fn;
  };

  static Arg asArg() { return {}; }
  template <class T>
  static Arg asArg(const T& value) {
    return Arg(value);
  }

  std::vector<Binding> bindings_;
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace eng
