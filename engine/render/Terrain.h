#pragma once
// A terrain's painted surface: which of its texture layers is strongest at
// each cell of a grid laid over the terrain's rectangle. The rectangle starts
// at the object's position and runs `size.x` metres along world x and
// `size.y` along world z; cell (column, row) covers x and z in equal steps.
// The shape that is walked on is the object's collider; this is only what
// its surface is made of, as footstep sounds ask it.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

class Terrain final : public Behaviour {
 public:
  /// Metres along world x and z.
  Vec2 size{100.0f, 100.0f};
  int columns = 1;
  int rows = 1;
  /// The strongest texture layer per cell, row by row (rows along z);
  /// missing cells read as layer 0.
  std::vector<int> dominantTexture;

  /// The strongest layer under a world point; -1 off the terrain.
  int textureIndexAt(Vec3 worldPosition) const;
};

}  // namespace eng
