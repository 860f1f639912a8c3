/*
 * Bakes navigation meshes and checks the answers they give to position, path and ray queries. The
 * fixture loads the test map and bakes it afresh before each of its tests, which then rely on that
 * map's coordinates. The remaining tests bake small geometry by hand to reach the failure
 * statuses, the slope limit and the size limits, reading the reason from the last bake message.
 */
#include "engine/nav/NavMeshWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/nav/Map.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

std::string testMapPath() {
  // Without the variable, the path is relative to the working directory, so the tests must then
  // run from the root that holds content.
  const char* root = std::getenv("QM_SOURCE_DIR");
  return std::string(root ? root : ".") + "/content/maps/test_map.json";
}

// The test map baked straight into a fresh world's navigation mesh.
class NavMeshWorldTest : public ::testing::Test {
 protected:
  // A fatal assertion here ends the setup and keeps the test body from running, so no test queries
  // a mesh that failed to bake.
  void SetUp() override {
    MapLoad load = Map::load(testMapPath());
    ASSERT_TRUE(load.map) << load.error;
    map = std::move(*load.map);
    ASSERT_EQ(nav.bake(map.navGeometry(), map.nav), BakeStatus::Baked) << nav.lastBakeMessage();
  }

  // The harness must be declared before nav, whose initialiser reaches into its world; members are
  // built in declaration order.
  test::SimHarness h;
  Map map;
  NavMeshWorld& nav = h.world().system<NavMeshWorld>();
};

TEST_F(NavMeshWorldTest, sample_position_finds_the_floor_near_a_point_and_nothing_far_away) {
  NavHit hit;
  ASSERT_TRUE(nav.samplePosition({-10, 1.0f, -3}, 1.5f, hit));
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.x, -10, 0.01);
  EXPECT_NEAR(hit.position.z, -3, 0.01);
  EXPECT_NEAR(hit.position.y, 0, 0.06);
  // The query point is 1 m above the floor, so the distance is measured in 3D and comes out near
  // 1, inside the 1.5 m reach.
  EXPECT_NEAR(hit.distance, 1.0f, 0.06);

  // Inside a crate: the nearest floor is beside it, past the agent radius.
  ASSERT_TRUE(nav.samplePosition({-6, 0.5f, 0}, 2.0f, hit));
  EXPECT_GT(std::abs(hit.position.x + 6), 0.6f);

  // High above the level, and outside it, there is nothing within reach.
  EXPECT_FALSE(nav.samplePosition({-10, 8, -3}, 1.5f, hit));
  // The same NavHit held a success from the query before, so a miss has to reset the flag as well
  // as return false.
  EXPECT_FALSE(hit.hit);
  EXPECT_FALSE(nav.samplePosition({40, 0, 0}, 3.0f, hit));
  // A zero reach finds nothing, even for a point at floor height.
  EXPECT_FALSE(nav.samplePosition({-10, 0, -3}, 0.0f, hit));
}

TEST_F(NavMeshWorldTest, path_from_room_a_to_room_b_goes_through_the_door_around_the_crates) {
  NavPath path;
  ASSERT_TRUE(nav.calculatePath({-12, 0, 0}, {6, 0, 0}, path));
  EXPECT_EQ(path.status, PathStatus::Complete);
  // Two corners would be a straight line; a third shows that the path bends.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, -12, 0.01);
  EXPECT_NEAR(path.corners.back().x, 6, 0.01);
  // The straight line is 18 m; the crate row forces a detour.
  EXPECT_GT(path.length(), 18.05f);
  EXPECT_LT(path.length(), 22.0f);
  for (size_t i = 1; i < path.corners.size(); ++i) {
    const Vec3 a = path.corners[i - 1], b = path.corners[i];
    if ((a.x < 0) != (b.x < 0)) {  // the leg that crosses the dividing wall
      // Finds where the leg meets x = 0 by linear interpolation. From (-2, z -1) to (2, z 1) it
      // gives -1 + 2 * 2 / 4 = 0. The ends lie on different sides of zero, so the divisor is not
      // zero.
      const float z = a.z + (b.z - a.z) * (0 - a.x) / (b.x - a.x);
      EXPECT_LT(std::abs(z), 1.0f) << "crossed the divider outside the door";
    }
  }
}

TEST_F(NavMeshWorldTest, a_goal_inside_the_sealed_storeroom_gives_a_partial_path) {
  NavPath path;
  // A partial path still returns true, so a caller who needs to arrive must look at the status
  // too.
  ASSERT_TRUE(nav.calculatePath({-12, 0, 0}, {-14, 0, 8}, path));
  EXPECT_EQ(path.status, PathStatus::Partial);
  ASSERT_FALSE(path.corners.empty());
  // It ends outside the storeroom, at the reachable point nearest to the goal.
  const Vec3 end = path.corners.back();
  // The storeroom takes up x below -12 together with z above 6, so being past either bound is
  // enough to be outside.
  EXPECT_TRUE(end.x > -12 || end.z < 6) << end.x << ", " << end.z;
  EXPECT_LT(glm::distance(end, Vec3(-14, 0, 8)), 4.0f);
}

TEST_F(NavMeshWorldTest, a_path_with_an_end_off_the_mesh_is_invalid) {
  NavPath path;
  // A leftover corner shows that a failed query empties the path it is given.
  path.corners.push_back({1, 2, 3});
  EXPECT_FALSE(nav.calculatePath({-12, 0, 0}, {60, 0, 60}, path));
  EXPECT_EQ(path.status, PathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
  // Here the start is the bad end: it hangs 9 m above the floor.
  EXPECT_FALSE(nav.calculatePath({-12, 9, 0}, {6, 0, 0}, path));
}

TEST_F(NavMeshWorldTest, the_yard_is_reached_over_the_vault_link) {
  NavPath path;
  ASSERT_TRUE(nav.calculatePath({6, 0, 0}, {13, 0, 0}, path));
  EXPECT_EQ(path.status, PathStatus::Complete);
  bool jumps = false;  // one leg crosses the low wall: the link
  for (size_t i = 1; i < path.corners.size(); ++i)
    jumps = jumps || (path.corners[i - 1].x < 10 && path.corners[i].x > 10);
  EXPECT_TRUE(jumps);
}

TEST_F(NavMeshWorldTest, raycast_stops_at_a_crate_and_runs_free_across_open_floor) {
  NavHit hit;
  // True means the ray was blocked, and false that it reached its end.
  EXPECT_TRUE(nav.raycast({-10, 0, 0}, {-2, 0, 0}, hit));
  EXPECT_TRUE(hit.hit);
  // The ray stops short of the crate itself, since the mesh ends some clearance before the crate's
  // face.
  EXPECT_LT(hit.position.x, -6.3f);
  EXPECT_GT(hit.position.x, -7.2f);
  // The ray runs along +x from -10, so stopping at x = -6.6 would mean a distance of 3.4.
  EXPECT_NEAR(hit.distance, hit.position.x + 10, 0.01);
  EXPECT_LT(hit.normal.x, -0.9f);  // the crate's west face, facing back along the ray

  EXPECT_FALSE(nav.raycast({-10, 0, -7}, {-2, 0, -7}, hit));
  EXPECT_FALSE(hit.hit);
  // An unblocked ray still fills in the hit: its position is the ray's end and its distance the
  // full 8 m.
  EXPECT_NEAR(hit.position.x, -2, 0.01);
  EXPECT_NEAR(hit.distance, 8, 0.01);
}

TEST_F(NavMeshWorldTest, moving_boxes_are_not_baked_and_clearing_drops_the_mesh) {
  NavHit hit;
  // The barrel is not static: the floor under it stays walkable.
  ASSERT_TRUE(nav.samplePosition({6, 0, -7}, 0.3f, hit));
  EXPECT_NEAR(hit.position.x, 6, 0.01);

  const uint32_t before = nav.generation();
  nav.clear();
  EXPECT_FALSE(nav.hasMesh());
  // The generation has to change on a clear too, so that a holder of the old value can tell the
  // mesh is gone; only the difference is checked, not its direction.
  EXPECT_NE(nav.generation(), before);
  EXPECT_FALSE(nav.samplePosition({-10, 0, -3}, 1.0f, hit));
  NavPath path;
  EXPECT_FALSE(nav.calculatePath({-12, 0, 0}, {6, 0, 0}, path));
}

TEST_F(NavMeshWorldTest, triangulation_covers_the_floor_of_both_rooms_and_the_yard) {
  const NavTriangulation tri = nav.triangulation();
  ASSERT_FALSE(tri.indices.empty());
  ASSERT_EQ(tri.indices.size() % 3, 0u);
  float area = 0;
  for (size_t i = 0; i < tri.indices.size(); i += 3) {
    const Vec3 a = tri.vertices[tri.indices[i]], b = tri.vertices[tri.indices[i + 1]],
               c = tri.vertices[tri.indices[i + 2]];
    // Half the length of the cross product of two edges is the triangle's area: legs of 3 and 4 at
    // a right angle give 12 / 2 = 6.
    area += glm::length(glm::cross(b - a, c - a)) * 0.5f;
  }
  // 32 x 20 of floor less walls, their clearance and the crates.
  EXPECT_GT(area, 450.0f);
  EXPECT_LT(area, 620.0f);
}

TEST(NavMeshBake, bad_settings_and_empty_geometry_are_statuses) {
  test::SimHarness h;
  NavMeshWorld& nav = h.world().system<NavMeshWorld>();
  NavGeometry geometry;
  EXPECT_EQ(nav.bake(geometry, {}), BakeStatus::NoGeometry);
  geometry.addBox({0, -0.5f, 0}, {10, 1, 10});
  NavBakeSettings bad;
  bad.cellSize = 0;
  // The geometry is good here, so the failure can come only from the settings, and the message
  // must name the field.
  EXPECT_EQ(nav.bake(geometry, bad), BakeStatus::Failed);
  EXPECT_NE(nav.lastBakeMessage().find("cellSize"), std::string::npos);
  EXPECT_FALSE(nav.hasMesh());

  // A ledge narrower than the agent: nothing to stand on.
  NavGeometry ledge;
  ledge.addBox({0, 0, 0}, {0.6f, 0.2f, 10});
  EXPECT_EQ(nav.bake(ledge, {}), BakeStatus::NoSurface);

  // The box refused above with a zero cell size now bakes, so earlier failures do not stick to the
  // system.
  EXPECT_EQ(nav.bake(geometry, {}), BakeStatus::Baked);
  EXPECT_TRUE(nav.hasMesh());
}

TEST(NavMeshBake, a_slope_steeper_than_the_limit_is_not_walked) {
  test::SimHarness h;
  NavMeshWorld& nav = h.world().system<NavMeshWorld>();
  // The tilted top crosses x = 0 at about y = 0.08 for 30 degrees and y = 0.5 for 60. Both are
  // within reach of the query, so a miss is due to the slope and not to distance.
  for (float slope : {30.0f, 60.0f}) {
    NavGeometry g;
    g.addBox({0, -0.5f, 0}, {20, 1, 20}, math::euler(0, 0, slope));
    nav.bake(g, {});
    NavHit hit;
    EXPECT_EQ(nav.samplePosition({0, 0.6f, 0}, 1.5f, hit), slope < 45.0f) << slope;
  }
}

TEST(NavMeshBake, geometry_past_what_one_tile_holds_is_refused_with_a_message_not_baked) {
  test::SimHarness h;
  NavMeshWorld& nav = h.world().system<NavMeshWorld>();
  struct Case {
    const char* what;
    Vec3 center, size;
    float cellSize;
    const char* mentions;
  };
  // At 0.2 m a cell, 10 km makes 50000 cells a side, past 4096. The 800 m floor has 4000 a side,
  // which passes, but 16 million in all, which does not. The huge and far-off boxes must be
  // refused for their distance from the origin.
  const Case cases[] = {
      {"10 km floor", {0, -0.5f, 0}, {10000, 1, 10000}, 0.2f, "at most 4096 a side"},
      {"1e30 floor", {0, -0.5f, 0}, {1e30f, 1, 1e30f}, 0.2f, "m from the origin"},
      {"far out", {3e38f, 0, 0}, {10, 1, 10}, 0.2f, "m from the origin"},
      {"micro cells", {0, -0.5f, 0}, {10, 1, 10}, 1e-6f, "at most 4096 a side"},
      {"wide but thin", {0, -0.5f, 0}, {800, 1, 800}, 0.2f, "cells (at most 4194304)"},
      {"a tower", {0, 250, 0}, {10, 500, 10}, 0.2f, "high (at most 8191)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavGeometry g;
    g.addBox(c.center, c.size);
    NavBakeSettings s;
    s.cellSize = c.cellSize;
    EXPECT_EQ(nav.bake(g, s), BakeStatus::Failed);
    EXPECT_NE(nav.lastBakeMessage().find("too large"), std::string::npos) << nav.lastBakeMessage();
    EXPECT_NE(nav.lastBakeMessage().find(c.mentions), std::string::npos) << nav.lastBakeMessage();
    EXPECT_FALSE(nav.hasMesh());
  }
  // Up to the limits is fine: 2048 x 2048 cells of 0.2 m; one more row is not.
  EXPECT_EQ(navGridOverLimits({-204.8f, -1, -204.8f}, {204.8f, 0, 204.8f}, {}), "");
  // 409.6 m is 2048 cells, and 2048 x 2048 is exactly 4194304, the most allowed. Stretching x to
  // 409.8 m adds one row of 2048 cells and goes over.
  EXPECT_NE(navGridOverLimits({-204.8f, -1, -204.8f}, {205.0f, 0, 204.8f}, {}), "");
}

}  // namespace
}  // namespace eng
