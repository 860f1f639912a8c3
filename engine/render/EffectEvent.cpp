/*
 * Stores two lists of handlers and runs them on demand, bindings before callbacks. Targets are
 * held by handle, so a destroyed one is skipped.
 */
#include "engine/render/EffectEvent.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace eng {

void EffectEvent::bind(Behaviour& target, std::string method, Arg arg) {
  bindings_.push_back({Handle<Behaviour>(&target), std::move(method), std::move(arg)});
}

void EffectEvent::add(std::function<void()> fn) { callbacks_.push_back(std::move(fn)); }

void EffectEvent::clear() {
  bindings_.clear();
  callbacks_.clear();
}

// Handlers added during a call wait for the next one, and clear() does not stop those already
// copied.
void EffectEvent::invoke() const {
  // A handler may change this event or destroy its owner: work on copies.
  const std::vector<Binding> bindings = bindings_;
  const std::vector<std::function<void()>> callbacks = callbacks_;
  for (const Binding& b : bindings) {
    // Looked up just before its call, so a target destroyed by an earlier handler is skipped too.
    Behaviour* target = b.target.get();
    if (!target) continue;
    if (!target->call(b.method, b.arg))
      Log::warning(fmt::format("Effect event: '{}' has no method '{}'", target->name(), b.method));
  }
  for (const auto& fn : callbacks)
    if (fn) fn();
}

}  // namespace eng
