#pragma once
// A path laid out in the scene: waypoints in world space joined by a smooth
// curve (Catmull-Rom, through every waypoint) or by straight lines. Distances
// along it are measured on the curve.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

/// The Catmull-Rom curve from p1 (t = 0) to p2 (t = 1).
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

class SplinePath final : public Component {
 public:
  std::vector<Vec3> waypoints;
  bool curved = true;
  /// The path runs on from the last waypoint back to the first.
  bool closed = false;
  /// The waypoints are this object's children, read anew each time a mover
  /// starts on the path: a path made as part of a template follows the pose
  /// its copy was placed at.
  bool followChildren = false;

  /// Waypoints = the world positions of this object's children, in order.
  void fromChildren();

  int count() const { return static_cast<int>(waypoints.size()); }
  float length() const;
  /// Distance along the path of each waypoint; for a closed path one more
  /// entry, the length, where it arrives back at waypoint 0.
  std::vector<float> waypointDistances() const;
  /// The point at a distance along the path (clamped to the path).
  Vec3 pointAt(float distance) const;
  /// The unit direction of travel there (zero on a path of one point).
  Vec3 tangentAt(float distance) const;

 private:
  struct Sample {
    float distance;
    int segment;
    float t;
  };
  void refresh() const;
  Vec3 evaluate(int segment, float t) const;

  // Rebuilt whenever the waypoints or the flags change.
  mutable std::vector<Vec3> cachedPoints_;
  mutable bool cachedCurved_ = false, cachedClosed_ = false, cacheValid_ = false;
  mutable std::vector<Sample> samples_;
  mutable std::vector<float> marks_;
};

}  // namespace eng
