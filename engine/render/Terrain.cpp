/*
 * Finds the painted cell under a world point from its fraction across the terrain's rectangle.
 * Only the object's position counts: its rotation and scale, and the point's height, are ignored.
 */
#include "engine/render/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace eng {

int Terrain::textureIndexAt(Vec3 worldPosition) const {
  if (columns <= 0 || rows <= 0 || size.x <= 0.0f || size.y <= 0.0f) return -1;
  const Vec3 origin = transform().position();
  const float u = (worldPosition.x - origin.x) / size.x;
  const float v = (worldPosition.z - origin.z) / size.y;
  if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) return -1;
  // The far edge belongs to the last cell: with 4 columns, u = 1 floors to 4 and is brought back
  // to 3.
  const int column = std::min(static_cast<int>(std::floor(u * static_cast<float>(columns))), columns - 1);
  const int row = std::min(static_cast<int>(std::floor(v * static_cast<float>(rows))), rows - 1);
  const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
  return cell < dominantTexture.size() ? dominantTexture[cell] : 0;
}

}  // namespace eng
