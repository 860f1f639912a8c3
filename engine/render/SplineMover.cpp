/*
 * Carries an object along a SplinePath by distance, not by curve parameter, so its speed stays
 * even across waypoints of unequal spacing. startMove() turns the path's waypoint distances into
 * marks_, and step() then walks from mark to mark, spending the frame's time. At each mark the
 * object is placed before its events run. Handlers may change the mover, so its state is checked
 * again after they return.
 */
#include "engine/render/SplineMover.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SplinePath.h"

namespace eng {

EffectEvent& SplineMover::events(int index) {
  const size_t i = static_cast<size_t>(std::max(0, index));
  // Growing the vector can move its elements, so a reference returned earlier may dangle after a
  // call with a higher index.
  if (events_.size() <= i) events_.resize(i + 1);
  return events_[i];
}

void SplineMover::onEnable() {
  world().system<RenderSystem>().movers.add(this);
  // started_ stays set after a Once run has finished, so enabling the mover again doesn't replay
  // it; stop() and setPath() clear it.
  if (moveOnEnable && !started_ && path) startMove();
}

void SplineMover::onDisable() { world().system<RenderSystem>().movers.remove(this); }

void SplineMover::setPath(SplinePath* p) {
  path.reset(p);
  started_ = moving_ = false;
  if (p && moveOnEnable && isActiveAndEnabled()) startMove();
}

int SplineMover::currentWaypoint() const {
  if (mark_ >= 0 && mark_ < static_cast<int>(marks_.size())) return marks_[static_cast<size_t>(mark_)].waypoint;
  return startPoint;
}

void SplineMover::startMove() {
  SplinePath* p = path.get();
  // Children are read before the count is checked, so a path whose waypoint list is still empty
  // can start.
  if (p && p->followChildren) p->fromChildren();
  if (!p || p->count() == 0) {
    Log::warning(fmt::format("Spline mover '{}' has no path to follow", name()));
    return;
  }
  const std::vector<float> d = p->waypointDistances();
  marks_.clear();
  // A closed path of 3 waypoints gives 4 distances; the last has index 3, and 3 % 3 maps it back
  // to waypoint 0.
  for (size_t i = 0; i < d.size(); ++i)
    marks_.push_back({d[i], static_cast<int>(i) % p->count()});
  mark_ = std::clamp(startPoint, 0, p->count() - 1);
  distance_ = marks_[static_cast<size_t>(mark_)].distance;
  direction_ = 1;
  started_ = moving_ = true;
  paused_ = false;
  place();
  arrive(mark_);
}

void SplineMover::stop() {
  moving_ = false;
  started_ = false;
  paused_ = false;
}

void SplineMover::place() {
  SplinePath* p = path.get();
  if (!p) return;
  transform().setPosition(p->pointAt(distance_));
  if (orientToPath) {
    const Vec3 dir = p->tangentAt(distance_) * static_cast<float>(direction_);
    // A zero direction has no facing, so the rotation is left as it was.
    if (math::sqrMagnitude(dir) > 0.0f) transform().setRotation(math::lookRotation(dir));
  }
}

void SplineMover::arrive(int mark) {
  const int wp = marks_[static_cast<size_t>(mark)].waypoint;
  if (wp < static_cast<int>(events_.size())) {
    const EffectEvent handlers = events_[static_cast<size_t>(wp)];  // a handler may add events
    handlers.invoke();
  }
}

void SplineMover::step(float dt) {
  if (!live() || !path || marks_.empty()) return;
  const int last = static_cast<int>(marks_.size()) - 1;
  const float length = marks_.back().distance;
  float timeLeft = dt;
  while (timeLeft > 0.0f && live() && speed > 0.0f) {
    const int next = mark_ + direction_;
    // Nothing lies ahead when a run began on the last waypoint of an open path. A path without
    // length must end here too: every need would be 0, so a looping run would never use up its
    // time.
    if (next < 0 || next > last || length <= 0.0f) {
      moving_ = false;
      onPathEnd.invoke();
      break;
    }
    // Worked out anew for each mark, so a speed set by a handler counts for the rest of the frame.
    // At speed 5 with dt 1, a mark 2 m ahead takes 0.4 s and leaves 0.6 s for the next stretch.
    const float need = std::abs(marks_[static_cast<size_t>(next)].distance - distance_) / speed;
    if (timeLeft < need) {
      distance_ += static_cast<float>(direction_) * speed * timeLeft;
      break;
    }
    timeLeft -= need;
    mark_ = next;
    distance_ = marks_[static_cast<size_t>(next)].distance;
    place();
    arrive(mark_);
    // A handler may have dropped the path, which is read again below.
    if (!path || marks_.empty()) return;
    const bool atEnd = direction_ > 0 ? mark_ == last : mark_ == 0;
    if (!atEnd) continue;
    switch (loopType) {
      case PathLoop::Once:
        moving_ = false;
        onPathEnd.invoke();
        return;
      case PathLoop::Loop:
        mark_ = 0;
        distance_ = 0.0f;
        // Round a closed path the end is waypoint 0 again, already reached;
        // an open path jumps back and reaches its first waypoint anew.
        if (!path->closed) {
          place();
          arrive(mark_);
        }
        break;
      case PathLoop::PingPong:
        direction_ = -direction_;
        break;
    }
  }
  place();
}

}  // namespace eng
