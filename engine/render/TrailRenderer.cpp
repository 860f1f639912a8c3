/*
 * Keeps a list of aging positions, oldest first, that RenderSystem advances in its late pass while
 * the trail is enabled.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void TrailRenderer::onEnable() { world().system<RenderSystem>().trails.add(this); }
void TrailRenderer::onDisable() { world().system<RenderSystem>().trails.remove(this); }

Vec3 TrailRenderer::getPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vec3(0);
  return points_[static_cast<size_t>(index)].position;
}

Bounds TrailRenderer::bounds() const {
  if (points_.empty()) return {transform().position(), Vec3(0)};
  Bounds box{points_.front().position, Vec3(0)};
  for (const Point& p : points_) box.encapsulate(p.position);
  // Widened by half the larger width on every axis, as the points mark only the trail's centre
  // line.
  box.extents += Vec3(std::max(startWidth, endWidth) * 0.5f);
  return box;
}

void TrailRenderer::step(float dt) {
  for (Point& p : points_) p.age += dt;
  // Expired points go before a new one is laid, so an emitting trail always ends the step with at
  // least one point, even when standing still.
  std::erase_if(points_, [&](const Point& p) { return p.age > time; });
  if (emitting) {
    const Vec3 here = transform().position();
    if (points_.empty() || math::distance(points_.back().position, here) >= minVertexDistance) {
      points_.push_back({here, 0.0f});
      hadPoints_ = true;
    }
  }
  // hadPoints_ keeps a trail that has not laid anything yet from destroying its object; in
  // practice emitting must be off before this can happen.
  if (autodestruct && hadPoints_ && points_.empty() && !gameObject().isDestroying())
    world().destroy(&gameObject());
}

}  // namespace eng
