/*
 * Stores the points of a line and computes the world-space box around them. setPositionCount()
 * sizes the list first; setPosition() then overwrites existing points and does not grow it.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace eng {

void LineRenderer::setPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count)), Vec3(0)); }

void LineRenderer::setPosition(int index, Vec3 p) {
  if (index < 0 || index >= positionCount()) {
    Log::warning(fmt::format("Line '{}': point {} is outside 0..{}", name(), index, positionCount() - 1));
    return;
  }
  positions_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::getPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vec3(0);
  return positions_[static_cast<size_t>(index)];
}

Bounds LineRenderer::bounds() const {
  if (positions_.empty()) return {transform().position(), Vec3(0)};
  auto world = [&](Vec3 p) { return useWorldSpace ? p : transform().transformPoint(p); };
  // Starting from a real point keeps the world origin out of the box.
  Bounds box{world(positions_.front()), Vec3(0)};
  for (const Vec3& p : positions_) box.encapsulate(world(p));
  // Half of the wider end is added: widths 1 and 2 with multiplier 1 enlarge each extent by 1.
  box.extents += Vec3(std::max(startWidth, endWidth) * widthMultiplier * 0.5f);
  return box;
}

}  // namespace eng
