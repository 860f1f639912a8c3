/*
 * Keeps the finger bookkeeping that a concrete gesture builds on. Each frame, process clears the
 * last outcome, sorts followed fingers into held and lifted, updates the focus and then calls the
 * subclass's evaluate. A failure blocks evaluate until no followed finger is left. Links between
 * gestures that may run together are raw pointers held on both sides, so they must be added and
 * removed in pairs.
 */
#include "engine/input/GestureRecognizer.h"

#include <algorithm>

namespace eng {

std::string_view toString(GestureState state) {
  switch (state) {
    case GestureState::Possible: return "Possible";
    case GestureState::Began: return "Began";
    case GestureState::Executing: return "Executing";
    case GestureState::Ended: return "Ended";
    case GestureState::Failed: return "Failed";
  }
  return "?";
}

GestureRecognizer::~GestureRecognizer() {
  // Without this, the partners would keep a dangling pointer to this gesture.
  for (GestureRecognizer* other : simultaneous_) std::erase(other->simultaneous_, this);
}

void GestureRecognizer::reset() {
  state_ = GestureState::Possible;
  ids_.clear();
  current_.clear();
  lifted_.clear();
  added_ = 0;
  waitForLift_ = false;
  delta_ = {0, 0};
  clear();
}

void GestureRecognizer::allowSimultaneous(GestureRecognizer& other) {
  if (&other == this || allowedWith(other)) return;
  simultaneous_.push_back(&other);
  other.simultaneous_.push_back(this);
}

bool GestureRecognizer::allowedWith(const GestureRecognizer& other) const {
  return std::find(simultaneous_.begin(), simultaneous_.end(), &other) != simultaneous_.end();
}

void GestureRecognizer::fail() {
  // The finger ids stay, so process can still tell when they lift.
  waitForLift_ = true;
  clear();
  setState(GestureState::Failed);
}

void GestureRecognizer::setState(GestureState state) {
  state_ = state;
  if (stateUpdated) stateUpdated(*this);
}

void GestureRecognizer::process(const std::vector<Touch>& touches, double now) {
  if (state_ == GestureState::Ended || state_ == GestureState::Failed) {
    // Assigned directly, so this return to Possible makes no stateUpdated call.
    state_ = GestureState::Possible;
    delta_ = {0, 0};
  }
  if (!enabled) {
    if (!ids_.empty()) reset();
    return;
  }

  // Follow fingers that land in the area; drop the ones gone.
  current_.clear();
  lifted_.clear();
  added_ = 0;
  for (const Touch& t : touches) {
    const bool followed = std::find(ids_.begin(), ids_.end(), t.id) != ids_.end();
    // Only a landing counts: a finger that slides into the area later is not followed.
    if (!followed && t.phase == TouchPhase::Began && (!area || area->contains(t.position))) {
      ids_.push_back(t.id);
      ++added_;
      current_.push_back(t);
    } else if (followed) {
      (t.active() ? current_ : lifted_).push_back(t);
    }
  }
  // Drops lifted fingers and also ids that vanished from the touch list without an end.
  std::erase_if(ids_, [&](int id) {
    return std::none_of(current_.begin(), current_.end(), [id](const Touch& t) { return t.id == id; });
  });
  std::sort(current_.begin(), current_.end(), [](const Touch& a, const Touch& b) { return a.id < b.id; });

  if (!current_.empty()) {
    Vec2 sum{0, 0};
    for (const Touch& t : current_) sum += t.position;
    focus_ = sum / static_cast<float>(current_.size());
  }

  if (waitForLift_) {
    // Returns even on the frame the last finger lifts, so evaluate resumes one frame later.
    if (current_.empty()) waitForLift_ = false;
    return;
  }
  evaluate(now);
}

}  // namespace eng
