#pragma once
// A trail left behind a moving object: it records the object's position as
// it moves and forgets each point `time` seconds after it was laid.

#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class TrailRenderer final : public Renderer {
 public:
  float time = 5.0f;               ///< seconds a point lasts
  float minVertexDistance = 0.1f;  ///< metres moved before a new point
  bool emitting = true;
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  Vec4 startColor{1, 1, 1, 1};
  Vec4 endColor{1, 1, 1, 0};
  /// Destroys the object once its trail has faded out completely.
  bool autodestruct = false;
  bool useUnscaledTime = false;

  struct Point {
    Vec3 position;
    float age;  ///< seconds since it was laid
  };
  const std::vector<Point>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vec3 getPosition(int index) const;
  void clear() { points_.clear(); }

  Bounds bounds() const override;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  void step(float dt);

  std::vector<Point> points_;
  bool hadPoints_ = false;
};

}  // namespace eng
