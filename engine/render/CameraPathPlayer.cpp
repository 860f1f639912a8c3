/*
 * Moves a transform through a list of poses and fires events on the way. play() resets the clocks
 * and poses the first point, and each step(dt) then spends its time segment by segment, crossing
 * as many points as dt covers. point_ and segElapsed_ say where the flight is, and applyPose()
 * turns them into a pose, so they must be updated before it is called. Handlers run in the middle
 * of step() and may pause or stop the player, so the flags are tested again after each one.
 */
#include "engine/render/CameraPathPlayer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SplinePath.h"

namespace eng {

// A negative index counts as 0. Growing the list can move its elements, so a reference returned
// earlier may dangle after a call with a higher index.
EffectEvent& CameraPathPlayer::pointEvents(int index) {
  const size_t i = static_cast<size_t>(std::max(0, index));
  if (pointEvents_.size() <= i) pointEvents_.resize(i + 1);
  return pointEvents_[i];
}

void CameraPathPlayer::addPoint(const Transform& at, float duration) {
  points.push_back({at.position(), at.rotation(), duration});
}

void CameraPathPlayer::start() {
  if (playOnStart) play();
}

void CameraPathPlayer::onEnable() { world().system<RenderSystem>().cameraPaths.add(this); }
void CameraPathPlayer::onDisable() { world().system<RenderSystem>().cameraPaths.remove(this); }

Transform& CameraPathPlayer::moved() const {
  Transform* t = target.get();
  return t ? *t : transform();
}

// Three points give two segments, or three when looping, because the last point then flies back to
// the first. Without loop the last point's duration is therefore unused.
int CameraPathPlayer::segmentCount() const {
  const int n = static_cast<int>(points.size());
  if (n < 2) return 0;
  return loop ? n : n - 1;
}

float CameraPathPlayer::segmentTime(int segment) const {
  return std::max(0.0f, points[static_cast<size_t>(segment)].duration) * scale_;
}

float CameraPathPlayer::totalDuration() const {
  float total = 0.0f;
  for (int s = 0; s < segmentCount(); ++s) total += segmentTime(s);
  return total;
}

float CameraPathPlayer::progress() const {
  if (finished_) return 1.0f;
  const float total = totalDuration();
  return total > 0.0f ? math::clamp01(elapsed_ / total) : 0.0f;
}

// The state is set before onStarted runs, so a handler that calls stop() is respected and point
// 0's events are then skipped. The scale of an earlier play(totalSeconds) stays in force.
void CameraPathPlayer::play() {
  if (playing_) {
    paused_ = false;
    return;
  }
  if (points.empty()) return;
  playing_ = true;
  paused_ = finished_ = false;
  point_ = 0;
  segElapsed_ = elapsed_ = 0.0f;
  applyPose();
  onStarted.invoke();
  if (playing_ && !pointEvents_.empty()) pointEvents_[0].invoke();
}

void CameraPathPlayer::play(float totalSeconds) {
  // Clearing playing_ makes play() restart instead of resuming, and the scale must be 1 while the
  // raw duration is measured. A raw 4 s flight asked to take 10 s gets a scale of 2.5.
  playing_ = false;
  scale_ = 1.0f;
  const float raw = totalDuration();
  scale_ = raw > 0.0f && totalSeconds > 0.0f ? totalSeconds / raw : 1.0f;
  play();
}

void CameraPathPlayer::pause() {
  if (playing_) paused_ = true;
}

void CameraPathPlayer::stop() {
  playing_ = paused_ = finished_ = false;
  point_ = 0;
  segElapsed_ = elapsed_ = 0.0f;
  if (!points.empty()) applyPose();
}

void CameraPathPlayer::applyPose() {
  const int n = static_cast<int>(points.size());
  if (n == 0) return;
  Transform& t = moved();
  const int segs = segmentCount();
  if (segs == 0 || point_ >= segs) {
    const CameraPathPoint& p = points[static_cast<size_t>(std::min(point_, n - 1))];
    t.setPositionAndRotation(p.position, p.rotation);
    return;
  }
  const float len = segmentTime(point_);
  // A segment without length counts as already flown, which also avoids dividing by zero.
  const float f = len > 0.0f ? math::clamp01(segElapsed_ / len) : 1.0f;
  // The curve needs a neighbour on either side of the segment. With four points, index -1 wraps to
  // 3 in a loop and otherwise clamps to 0.
  auto at = [&](int i) -> const CameraPathPoint& {
    if (loop) return points[static_cast<size_t>(((i % n) + n) % n)];
    return points[static_cast<size_t>(std::clamp(i, 0, n - 1))];
  };
  const CameraPathPoint &a = at(point_), &b = at(point_ + 1);
  const Vec3 pos = curved ? catmullRom(at(point_ - 1).position, a.position, b.position, at(point_ + 2).position, f)
                          : math::lerp(a.position, b.position, f);
  t.setPositionAndRotation(pos, math::slerp(a.rotation, b.rotation, f));
}

void CameraPathPlayer::step(float dt) {
  if (!playing_ || paused_) return;
  const int segs = segmentCount();
  const int n = static_cast<int>(points.size());
  float left = dt;
  while (playing_ && !paused_) {
    if (point_ >= segs) {
      // Arrived at the last point.
      playing_ = false;
      finished_ = true;
      applyPose();
      onEnded.invoke();
      return;
    }
    const float len = segmentTime(point_);
    // Strictly less, so landing exactly on a point counts as reaching it. With 1 s segments, a
    // step of 1.5 s from the start reaches point 1 and goes on 0.5 s into the next segment.
    if (segElapsed_ + left < len) {
      segElapsed_ += left;
      elapsed_ += left;
      break;
    }
    const float used = len - segElapsed_;
    left -= used;
    elapsed_ += used;
    segElapsed_ = 0.0f;
    ++point_;
    const int reached = loop ? point_ % n : point_;
    if (loop && point_ >= segs) {
      point_ = 0;
      elapsed_ = 0.0f;
    }
    applyPose();
    if (reached < static_cast<int>(pointEvents_.size())) {
      // Invoked through a copy, since a handler may call pointEvents() and make the vector
      // reallocate.
      const EffectEvent handlers = pointEvents_[static_cast<size_t>(reached)];
      handlers.invoke();
    }
    // A loop whose segments all take no time would never use up the step, so it leaves after one
    // point.
    if (loop && totalDuration() <= 0.0f) break;
  }
  applyPose();
}

}  // namespace eng
