#include "engine/anim/AnimEvent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace eng::anim {
namespace {
constexpr double kTolerance = 1e-6;
}  // namespace

int crossings(double from, double to, double at, bool repeat, bool includeFrom) {
  if (to < from) return 0;
  // Shift both bounds by the tolerance so a point that rounding left just
  // short of a window end still counts in that window, and not in the next.
  const double lo = from + kTolerance;
  const double hi = to + kTolerance;
  if (!repeat) {
    const bool after = includeFrom ? at >= from - kTolerance : at > lo;
    return after && at <= hi ? 1 : 0;
  }
  // Count integers k >= 0 with lo < at + k <= hi (or from <= at + k).
  const double firstK = includeFrom ? std::ceil(from - kTolerance - at) : std::floor(lo - at) + 1.0;
  const double lastK = std::floor(hi - at);
  const double count = lastK - std::max(firstK, 0.0) + 1.0;
  return count > 0 ? static_cast<int>(count) : 0;
}

void collectEvents(const std::vector<AnimEvent>& events, double from, double to, bool repeat,
                   bool includeFrom, std::vector<PendingEvent>& out) {
  if (events.empty() || to < from) return;
  // Loop by loop, so several loops passed in one step fire in timeline order.
  const double startLoop = std::floor(from);
  const double endLoop = std::floor(to + kTolerance);
  for (double loop = repeat ? startLoop : 0.0; loop <= (repeat ? endLoop : 0.0); loop += 1.0) {
    for (const AnimEvent& e : events) {
      const double at = loop + e.time;
      if (crossings(from, to, at, false, includeFrom) > 0) out.push_back({e.method, e.arg});
    }
  }
}

void sendEvents(GameObject& target, std::vector<PendingEvent>& events) {
  for (PendingEvent& e : events) target.sendMessage(e.method, e.arg, SendOptions::DontRequireReceiver);
  events.clear();
}

}  // namespace eng::anim
