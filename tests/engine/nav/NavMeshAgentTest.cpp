/*
 * Walks NavMeshAgents over a baked mesh and checks their path, speed, stopping and link crossings
 * as frames go by. The fixture loads the test map and bakes its geometry directly, without
 * building the map's objects, so no colliders hold an agent back and staying out of the boxes is
 * the mesh's doing. A test spawns an agent, gives it a destination and steps frames; the path is
 * planned in the next frame, so path results are read after at least one. The last test bakes two
 * small floors of its own to time each kind of link.
 */
#include "engine/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/Map.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

std::string testMapPath() {
  const char* root = std::getenv("QM_SOURCE_DIR");
  return std::string(root ? root : ".") + "/content/maps/test_map.json";
}

// Leaves height out, because the baked surface may lie a few centimetres off the authored floor;
// the tests allow 0.06 m where they do check y.
float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// The test map's navigation mesh and one agent standing on it.
class NavMeshAgentTest : public ::testing::Test {
 protected:
  // A failed assert in SetUp makes GoogleTest skip the test body, so no test runs on a missing map
  // or an unbaked mesh.
  void SetUp() override {
    MapLoad load = Map::load(testMapPath());
    ASSERT_TRUE(load.map) << load.error;
    map = std::move(*load.map);
    ASSERT_EQ(h.world().system<NavMeshWorld>().bake(map.navGeometry(), map.nav), BakeStatus::Baked);
  }

  // The object is put in place before the agent is added, so the agent starts from `at` and not
  // from the origin. `setup` runs while the BuildScope is still open; the scope closes on return.
  // The world owns the object, and the reference is good until it is destroyed.
  NavMeshAgent& spawn(Vec3 at, std::function<void(NavMeshAgent&)> setup = {}) {
    GameObject& o = h.world().create("Soldier");
    o.transform().setPosition(at);
    World::BuildScope scope(h.world());
    NavMeshAgent& a = o.addComponent<NavMeshAgent>();
    if (setup) setup(a);
    return a;
  }

  /// Steps frames until `done` holds or `seconds` run out; false on time out.
  bool runUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& eachFrame = {}) {
    // Counts 60 frames to the second, so half a second is 30 steps.
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      h.frames(1);
      // Runs before `done`, so the frame that ends the wait is observed too. `done` is first asked
      // after one step, which gives a freshly set destination the frame it needs to be planned.
      if (eachFrame) eachFrame();
      if (done()) return true;
    }
    return false;
  }

  // The floor is skipped because the agent stands on it, and moving boxes because the mesh does
  // not know them.
  bool insideSolidBox(Vec3 p) const {
    for (const MapBox& b : map.boxes) {
      if (b.name == "Floor" || !b.isStatic) continue;
      // Footprint test in the box's own frame (boxes turn about y only here).
      const Vec3 local = glm::inverse(math::euler(b.rotation)) * (p - b.position);
      // The body reaches from the feet at p.y up by the agent's height. A box centred at 0.5 and 1
      // m high spans 0 to 1, so feet at 0 and a head at 1.8 overlap it. The comparisons are
      // strict: merely touching does not count.
      const bool overlapsBody = p.y < b.position.y + b.size.y / 2 && p.y + map.nav.agentHeight > b.position.y - b.size.y / 2;
      if (std::abs(local.x) < b.size.x / 2 && std::abs(local.z) < b.size.z / 2 && overlapsBody) return true;
    }
    return false;
  }

  test::SimHarness h;
  // Kept for the whole test, since insideSolidBox reads its boxes and the rebake test bakes it a
  // second time.
  Map map;
};

TEST_F(NavMeshAgentTest, walks_from_room_a_to_room_b_around_the_crates_and_stops_within_stopping_distance) {
  NavMeshAgent& agent = spawn({-12, 0, 0}, [](NavMeshAgent& a) { a.stoppingDistance = 0.5f; });
  Transform& body = agent.transform();
  ASSERT_TRUE(agent.isOnNavMesh());
  const Vec3 goal{6, 0, 0};
  ASSERT_TRUE(agent.setDestination(goal));
  EXPECT_TRUE(agent.pathPending());
  // Infinite while the plan is pending, so a caller waiting for a small remaining distance cannot
  // take a fresh order for an arrival.
  EXPECT_TRUE(std::isinf(agent.remainingDistance()));

  h.frames(1);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(agent.pathStatus(), PathStatus::Complete);
  // The straight line from x = -12 to x = 6 is 18 m; anything longer shows that the path bends
  // around the crates.
  EXPECT_GT(agent.remainingDistance(), 18.0f);
  EXPECT_GE(agent.path().corners.size(), 3u);

  float peakSpeed = 0;
  int movingFrames = 0, facingFrames = 0;
  Vec3 last = body.position();
  // Asks for standstill as well as distance, because an agent can be inside the stopping distance
  // while still braking. At 3.5 m/s the 18 m take a little over 5 s, so 12 s leaves room for the
  // detour.
  const bool arrived = runUntil(
      [&] { return agent.remainingDistance() <= agent.stoppingDistance && glm::length(agent.velocity()) == 0.0f; },
      12.0, [&] {
        const Vec3 p = body.position();
        EXPECT_FALSE(insideSolidBox(p)) << "walked into a box at " << p.x << ", " << p.z;
        // True in the one step that changes the sign of x, which is where the divider between the
        // rooms is passed; the opening lies within 1 m of z = 0.
        if ((last.x < 0) != (p.x < 0)) {
          EXPECT_LT(std::abs(p.z), 1.0f) << "went through the divider";
        }
        // Slow frames are left out: a direction means little there, and normalising a zero
        // velocity would give NaN. A dot product above 0.95 means facing within about 18 degrees
        // of the walk.
        if (glm::length(agent.velocity()) > 1.0f) {
          ++movingFrames;
          if (glm::dot(body.forward(), glm::normalize(agent.velocity())) > 0.95f) ++facingFrames;
        }
        peakSpeed = std::max(peakSpeed, glm::length(agent.velocity()));
        last = p;
      });
  ASSERT_TRUE(arrived) << "stuck at " << body.position().x << ", " << body.position().z;
  const float d = flatDistance(body.position(), goal);
  EXPECT_LE(d, 0.5f + 0.01f);
  EXPECT_GT(d, 0.3f) << "braked for the stopping distance, not for the goal";
  EXPECT_NEAR(body.position().y, 0, 0.06);
  // The peak must reach the set speed and not exceed it.
  EXPECT_NEAR(peakSpeed, agent.speed, 0.01);
  // It turns at its angular speed, so it lags at corners but mostly faces
  // where it walks.
  EXPECT_GT(facingFrames, movingFrames * 3 / 4);
  EXPECT_EQ(agent.nextPosition(), body.position());

  // It stays put once there.
  const Vec3 rest = body.position();
  h.seconds(1);
  EXPECT_LT(glm::distance(body.position(), rest), 1e-4f);
}

TEST_F(NavMeshAgentTest, a_goal_in_the_sealed_storeroom_is_partial_and_the_agent_stops_outside) {
  NavMeshAgent& agent = spawn({-12, 0, 0});
  // True here means that the order was taken, not that the goal can be reached; the status tells
  // that a frame later.
  ASSERT_TRUE(agent.setDestination({-14, 0, 8}));
  h.frames(1);
  EXPECT_EQ(agent.pathStatus(), PathStatus::Partial);
  EXPECT_TRUE(agent.hasPath());
  // The remaining distance is measured to the end of the partial path, so it falls to 0 although
  // the goal was not reached. Code that must know the difference has to look at pathStatus as
  // well.
  ASSERT_TRUE(runUntil([&] { return agent.remainingDistance() <= 0.0f && glm::length(agent.velocity()) == 0.0f; }, 10));
  const Vec3 p = agent.transform().position();
  // The sealed room is the corner with x up to -12 and z from 6, so being outside means missing at
  // least one of the two.
  EXPECT_TRUE(p.x > -12 || p.z < 6) << "got into the sealed room at " << p.x << ", " << p.z;
  EXPECT_EQ(agent.pathStatus(), PathStatus::Partial);
}

TEST_F(NavMeshAgentTest, waits_on_the_vault_link_until_it_is_completed) {
  NavMeshAgent& agent = spawn({6, 0, 0}, [](NavMeshAgent& a) { a.autoTraverseOffMeshLink = false; });
  Transform& body = agent.transform();
  ASSERT_TRUE(agent.setDestination({13, 0, 0}));
  h.frames(1);
  EXPECT_TRUE(agent.pathHasOffMeshLink());
  EXPECT_FALSE(agent.isOnOffMeshLink());
  ASSERT_TRUE(runUntil([&] { return agent.isOnOffMeshLink(); }, 5));

  // A copy, needed because completing the link clears the agent's current one while the checks
  // afterwards still use the far end.
  const OffMeshLinkData link = agent.currentOffMeshLink();
  ASSERT_TRUE(link.valid);
  EXPECT_EQ(link.id, 0u);  // the map's first link
  EXPECT_NEAR(link.start.x, 9.2f, 0.3f);
  EXPECT_NEAR(link.end.x, 10.8f, 0.3f);
  EXPECT_LT(flatDistance(body.position(), link.start), 0.01f);

  // Nothing carries it over: it waits on the near side, facing the wall.
  const Vec3 waiting = body.position();
  h.seconds(1);
  EXPECT_TRUE(agent.isOnOffMeshLink());
  EXPECT_EQ(body.position(), waiting);
  EXPECT_GT(body.forward().x, 0.9f);
  // The link's own length counts: about 1.6 m across plus 2.2 m from its end to the goal make 3.8
  // m. Without the link it would be under 3.
  EXPECT_GT(agent.remainingDistance(), 3.0f);

  // Places the agent on the far side at once; the checks below run without a frame in between.
  agent.completeOffMeshLink();
  EXPECT_FALSE(agent.isOnOffMeshLink());
  EXPECT_FALSE(agent.currentOffMeshLink().valid);
  EXPECT_LT(flatDistance(body.position(), link.end), 0.01f);
  EXPECT_FALSE(agent.pathHasOffMeshLink());

  // With no stopping distance it ends on the goal, and says so with exactly 0.
  ASSERT_TRUE(runUntil([&] { return agent.remainingDistance() <= 0.0f; }, 5));
  EXPECT_LT(flatDistance(body.position(), {13, 0, 0}), 0.01f);
}

TEST_F(NavMeshAgentTest, crosses_the_vault_link_by_itself_with_auto_traverse) {
  NavMeshAgent& agent = spawn({13, 0, 3});  // from the yard back into room B
  ASSERT_TRUE(agent.setDestination({6, 0, 0}));
  // Remembers a state that has passed again by the time the walk is over.
  bool seenOnLink = false;
  ASSERT_TRUE(runUntil([&] { return agent.remainingDistance() <= 0.0f && !agent.pathPending(); }, 10,
                       [&] { seenOnLink = seenOnLink || agent.isOnOffMeshLink(); }));
  EXPECT_TRUE(seenOnLink);
  EXPECT_LT(flatDistance(agent.transform().position(), {6, 0, 0}), 0.01f);
}

TEST_F(NavMeshAgentTest, stop_holds_the_agent_on_its_path_and_resume_finishes_it) {
  NavMeshAgent& agent = spawn({-10, 0, -7}, [](NavMeshAgent& a) { a.acceleration = 20.0f; });
  const Vec3 goal{-2, 0, -7};
  ASSERT_TRUE(agent.setDestination(goal));
  h.seconds(0.5);
  agent.stop();
  EXPECT_TRUE(agent.isStopped());
  h.seconds(0.5);  // 3.5 m/s brakes to rest within 0.2 s at 20 m/s²
  EXPECT_EQ(agent.velocity(), Vec3(0));
  const Vec3 held = agent.transform().position();
  h.seconds(1);
  EXPECT_EQ(agent.transform().position(), held);
  EXPECT_TRUE(agent.hasPath());
  // In the first half second it covers about 1.4 m of the 8 m, and braking adds 0.3 m, so some 6.2
  // m are left. Stopping keeps the path, which is why resume needs no new destination.
  EXPECT_GT(agent.remainingDistance(), 3.0f);

  agent.resume();
  ASSERT_TRUE(runUntil([&] { return agent.remainingDistance() <= 0.0f; }, 5));
  EXPECT_LT(flatDistance(agent.transform().position(), goal), 0.01f);
}

TEST_F(NavMeshAgentTest, accelerates_at_its_rate_up_to_its_speed_and_brakes_only_with_auto_braking) {
  for (bool braking : {true, false}) {
    SCOPED_TRACE(braking ? "auto braking" : "no braking");
    NavMeshAgent& agent = spawn({-10, 0, -7}, [&](NavMeshAgent& a) {
      a.speed = 4.0f;
      a.acceleration = 4.0f;
      a.autoBraking = braking;
    });
    ASSERT_TRUE(agent.setDestination({-1, 0, -7}));
    // Half a second at 4 m/s² gives 2 m/s. After 1.5 s it would be 6 without the cap. By then it
    // has gone 2 m speeding up and 2 m at full speed, so 5 of the 9 m remain, more than the 2 m it
    // needs to brake.
    h.seconds(0.5);
    EXPECT_NEAR(glm::length(agent.velocity()), 2.0f, 0.1f);
    h.seconds(1.0);
    EXPECT_NEAR(glm::length(agent.velocity()), 4.0f, 0.01f);
    float speedNearEnd = 0;
    runUntil([&] { return agent.remainingDistance() < 0.3f; }, 5,
             [&] { speedNearEnd = glm::length(agent.velocity()); });
    if (braking) {
      // Braking at 4 m/s² to rest over the last 0.3 m allows about 1.5 m/s, so 2 is a clear bound.
      EXPECT_LT(speedNearEnd, 2.0f);
    } else {
      EXPECT_NEAR(speedNearEnd, 4.0f, 0.01f);
    }
    // Removed so that the second round starts with an empty spot at the same place.
    h.world().destroy(&agent.gameObject());
    h.frames(1);
  }
}

TEST_F(NavMeshAgentTest, warp_moves_onto_the_mesh_and_drops_the_path_but_not_off_it) {
  NavMeshAgent& agent = spawn({-10, 0, -7});
  ASSERT_TRUE(agent.setDestination({-2, 0, -7}));
  h.frames(10);
  // The target is half a metre above the floor on purpose: the warp has to settle on the mesh, as
  // the height check below shows.
  ASSERT_TRUE(agent.warp({13, 0.5f, 0}));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  EXPECT_EQ(agent.velocity(), Vec3(0));
  EXPECT_LT(flatDistance(agent.transform().position(), {13, 0, 0}), 0.01f);
  EXPECT_NEAR(agent.transform().position().y, 0, 0.06);
  h.seconds(1);
  EXPECT_LT(flatDistance(agent.transform().position(), {13, 0, 0}), 0.01f);

  EXPECT_FALSE(agent.warp({40, 0, 40}));
  EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavMeshAgentTest, an_object_moved_by_someone_else_walks_on_from_where_it_was_put) {
  NavMeshAgent& agent = spawn({-10, 0, -7});
  ASSERT_TRUE(agent.setDestination({-2, 0, -7}));
  h.frames(30);
  agent.transform().setPosition({-4, 0, -8});  // a respawn, say
  h.frames(1);
  // One frame at 3.5 m/s is about 0.06 m, so the tolerance allows one step away from the new spot
  // but no jump back to the old route.
  EXPECT_LT(flatDistance(agent.transform().position(), {-4, 0, -8}), 0.1f);
  ASSERT_TRUE(runUntil([&] { return agent.remainingDistance() <= 0.0f; }, 5));
  EXPECT_LT(flatDistance(agent.transform().position(), {-2, 0, -7}), 0.01f);
}

TEST_F(NavMeshAgentTest, without_update_position_the_agent_moves_but_its_object_does_not) {
  NavMeshAgent& agent = spawn({-10, 0, -7}, [](NavMeshAgent& a) {
    a.updatePosition = false;
    a.updateRotation = false;
  });
  ASSERT_TRUE(agent.setDestination({-2, 0, -7}));
  h.seconds(1);
  // Exact, because nothing may write to the object; nextPosition is where the agent itself has got
  // to meanwhile.
  EXPECT_EQ(agent.transform().position(), Vec3(-10, 0, -7));
  EXPECT_EQ(agent.transform().rotation(), kIdentity);
  EXPECT_GT(agent.nextPosition().x, -8.0f);

  agent.updatePosition = true;  // the object catches up with the agent
  h.frames(1);
  EXPECT_LT(glm::distance(agent.transform().position(), agent.nextPosition()), 1e-5f);
}

TEST_F(NavMeshAgentTest, an_agent_off_the_mesh_or_disabled_takes_no_destination) {
  NavMeshAgent& lost = spawn({40, 0, 40});
  EXPECT_FALSE(lost.isOnNavMesh());
  EXPECT_FALSE(lost.setDestination({-2, 0, -7}));
  h.frames(5);
  EXPECT_EQ(lost.transform().position(), Vec3(40, 0, 40));

  NavMeshAgent& agent = spawn({-10, 0, -7});
  ASSERT_TRUE(agent.setDestination({-2, 0, -7}));
  h.frames(10);
  agent.setEnabled(false);
  // Read without a frame in between: disabling takes the agent off the mesh and drops its path
  // immediately.
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.setDestination({-2, 0, -7}));
  const Vec3 held = agent.transform().position();
  h.seconds(1);
  EXPECT_EQ(agent.transform().position(), held);

  agent.setEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.setDestination({-2, 0, -7}));
}

TEST_F(NavMeshAgentTest, a_rebaked_mesh_replans_the_walk_and_a_cleared_one_strands_the_agent) {
  NavMeshAgent& agent = spawn({-10, 0, -7});
  ASSERT_TRUE(agent.setDestination({-2, 0, -7}));
  h.frames(10);
  NavMeshWorld& nav = h.world().system<NavMeshWorld>();
  ASSERT_EQ(nav.bake(map.navGeometry(), map.nav), BakeStatus::Baked);
  // The agent notices the new mesh during a frame. No destination is set again, so the goal has to
  // survive the rebake for the walk to finish.
  h.frames(1);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.hasPath());
  ASSERT_TRUE(runUntil([&] { return agent.remainingDistance() <= 0.0f; }, 5));

  nav.clear();
  h.frames(1);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.setDestination({-10, 0, -7}));
}

// Turns its object a little every update, as an aiming soldier does.
class Turner final : public Behaviour {
 public:
  // Sets an absolute angle, 7 degrees more with each update, which overrides whatever way the
  // agent turned its object.
  void update() override { transform().setRotation(math::euler(0.0f, 7.0f * static_cast<float>(++turns), 0.0f)); }
  int turns = 0;
};

TEST_F(NavMeshAgentTest, an_agent_turned_every_frame_crosses_a_link_in_the_same_frames_as_one_not_turned) {
  // Both start at the same point with the same goal, so the Turner is the one difference between
  // them and their positions can be compared frame by frame.
  NavMeshAgent& plain = spawn({6, 0, 0});
  NavMeshAgent& turned = spawn({6, 0, 0}, [](NavMeshAgent& a) { a.gameObject().addComponent<Turner>(); });
  ASSERT_TRUE(plain.setDestination({13, 0, 0}));
  ASSERT_TRUE(turned.setDestination({13, 0, 0}));
  std::vector<int> plainFrames, turnedFrames;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    h.frames(1);
    if (plain.isOnOffMeshLink()) plainFrames.push_back(frame);
    if (turned.isOnOffMeshLink()) turnedFrames.push_back(frame);
    EXPECT_LT(glm::distance(plain.transform().position(), turned.transform().position()), 1e-5f) << "frame " << frame;
  }
  // Shows that the turning went on through nearly all of the 360 frames; otherwise equal walks
  // would prove nothing.
  EXPECT_GT(turned.getComponent<Turner>()->turns, 300);
  ASSERT_FALSE(plainFrames.empty());
  EXPECT_EQ(turnedFrames, plainFrames);
  EXPECT_TRUE(turned.hasPath());
  EXPECT_LT(flatDistance(turned.transform().position(), {13, 0, 0}), 0.01f);
}

// Two floors with a gap of 2 m between them, the far one `rise` higher, and
// one link of `kind` across the gap.
struct GapCase {
  LinkKind kind;
  float rise;
  float metresPerSecond;  // the authored speed of the kind
  bool arcs;              // rises above the straight line (a leap)
  bool falls;             // stays above the straight line and comes down late (a drop)
};

TEST(NavMeshAgentLinks, a_crossing_takes_the_time_of_its_kind_and_length_along_its_own_shape) {
  const GapCase cases[] = {
      {LinkKind::Vault, 0.0f, 2.0f, false, false},
      {LinkKind::Leap, 0.0f, 4.0f, true, false},
      {LinkKind::Drop, -2.0f, 5.0f, false, true},
      {LinkKind::Climb, 3.0f, 1.0f, false, false},
  };
  for (const GapCase& c : cases) {
    SCOPED_TRACE(std::string(linkKindName(c.kind)));
    test::SimHarness h;
    NavGeometry g;
    // The centre lies 0.25 below the surface because the box is 0.5 high, so its top is at 0. The
    // floors span x from -10 to -1 and from 1 to 10, and the second one's top is at `rise`.
    g.addBox({-5.5f, -0.25f, 0}, {9, 0.5f, 6});
    g.addBox({5.5f, c.rise - 0.25f, 0}, {9, 0.5f, 6});
    OffMeshLinkDef link;
    // The mesh ends an agent radius short of the edge: 1 + 0.4 = 1.4, so the link joins the two
    // walkable borders.
    link.start = {-1.4f, 0, 0};
    link.end = {1.4f, c.rise, 0};
    link.kind = c.kind;
    link.bidirectional = c.kind != LinkKind::Drop;
    link.id = 7;
    g.addLink(link);
    NavBakeSettings settings;
    settings.agentRadius = 0.4f;
    settings.maxClimb = 0.4f;
    NavMeshWorld& nav = h.world().system<NavMeshWorld>();
    ASSERT_EQ(nav.bake(g, settings), BakeStatus::Baked) << nav.lastBakeMessage();

    GameObject& o = h.world().create("Runner");
    o.transform().setPosition({-6, 0, 0});
    NavMeshAgent& agent = o.addComponent<NavMeshAgent>();
    const Vec3 goal{6, c.rise, 0};
    ASSERT_TRUE(agent.setDestination(goal));
    std::vector<Vec3> onLink;
    OffMeshLinkData seen;
    // The distance is infinite until the path is planned, so the loop does start; the frame count
    // bounds it if the agent gets stuck.
    for (int i = 0; i < 12 * 60 && agent.remainingDistance() > 0.0f; ++i) {
      h.frames(1);
      if (agent.isOnOffMeshLink()) {
        // Taken in the first frame on the link, while the agent still holds its data.
        if (onLink.empty()) seen = agent.currentOffMeshLink();
        onLink.push_back(agent.transform().position());
      }
    }
    EXPECT_LT(glm::distance(agent.transform().position(), goal), 0.1f);
    ASSERT_TRUE(seen.valid);
    EXPECT_EQ(seen.kind, c.kind);  // through the bake and back
    EXPECT_EQ(seen.id, 7u);
    // The mesh snaps the ends to its cells: about 3 m apart across.
    EXPECT_NEAR(seen.end.x - seen.start.x, 3.0f, 0.25f);
    // The length is measured in space, not along the floor. A leap over 3 m at 4 m/s takes 0.75 s,
    // or 45 frames; a climb 3 m across and 3 m up is about 4.24 m long and at 1 m/s takes 4.24 s.
    const float seconds = glm::distance(seen.start, seen.end) / c.metresPerSecond;
    EXPECT_NEAR(seen.duration, seconds, 1e-4f);
    // The frame it gets on and every frame of the crossing but the last.
    EXPECT_NEAR(static_cast<float>(onLink.size()) / 60.0f, seconds, 1.5f / 60.0f);

    // Its height against the straight line between the ends, halfway over
    // and at its highest.
    float mostAbove = -1e9f, leastAbove = 1e9f;
    for (const Vec3& p : onLink) {
      // Progress is taken from x, since the links run along that axis; the clamp keeps points just
      // beyond an end from stretching the line.
      const float s = std::clamp((p.x - seen.start.x) / (seen.end.x - seen.start.x), 0.0f, 1.0f);
      const float line = seen.start.y + (seen.end.y - seen.start.y) * s;
      mostAbove = std::max(mostAbove, p.y - line);
      leastAbove = std::min(leastAbove, p.y - line);
    }
    if (c.arcs) {
      // For ends 3 m apart the leap peaks 0.75 m above the line.
      EXPECT_NEAR(mostAbove, 0.25f * (seen.end.x - seen.start.x), 0.02f);  // a quarter of its length
    } else if (c.falls) {
      EXPECT_GT(mostAbove, 0.4f);  // level off the ledge, then down
      EXPECT_GT(leastAbove, -0.01f);
    } else {
      EXPECT_LT(mostAbove, 0.01f);
      EXPECT_GT(leastAbove, -0.01f);
    }
  }
}

}  // namespace
}  // namespace eng
