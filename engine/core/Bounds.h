#pragma once
// An axis-aligned box in world space, and a ray.

#include <algorithm>

#include "engine/core/Math.h"

namespace eng {

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};  ///< unit length
  Vec3 point(float distance) const { return origin + direction * distance; }
};

struct Bounds {
  Vec3 center{0};
  Vec3 extents{0};  ///< half the size on each axis

  static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool contains(Vec3 p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool intersects(const Bounds& o) const {
    const Vec3 d = glm::abs(center - o.center), r = extents + o.extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
  }
  /// Grows the box to hold `p`.
  void encapsulate(Vec3 p) {
    *this = fromMinMax(glm::min(min(), p), glm::max(max(), p));
  }
};

}  // namespace eng
