/*
 * Turns waypoints into a curve that can be queried by distance. refresh() samples each segment and
 * records the running length, which gives a table from distance to segment and curve parameter.
 * The public queries call it first, so waypoints and flags may be edited directly between calls.
 * pointAt() searches that table, and tangentAt() is built on pointAt().
 */
#include "engine/render/SplinePath.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
// Lengths are sums of 24 straight chords per segment, so a curved path measures slightly short;
// more samples cost time on each rebuild.
constexpr int kSamplesPerSegment = 24;
}

Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

void SplinePath::fromChildren() {
  waypoints.clear();
  for (const Transform* c : transform().children()) waypoints.push_back(c->position());
}

Vec3 SplinePath::evaluate(int segment, float t) const {
  const int n = count();
  // Supplies the neighbours a curve needs beyond its segment. With 4 waypoints, index -1 wraps to
  // 3 on a closed path; on an open one it clamps to 0, repeating the end point. Needs at least one
  // waypoint.
  auto at = [&](int i) {
    if (closed) return waypoints[static_cast<size_t>(((i % n) + n) % n)];
    return waypoints[static_cast<size_t>(std::clamp(i, 0, n - 1))];
  };
  if (!curved) return math::lerp(at(segment), at(segment + 1), t);
  return catmullRom(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), t);
}

void SplinePath::refresh() const {
  if (cacheValid_ && cachedPoints_ == waypoints && cachedCurved_ == curved && cachedClosed_ == closed) return;
  cachedPoints_ = waypoints;
  cachedCurved_ = curved;
  cachedClosed_ = closed;
  cacheValid_ = true;
  samples_.clear();
  marks_.clear();
  const int n = count();
  if (n == 0) return;
  // Four waypoints make 3 segments when open and 4 when closed; a single one makes none, leaving
  // one sample and one mark.
  const int segments = n < 2 ? 0 : (closed ? n : n - 1);
  float d = 0.0f;
  samples_.push_back({0.0f, 0, 0.0f});
  marks_.push_back(0.0f);
  for (int s = 0; s < segments; ++s) {
    Vec3 prev = evaluate(s, 0.0f);
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
      const float t = static_cast<float>(k) / kSamplesPerSegment;
      const Vec3 p = evaluate(s, t);
      d += math::distance(prev, p);
      prev = p;
      samples_.push_back({d, s, t});
    }
    marks_.push_back(d);
  }
}

float SplinePath::length() const {
  refresh();
  return marks_.empty() ? 0.0f : marks_.back();
}

std::vector<float> SplinePath::waypointDistances() const {
  refresh();
  return marks_;
}

Vec3 SplinePath::pointAt(float distance) const {
  refresh();
  if (waypoints.empty()) return Vec3(0);
  if (samples_.size() < 2) return waypoints.front();
  distance = std::clamp(distance, 0.0f, samples_.back().distance);
  // The search starts at the second sample, so there is always one before the hit to interpolate
  // from.
  auto hi = std::lower_bound(samples_.begin() + 1, samples_.end(), distance,
                             [](const Sample& s, float d) { return s.distance < d; });
  if (hi == samples_.end()) hi = samples_.end() - 1;
  const Sample& b = *hi;
  const Sample& a = *(hi - 1);
  const float span = b.distance - a.distance;
  // Between samples at 2.0 and 2.5, distance 2.1 gives f = 0.2. The curve is then evaluated at the
  // blended t, which keeps the point on the curve instead of on the chord. Coinciding samples give
  // 0, avoiding a division by zero.
  const float f = span > 1e-9f ? (distance - a.distance) / span : 0.0f;
  // The sample before the first of a segment belongs to the previous one.
  const float ta = a.segment == b.segment ? a.t : 0.0f;
  return evaluate(b.segment, ta + (b.t - ta) * f);
}

Vec3 SplinePath::tangentAt(float distance) const {
  const float len = length();
  // The step is 1 cm, or a ten-thousandth of the length on paths over 100 m. Clamping makes the
  // difference one-sided at the ends, closed paths included.
  const float h = std::max(0.01f, len * 1e-4f);
  const float d0 = std::clamp(distance - h, 0.0f, len), d1 = std::clamp(distance + h, 0.0f, len);
  return math::normalized(pointAt(d1) - pointAt(d0));
}

}  // namespace eng
