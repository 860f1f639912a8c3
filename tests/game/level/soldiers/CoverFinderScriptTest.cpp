// Cover search against an enemy standing south of a waist-high wall
// (z = 5, 1.2 m high, x -30..30): nodes behind it at z = 6 hide a crouching
// soldier (0.5 m) and let it fire over the wall (2 m). The combat band is
// 10 to 50 m from the enemy; the searching soldier stands at (0, 0, 8).

#include "game/level/soldiers/CoverFinderScript.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collider.h"
#include "game/level/soldiers/CoverNodeScript.h"
#include "game/level/soldiers/Sight.h"
#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using Marlowen::CoverData;
using Marlowen::CoverFinderScript;
using Marlowen::CoverNodeScript;

// The wall's centre is at half its height, so it always stands on the floor at y = 0. Being 0.4 m
// thick, it fills z from 4.8 to 5.2. The height is a parameter so that a test can make the wall
// too low to hide behind.
std::string wallMap(float wallHeight = 1.2f) {
  return R"({"name": "cover_search", "nav": {"agentRadius": 0.4, "agentHeight": 1.8, "maxClimb": 0.4, "maxSlope": 45},
      "boxes": [{"name": "Floor", "position": [0, -0.25, 0], "size": [80, 0.5, 80]},
                {"name": "Wall", "position": [0, )" +
         std::to_string(wallHeight / 2.0f) + R"(, 5], "size": [60, )" + std::to_string(wallHeight) + R"(, 0.4]}]})";
}

struct Search : soldier_test::Field {
  eng::Transform* enemy = nullptr;
  CoverFinderScript* finder = nullptr;
  // In the order of the x values given, so nodes[i] belongs to xs[i].
  std::vector<CoverNodeScript*> nodes;

  /// Nodes behind the wall at these x; the player's rig waits in a far corner.
  explicit Search(std::vector<float> xs, const std::string& map = wallMap()) : Field({-35, 0, -35}, map) {
    build(xs);
    h.frames(1);
  }

  void build(const std::vector<float>& xs) {
    eng::World::BuildScope scope(world);
    eng::GameObject& e = world.create("Enemy");
    // From this height of 1 m the line to a hiding spot at 0.5 m crosses z = 5 at about 0.58 m and
    // hits the wall. The line to the firing spot at 2 m crosses at about 1.83 m and clears it.
    e.transform().setPosition({0, 1, 0});
    enemy = &e.transform();
    for (float x : xs) {
      eng::GameObject& o = world.create("Node");
      o.tag = "Cover";
      o.transform().setPosition({x, 0.5f, 6});
      CoverNodeScript& n = o.addComponent<CoverNodeScript>();
      // Added to the node's position this gives the firing spot: 0.5 + 1.5 = 2 m.
      n.SightNodeOffSet = {0, 1.5f, 0};
      // A plain node is judged by sight lines alone; an advanced one would also weigh the
      // direction of the enemy.
      n.isAdvancedCover = false;
      // The nodes are entered in the registry by hand, in list order, which lets the cases below
      // try both orders of the same two nodes.
      controller->coverNodeScripts.emplace_back(&n);
      nodes.push_back(&n);
    }
    eng::GameObject& s = world.create("Searcher");
    s.transform().setPosition({0, 0, 8});
    finder = &s.addComponent<CoverFinderScript>();
  }

  // The value -999 stands for no node, which covers both a failed search and a spot found by the
  // wall scan, so neither can match a real x.
  float nodeX(const CoverData& c) const { return c.coverNodeScript ? c.coverNodeScript->GetPosition().x : -999.0f; }
};

TEST(CoverFinderScript, the_combat_band_outranks_nearness) {
  struct Case {
    std::vector<float> xs;
    float expected;
    const char* why;
  };
  // From the enemy, x = 2 and x = 4 are about 6.3 and 7.2 m away, too near for the band, while 12
  // and -20 are about 13.4 and 20.9 m away. From the soldier, 12 is about 12.2 m away and -20
  // about 20.1 m.
  const Case cases[] = {
      {{2, 12}, 12, "an in-band node replaces a nearer one outside the band"},
      {{12, 2}, 12, "a node outside the band is never taken once one in the band is held"},
      {{-20, 12}, 12, "between in-band nodes the nearer to the soldier wins"},
      {{2, 4}, 2, "with none in the band the nearest valid node is taken"},
  };
  for (const Case& c : cases) {
    Search f(c.xs);
    const CoverData found = f.finder->FindCover(f.enemy);
    ASSERT_TRUE(found.foundCover) << c.why;
    EXPECT_FALSE(found.isDynamicCover);
    EXPECT_EQ(f.nodeX(found), c.expected) << c.why;
    EXPECT_EQ(found.hidingPosition, eng::Vec3(c.expected, 0.5f, 6));
    EXPECT_EQ(found.firingPosition, eng::Vec3(c.expected, 2.0f, 6));
  }
}

TEST(CoverFinderScript, occupied_and_exposed_nodes_are_skipped) {
  Search f({12, 16, 20});
  f.nodes[0]->setOccupied(true);
  f.nodes[1]->SightNodeOffSet = {0, 0, 0};  // fires from behind the wall: no use
  // Takes the changed offset into the node's stored positions. The firing spot now equals the
  // hiding spot at 0.5 m, behind the wall, so the node is rejected.
  f.nodes[1]->TakePose();
  EXPECT_EQ(f.nodeX(f.finder->FindCover(f.enemy)), 20);
}

TEST(CoverFinderScript, a_deactivated_node_is_skipped_until_its_timed_activation) {
  Search f({12, 20});
  f.nodes[0]->DeActivateNode();
  EXPECT_EQ(f.nodeX(f.finder->FindCover(f.enemy)), 20);
  // Activation is due after 1 s, and the checks at 0.9 and 1.1 s lie on either side of it.
  f.nodes[0]->startRoutine("ActivateNode", 1.0f);
  f.h.seconds(0.9);
  EXPECT_FALSE(f.nodes[0]->isActive);
  f.h.seconds(0.2);
  // The earlier search took 20 as its last cover; 12 is 8 m from that, so the rule against reusing
  // nearby cover does not hide it.
  EXPECT_EQ(f.nodeX(f.finder->FindCover(f.enemy)), 12);
}

TEST(CoverFinderScript, the_combat_range_search_skips_nodes_near_the_last_cover_until_it_is_reset) {
  Search f({12, 14, 16});
  // Without this a search that rejects its nodes could still answer with a spot from the wall
  // scan.
  f.finder->shouldUseDynamicCover = false;
  EXPECT_EQ(f.nodeX(f.finder->FindCover(f.enemy)), 12);
  EXPECT_EQ(f.finder->lastCoverPos, eng::Vec3(12, 0.5f, 6));
  // Measured from 12, the squared distances are 0, 4 and 16, so 16 is the first node beyond the
  // limit of 10.
  EXPECT_EQ(f.nodeX(f.finder->FindCover(f.enemy)), 16) << "12 and 14 lie within a squared distance of 10";
  f.finder->ResetLastCoverPos();
  EXPECT_EQ(f.nodeX(f.finder->FindCover(f.enemy)), 12);
}

TEST(CoverFinderScript, the_random_search_ignores_the_last_cover) {
  Search f({12});
  f.finder->shouldUseDynamicCover = false;
  ASSERT_EQ(f.nodeX(f.finder->FindCover(f.enemy)), 12);
  // The single node is now the last cover and the wall scan is off, so nothing remains to be found
  // until the method changes.
  EXPECT_FALSE(f.finder->FindCover(f.enemy).foundCover) << "the combat-range search skips it";
  f.finder->currentCoverSeekMethod = CoverFinderScript::CoverSeekMethods::RandomCover;
  EXPECT_EQ(f.nodeX(f.finder->FindCover(f.enemy)), 12);
}

TEST(CoverFinderScript, a_defended_object_keeps_nodes_within_its_distance) {
  Search f({12, 30});
  eng::GameObject* keep = nullptr;
  {
    eng::World::BuildScope scope(f.world);
    keep = &f.world.create("Flag");
    keep->transform().setPosition({40, 0, 8});
  }
  // The flag is about 10 m from node 30 and 28 m from node 12. Without a defended object the
  // nearer node 12 would win.
  EXPECT_EQ(f.nodeX(f.finder->FindCover(f.enemy, &keep->transform())), 30);
}

TEST(CoverFinderScript, without_a_node_the_wall_scan_finds_a_spot_that_hides_and_fires_but_not_in_performance_mode) {
  Search f({});
  Marlowen::ControllerScript::pMode = true;
  EXPECT_FALSE(f.finder->FindCover(f.enemy).foundCover);
  Marlowen::ControllerScript::pMode = false;
  // Found in the same frame as the failed search above, so a search in performance mode does not
  // start the retry wait.
  const CoverData spot = f.finder->FindCover(f.enemy);
  ASSERT_TRUE(spot.foundCover);
  EXPECT_TRUE(spot.isDynamicCover);
  EXPECT_FALSE(spot.coverNodeScript);
  // The wall's far face is at z = 5.2, so anything beyond it is on the soldier's side.
  EXPECT_GT(spot.hidingPosition.z, 5.2f) << "on the soldier's side of the wall";
  EXPECT_NEAR(spot.firingPosition.y - spot.hidingPosition.y, 1.5f, 1e-4f);
  const eng::LayerMask mask = f.finder->layerMask;
  // The enemy is excluded from the test, so a hit means something stands between the two and not
  // the target itself.
  EXPECT_TRUE(Marlowen::sight::blocked(spot.hidingPosition, f.enemy->position(), mask, {f.enemy}));
  EXPECT_FALSE(Marlowen::sight::blocked(spot.firingPosition, f.enemy->position(), mask, {f.enemy}));
  EXPECT_EQ(f.finder->lastCoverPos, spot.hidingPosition);
}

TEST(CoverFinderScript, a_wall_scan_goes_on_in_later_frames_within_the_soldiers_shared_budget) {
  // One direction a frame: the wall lies a quarter turn from the first ray.
  Search f({});
  // With one direction per search the scan cannot finish at once and has to be continued by the
  // frames that follow.
  f.finder->wallScanDirectionsPerFrame = 1;
  EXPECT_FALSE(f.finder->FindCover(f.enemy).foundCover) << "the first ray misses the wall";
  // No directions left this level-wide frame budget: the scan stands still.
  f.controller->wallScanDirectionsEachFrame = 0;
  f.h.frames(20);
  EXPECT_FALSE(f.finder->FindCover(f.enemy).foundCover);
  f.controller->wallScanDirectionsEachFrame = 8;
  f.h.frames(20);
  // This search does not have to do the scan itself; it picks up the spot found in the frames
  // before and records it as the last cover.
  const CoverData spot = f.finder->FindCover(f.enemy);
  ASSERT_TRUE(spot.foundCover) << "the scan carried on and the next search takes its spot";
  EXPECT_TRUE(spot.isDynamicCover);
  EXPECT_GT(spot.hidingPosition.z, 5.2f);
  EXPECT_EQ(f.finder->lastCoverPos, spot.hidingPosition);
}

TEST(CoverFinderScript, after_a_wall_scan_that_found_nothing_the_next_waits_its_retry_time) {
  // A wall too low to hide behind: no direction gives a spot. Whole scans
  // in one search, so that each search's answer is its own scan's.
  Search f({}, wallMap(0.05f));
  // Both limits are raised together, since the smaller of the two would otherwise spread the scan
  // over several frames.
  f.finder->wallScanDirectionsPerFrame = 36;
  f.controller->wallScanDirectionsEachFrame = 36;
  f.finder->wallScanRetryTime = 1.0f;
  EXPECT_FALSE(f.finder->FindCover(f.enemy).foundCover);
  // A wall that hides appears: it is not looked for until the retry time is out.
  {
    eng::World::BuildScope scope(f.world);
    eng::GameObject& wall = f.world.create("High Wall");
    // The new wall reaches 1.2 m and fills z from 5.3 to 5.7, between the soldier and the enemy.
    wall.transform().setPosition({0, 0.6f, 5.5f});
    wall.addComponent<eng::BoxCollider>().setSize({60, 1.2f, 0.4f});
  }
  f.h.frames(30);
  EXPECT_FALSE(f.finder->FindCover(f.enemy).foundCover);
  f.h.frames(20);
  EXPECT_FALSE(f.finder->FindCover(f.enemy).foundCover) << "still within the second";
  // The refused searches in between must not restart the wait: it is counted from the scan that
  // failed, so a little more time is enough.
  f.h.seconds(0.2);
  EXPECT_TRUE(f.finder->FindCover(f.enemy).foundCover) << "a scan after the retry time finds the new wall";
}

TEST(CoverNodeScript, an_advanced_node_is_unsafe_with_the_enemy_on_its_open_side_even_behind_a_wall) {
  Search f({});
  CoverNodeScript* node = nullptr;
  {
    eng::World::BuildScope scope(f.world);
    // The box covers x from -5 to 5 and is 2 m high, so it also blocks the lines to both enemies
    // placed at z = 20.
    player_test::box(f.world, "North Wall", {0, 1, 14}, {10, 2, 0.4f});
    eng::GameObject& o = f.world.create("Advanced Node");
    o.transform().setPosition({0, 0.5f, 6});
    node = &o.addComponent<CoverNodeScript>();
  }
  // The node works out its cover direction on start-up, from the walls around it, so a frame has
  // to pass before it is read.
  f.h.frames(1);
  EXPECT_EQ(node->advancedCoverDirection, eng::Vec3(0, 0, -1)) << "the nearest wall lies south";
  EXPECT_TRUE(node->CheckForSafety({0, 1, 0})) << "the enemy stands beyond the wall";
  EXPECT_FALSE(node->CheckForSafety({0, 1, 20})) << "behind the soldier, though the north wall blocks the line";
  // The enemy is 8 m across and 14 m back, about 30 degrees off due north. The line passes the
  // north wall at x = 4.6, still inside it, so the angle alone makes the node unsafe.
  EXPECT_FALSE(node->CheckForSafety({8, 1, 20})) << "within 50 degrees of the open side";
  node->isAdvancedCover = false;
  EXPECT_TRUE(node->CheckForSafety({0, 1, 20})) << "a plain node only asks whether the line is blocked";
}

}  // namespace
