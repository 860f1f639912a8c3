// Path query budget: the engine's path query costs at most 1.15x raw Detour
// (nearest polygons, findPath, findStraightPath) on the same mesh and the
// same endpoints. BM_NavPathRatio measures the budget: the median of
// interleaved runs on CPU time (bench/Budget.h). BM_NavAgentsFrame is a
// match's worth of soldiers walking, for the per-frame budget.
//
// Each benchmark bakes the mesh in a world of its own, once per run.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/Budget.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/Map.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"

namespace {

using eng::Vec3;

// A world holding the test map's mesh.
struct NavFixture {
  eng::World world;
  eng::NavMeshWorld* nav = nullptr;
  eng::NavBakeSettings settings;

  NavFixture() {
    eng::MapLoad load = eng::Map::load(std::string(QM_CONTENT_DIR) + "/maps/test_map.json");
    if (!load.map) {
      std::fprintf(stderr, "%s\n", load.error.c_str());
      std::abort();
    }
    settings = load.map->nav;
    nav = &world.system<eng::NavMeshWorld>();
    if (nav->bake(load.map->navGeometry(), settings) != eng::BakeStatus::Baked) {
      std::fprintf(stderr, "%s\n", nav->lastBakeMessage().c_str());
      std::abort();
    }
  }
};

struct Trip {
  Vec3 from, to;
};
// Complete paths of the kind soldiers ask for: across a room, through the
// door around the crates, over the vault into the yard.
constexpr std::array<Trip, 5> kTrips{{
    {{-12, 0, 0}, {6, 0, 0}},
    {{-14, 0, -8}, {-2, 0, 8}},
    {{6, 0, 0}, {13, 0, 0}},
    {{-13, 0, 3}, {13, 0, -6}},
    {{7, 0, -5}, {-9, 0, 2}},
}};

// Raw Detour with the buffers and search boxes the engine uses.
class RawQuery {
 public:
  explicit RawQuery(const NavFixture& f)
      : q_(*f.nav->query()),
        filter_(f.nav->filter()),
        startBox_{f.settings.agentRadius * 2, f.settings.agentHeight, f.settings.agentRadius * 2},
        goalBox_{2.0f, f.settings.agentHeight, 2.0f} {}

  int run(const Trip& t) {
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    q_.findNearestPoly(&t.from.x, startBox_, &filter_, &startRef, start);
    q_.findNearestPoly(&t.to.x, goalBox_, &filter_, &endRef, end);
    int npolys = 0;
    q_.findPath(startRef, endRef, start, end, &filter_, polys_.data(), &npolys, static_cast<int>(polys_.size()));
    int ncorners = 0;
    q_.findStraightPath(start, end, polys_.data(), npolys, corners_.data(), nullptr, nullptr, &ncorners,
                        static_cast<int>(corners_.size() / 3));
    return ncorners;
  }

 private:
  const dtNavMeshQuery& q_;
  const dtQueryFilter& filter_;
  float startBox_[3];
  float goalBox_[3];
  std::array<dtPolyRef, 256> polys_{};
  std::array<float, 256 * 3> corners_{};
};

void BM_NavPathEngine(benchmark::State& state) {
  NavFixture f;
  eng::NavPath path;
  size_t i = 0;
  for (auto _ : state) {
    const Trip& t = kTrips[i++ % kTrips.size()];
    f.nav->calculatePath(t.from, t.to, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NavPathEngine);

void BM_NavPathRawDetour(benchmark::State& state) {
  NavFixture f;
  RawQuery raw(f);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(raw.run(kTrips[i++ % kTrips.size()]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NavPathRawDetour);

// Both queries over the same trips, in turns.
void BM_NavPathRatio(benchmark::State& state) {
  NavFixture f;
  RawQuery raw(f);
  eng::NavPath path;
  constexpr int kBlock = 200;
  bench::RatioRuns runs;
  for (auto _ : state) {
    runs = bench::interleavedRatio(
        [&] {
          for (int i = 0; i < kBlock; ++i) {
            const Trip& t = kTrips[i % kTrips.size()];
            f.nav->calculatePath(t.from, t.to, path);
            benchmark::DoNotOptimize(path.corners.data());
          }
        },
        [&] {
          for (int i = 0; i < kBlock; ++i) benchmark::DoNotOptimize(raw.run(kTrips[i % kTrips.size()]));
        },
        9, 40);
  }
  state.counters["engine_over_raw"] = runs.median;
  state.SetLabel(runs.median <= 1.15 ? "median within 1.15x" : "median OVER 1.15x");
  bench::reportRatio("navigation path query, engine over raw Detour", runs, 1.15);
}
BENCHMARK(BM_NavPathRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

// Eight soldiers running between the map's spawn points, a new goal as each
// arrives: one frame of the world, navigation and all.
void BM_NavAgentsFrame(benchmark::State& state) {
  NavFixture f;
  std::vector<eng::NavMeshAgent*> agents;
  for (int i = 0; i < 8; ++i) {
    eng::GameObject& o = f.world.create("Soldier");
    o.transform().setPosition(kTrips[static_cast<size_t>(i) % kTrips.size()].from);
    agents.push_back(&o.addComponent<eng::NavMeshAgent>());
  }
  size_t next = 0;
  for (auto _ : state) {
    for (eng::NavMeshAgent* a : agents)
      if (!a->pathPending() && a->remainingDistance() <= 0.5f) a->setDestination(kTrips[next++ % kTrips.size()].to);
    f.world.step();
  }
}
BENCHMARK(BM_NavAgentsFrame);

}  // namespace
