/*
 * Checks how a mover travels a spline path and when it fires the events of its waypoints.
 * PathFixture builds a path and a "Heli" object whose recorder and mover sit side by side; each
 * waypoint event passes its own index to the recorder. Tests start the mover, advance the clock
 * and compare the recorded order and the position reached. At 10 m/s along straight ten-metre
 * legs, one second is one waypoint. The last test measures a path directly, without a mover.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SplineMover.h"
#include "engine/render/SplinePath.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

// The scene side of a path event: a named method that records its argument
// and what the mover said its current waypoint was.
class Heli : public Behaviour {
 public:
  std::vector<std::pair<int, int>> calls;  // (event argument, current waypoint)
  SplineMover* mover = nullptr;
  void awake() override {
    // Registers the handler under the name that the fixture binds to. The mover pointer is read
    // only when an event arrives, so it must be set before the mover starts.
    method("HeliWayPoit", [this](const Arg& a) { calls.emplace_back(argInt(a, -1), mover->currentWaypoint()); });
  }
};

// The world inside h owns the objects; the pointers are plain views of them and are valid only
// while h lives.
struct PathFixture {
  SimHarness h;
  SplinePath* path = nullptr;
  SplineMover* mover = nullptr;
  Heli* heli = nullptr;

  explicit PathFixture(std::vector<Vec3> points, PathLoop loop = PathLoop::Once, bool closed = false) {
    path = &h.world().create("Path").addComponent<SplinePath>();
    path->waypoints = std::move(points);
    // Straight legs keep distances exact, so arrival times can be worked out by hand.
    path->curved = false;
    path->closed = closed;
    // Keeps the new components from waking until the constructor ends, when speed, loop type and
    // moveOnEnable are already set.
    World::BuildScope scope(h.world());
    GameObject& o = h.world().create("Heli");
    heli = &o.addComponent<Heli>();
    mover = &o.addComponent<SplineMover>();
    heli->mover = mover;
    mover->speed = 10.0f;
    mover->loopType = loop;
    mover->moveOnEnable = false;
    // The bound argument equals the waypoint's index, which lets arguments() compare it with the
    // mover's own report.
    for (int i = 0; i < path->count(); ++i) mover->events(i).bind(*heli, "HeliWayPoit", i);
    mover->setPath(path);
  }
  // Returns the recorded arguments in firing order, and also checks that the mover had already
  // updated its current waypoint when each handler ran.
  std::vector<int> arguments() const {
    std::vector<int> out;
    for (auto [arg, current] : heli->calls) {
      EXPECT_EQ(arg, current) << "an event ran while the mover was at another waypoint";
      out.push_back(arg);
    }
    return out;
  }
};

const std::vector<Vec3> kSquare{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};

TEST(SplineMover, fires_each_waypoint_event_once_in_order_and_stops_at_the_end) {
  PathFixture f(kSquare);
  int ends = 0;
  f.mover->onPathEnd.add([&] { ++ends; });
  f.mover->startMove();
  // Waypoint 0 fires inside startMove(), before a frame has passed.
  EXPECT_EQ(f.arguments(), (std::vector<int>{0}));
  // 10.5 m travelled: past waypoint 1 at 10 m, short of waypoint 2 at 20 m. The extra 0.05 s keeps
  // the check off the exact arrival frame.
  f.h.seconds(1.05);
  EXPECT_EQ(f.arguments(), (std::vector<int>{0, 1}));
  f.h.seconds(5.0);
  EXPECT_EQ(f.arguments(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(f.mover->isMoving());
  EXPECT_EQ(f.mover->transform().position(), Vec3(0, 0, 10));
  EXPECT_EQ(f.mover->currentWaypoint(), 3);
}

TEST(SplineMover, many_waypoints_passed_in_one_frame_still_fire_in_order) {
  PathFixture f({{0, 0, 0}, {0.05f, 0, 0}, {0.1f, 0, 0}, {0.15f, 0, 0}, {5, 0, 0}});
  f.mover->startMove();
  f.h.frames(1);  // 10 m/s for a sixtieth of a second passes three waypoints
  EXPECT_EQ(f.arguments(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(SplineMover, a_handler_that_sets_speed_zero_stops_the_mover_on_its_waypoint) {
  PathFixture f(kSquare);
  // The speed has to be read again after each event. If the rest of the frame's step were still
  // applied, the mover would end slightly past (10, 0, 0).
  f.mover->events(1).add([&] { f.mover->speed = 0.0f; });
  f.mover->startMove();
  f.h.seconds(3.0);
  EXPECT_EQ(f.mover->transform().position(), Vec3(10, 0, 0));
  EXPECT_EQ(f.mover->currentWaypoint(), 1);
  f.mover->speed = 10.0f;  // the delayed "cruise on" call
  // Half a second at 10 m/s is 5 m into the second leg, which runs along +z.
  f.h.seconds(0.5);
  EXPECT_NEAR(f.mover->transform().position().z, 5.0f, 0.2f);
}

struct LoopCase {
  const char* what;
  PathLoop loop;
  bool closed;
  std::vector<int> order;
};

TEST(SplineMover, looping_paths_reach_waypoints_in_path_order) {
  const LoopCase cases[] = {
      // Round the square and back to the start, then on around.
      {"closed loop", PathLoop::Loop, true, {0, 1, 2, 3, 0, 1, 2}},
      // The open end jumps back to the first waypoint at once.
      {"open loop", PathLoop::Loop, false, {0, 1, 2, 3, 0, 1, 2, 3, 0}},
      {"ping-pong", PathLoop::PingPong, false, {0, 1, 2, 3, 2, 1, 0}},
  };
  for (const LoopCase& c : cases) {
    PathFixture f(kSquare, c.loop, c.closed);
    f.mover->startMove();
    // 60.5 m of travel. The closed square is 40 m round, so waypoint 0 returns at 40 m and
    // waypoint 2 at 60 m. The open path is 30 m, so its end and its start both fire at 30 m and
    // again at 60 m. Ping-pong turns at 30 m and is back at waypoint 0 at 60 m.
    f.h.seconds(6.05);
    EXPECT_EQ(f.arguments(), c.order) << c.what;
  }
}

TEST(SplineMover, the_on_off_switch_pauses_it_where_it_is) {
  PathFixture f(kSquare);
  f.mover->moveOnEnable = true;
  // The fixture left the mover enabled but not started, so it takes an off and on for the new
  // moveOnEnable to act.
  f.mover->setEnabled(false);
  f.mover->setEnabled(true);  // first time on with a path: starts
  f.h.seconds(0.5);
  const Vec3 here = f.mover->transform().position();
  EXPECT_NEAR(here.x, 5.0f, 0.2f);
  f.mover->setEnabled(false);
  f.h.seconds(1.0);
  EXPECT_EQ(f.mover->transform().position(), here);
  f.mover->setEnabled(true);  // carries on, no restart
  f.mover->pause();
  f.h.seconds(1.0);
  EXPECT_EQ(f.mover->transform().position(), here);
  f.mover->resume();
  // 5 m before the pauses and 6 m now make 11 m, just past waypoint 1. A restart on enabling would
  // have recorded a second 0.
  f.h.seconds(0.6);
  EXPECT_EQ(f.arguments(), (std::vector<int>{0, 1}));
}

TEST(SplineMover, a_path_that_follows_its_children_reads_them_where_they_stand_when_the_mover_starts) {
  SimHarness h;
  GameObject& holder = h.world().create("Holder");
  SplinePath& path = h.world().create("Path", &holder.transform()).addComponent<SplinePath>();
  path.followChildren = true;
  path.curved = false;
  for (float x : {0.0f, 10.0f}) h.world().create("Point", &path.transform()).transform().setLocalPosition({x, 0, 0});
  SplineMover& mover = h.world().create("Heli").addComponent<SplineMover>();
  mover.moveOnEnable = false;
  mover.speed = 10.0f;
  mover.setPath(&path);
  // The copy is placed after it was built: the points move with it.
  holder.transform().setPosition({0, 5, 20});
  // Child positions are read here and not in setPath(), so the holder's move in between counts.
  // The mover is also placed on the first point at once.
  mover.startMove();
  EXPECT_EQ(mover.transform().position(), Vec3(0, 5, 20));
  h.seconds(0.5);
  EXPECT_NEAR(mover.transform().position().x, 5.0f, 0.2f);
  EXPECT_FLOAT_EQ(mover.transform().position().z, 20.0f);
}

TEST(SplineMover, a_mover_without_a_path_reports_it) {
  SimHarness h;
  SplineMover& m = h.world().create("Boat").addComponent<SplineMover>();
  m.startMove();
  EXPECT_FALSE(m.isMoving());
  EXPECT_TRUE(h.logged("Spline mover 'Boat' has no path to follow"));
}

TEST(SplinePath, a_curved_path_passes_through_its_waypoints_and_measures_along_the_curve) {
  SimHarness h;
  SplinePath& p = h.world().create("Path").addComponent<SplinePath>();
  p.waypoints = kSquare;
  const std::vector<float> d = p.waypointDistances();
  // Guards the indexing of kSquare in the loop below.
  ASSERT_EQ(d.size(), 4u);
  for (size_t i = 0; i < d.size(); ++i) {
    const Vec3 at = p.pointAt(d[i]);
    EXPECT_NEAR(math::distance(at, kSquare[i]), 0.0f, 1e-3f) << i;
  }
  EXPECT_GT(p.length(), 30.0f);  // longer than the straight legs where it bends
  p.curved = false;
  EXPECT_NEAR(p.length(), 30.0f, 1e-3f);
  // Closing adds the ten-metre leg back to the start, and with it a fifth distance for reaching
  // the first waypoint again.
  p.closed = true;
  EXPECT_NEAR(p.length(), 40.0f, 1e-3f);
  EXPECT_EQ(p.waypointDistances().size(), 5u);
  EXPECT_NEAR(math::distance(p.tangentAt(5.0f), kRight), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace eng::test
