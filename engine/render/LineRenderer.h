#pragma once
// A line through a list of points (a tracer, a laser sight).

#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class LineRenderer final : public Renderer {
 public:
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  Vec4 startColor{1, 1, 1, 1};
  Vec4 endColor{1, 1, 1, 1};
  /// Points are world positions; otherwise they are in the object's space.
  bool useWorldSpace = true;
  /// Joins the last point back to the first.
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  /// New points start at the origin.
  void setPositionCount(int count);
  /// An index outside the line is bad data: logged and ignored.
  void setPosition(int index, Vec3 p);
  Vec3 getPosition(int index) const;
  void setPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
  const std::vector<Vec3>& positions() const { return positions_; }

  Bounds bounds() const override;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace eng
