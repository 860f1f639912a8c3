// A terrain's strongest texture layer by point: the grid over its
// rectangle, the edges, and off the terrain.

#include "engine/render/Terrain.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

TEST(Terrain, the_layer_under_a_point_comes_from_its_cell_and_off_the_rectangle_there_is_none) {
  eng::World w;
  eng::GameObject& o = w.create("Terrain");
  o.transform().setPosition({10, 0, 20});
  eng::Terrain& t = o.addComponent<eng::Terrain>();
  t.size = {40, 20};
  t.columns = 2;
  t.rows = 2;
  t.dominantTexture = {3, 1, 2};  // the last cell is not painted: layer 0
  struct Case {
    eng::Vec3 at;
    int layer;
  };
  for (const Case c : {Case{{15, 5, 25}, 3}, Case{{45, 0, 21}, 1}, Case{{12, 0, 35}, 2}, Case{{49, 0, 39}, 0},
                       Case{{50, 0, 40}, 0}, Case{{9.9f, 0, 25}, -1}, Case{{20, 0, 40.5f}, -1}}) {
    EXPECT_EQ(t.textureIndexAt(c.at), c.layer) << c.at.x << ", " << c.at.z;
  }
  t.columns = 0;
  EXPECT_EQ(t.textureIndexAt({15, 0, 25}), -1) << "an empty grid has no layers";
}

}  // namespace
