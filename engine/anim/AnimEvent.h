#pragma once
// Animation events: named methods called on the animated object's behaviours
// when a state or clip passes a point of its timeline.
//
// Times are normalised (0 the start, 1 the end of the clip). A looping clip
// fires each event once per loop; a clip that plays once fires it once.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {

struct AnimEvent {
  float time = 0.0f;  ///< normalised time in the clip, 0..1
  std::string method{};
  Arg arg{};
};

namespace anim {

/// How many of the points `at + k` (k = 0, 1, 2... while `repeat`, only k = 0
/// otherwise) lie in (from, to]; with `includeFrom` in [from, to]. Normalised
/// times drift by rounding, so the bounds carry a small tolerance that is the
/// same on both sides: a point is never counted by two neighbouring windows.
int crossings(double from, double to, double at, bool repeat, bool includeFrom);

/// A fired event waiting to be sent once the animator has finished its step
/// (a method may play states, set parameters or disable the animator).
struct PendingEvent {
  std::string method{};
  Arg arg{};
};

/// Appends the events of `events` passed while the time went from `from` to `to`.
void collectEvents(const std::vector<AnimEvent>& events, double from, double to, bool repeat,
                   bool includeFrom, std::vector<PendingEvent>& out);

/// Sends each event to the behaviours of `target` that have a method of its
/// name; events without a receiver are ignored.
void sendEvents(GameObject& target, std::vector<PendingEvent>& events);

}  // namespace anim
}  // namespace eng
