// Ray cast budget: the engine's Physics::raycast costs at most 1.15x a raw
// Bullet rayTest on the same world (the same colliders, the same rays; the
// engine meets boxes, spheres and capsules in closed form where Bullet runs
// its iterative convex cast, so it costs well under that). BM_RaycastEngine and BM_RaycastRawBullet time
// each alone; BM_RaycastRatio measures the budget: the median of interleaved
// runs on CPU time (bench/Budget.h), printed again when the program ends.
//
// Each benchmark builds the field in a world of its own, once per run.

#include <benchmark/benchmark.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "bench/Budget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using eng::Vec3;

// Away from the origin, as a level's far corner would be.
constexpr Vec3 kFieldOrigin{5000.0f, 0.0f, 0.0f};
constexpr int kRows = 20, kColumns = 16;  // 320 boxes
constexpr float kRayLength = 60.0f;

struct Ray {
  Vec3 origin, direction;
};

// A floor and a grid of crates and pillars of seeded sizes and turns.
void buildField(eng::World& world) {
  eng::Random::seed(7);
  eng::GameObject& floor = world.create("BenchFloor");
  floor.transform().setPosition(kFieldOrigin + Vec3(0, -0.5f, 0));
  floor.addComponent<eng::BoxCollider>().setSize({200, 1, 200});
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      eng::GameObject& o = world.create("BenchCrate");
      const Vec3 size(eng::Random::range(0.5f, 2.5f), eng::Random::range(0.5f, 4.0f), eng::Random::range(0.5f, 2.5f));
      o.transform().setPosition(kFieldOrigin + Vec3((c - kColumns / 2) * 4.0f, size.y * 0.5f, (r - kRows / 2) * 4.0f));
      o.transform().setEulerAngles({0, eng::Random::range(0.0f, 90.0f), 0});
      o.setLayer(eng::Random::range(0, 4) == 0 ? 13 : 0);
      o.addComponent<eng::BoxCollider>().setSize(size);
    }
}

std::vector<Ray> makeRays() {
  eng::Random::seed(11);
  std::vector<Ray> rays;
  for (int i = 0; i < 256; ++i) {
    const Vec3 from = kFieldOrigin + Vec3(eng::Random::range(-40.0f, 40.0f), eng::Random::range(0.3f, 3.0f),
                                          eng::Random::range(-45.0f, 45.0f));
    Vec3 dir = eng::Random::insideUnitSphere();
    dir.y *= 0.2f;  // mostly level, as shots and sight lines are
    rays.push_back({from, glm::normalize(dir + Vec3(0.001f, 0, 0))});
  }
  return rays;
}

// A world holding the field and nothing else, and the rays shot through it.
struct Field {
  eng::World world;
  std::vector<Ray> rays;
  Field() : rays(makeRays()) { buildField(world); }
  btCollisionWorld& bullet() { return eng::PhysicsWorld::current().bulletWorld(); }
};

bool engineRay(const Ray& r, eng::RaycastHit& hit) {
  return eng::Physics::raycast(r.origin, r.direction, hit, kRayLength);
}

bool rawRay(btCollisionWorld& world, const Ray& r, btVector3& point) {
  const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
  const Vec3 end = r.origin + r.direction * kRayLength;
  const btVector3 to(end.x, end.y, end.z);
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // as the engine asks
  world.rayTest(from, to, cb);
  point = cb.m_hitPointWorld;
  return cb.hasHit();
}

void BM_RaycastEngine(benchmark::State& state) {
  Field field;
  size_t i = 0;
  int hits = 0;
  eng::RaycastHit hit;
  for (auto _ : state) {
    hits += engineRay(field.rays[i++ % field.rays.size()], hit);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastEngine);

void BM_RaycastRawBullet(benchmark::State& state) {
  Field field;
  btCollisionWorld& world = field.bullet();
  size_t i = 0;
  btVector3 point;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rawRay(world, field.rays[i++ % field.rays.size()], point));
    benchmark::DoNotOptimize(point);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastRawBullet);

// Every ray of the field by the engine, then by raw Bullet, in turns.
void BM_RaycastRatio(benchmark::State& state) {
  Field field;
  btCollisionWorld& world = field.bullet();
  eng::RaycastHit hit;
  btVector3 point;
  bench::RatioRuns runs;
  for (auto _ : state) {
    runs = bench::interleavedRatio(
        [&] {
          for (const Ray& r : field.rays) benchmark::DoNotOptimize(engineRay(r, hit));
        },
        [&] {
          for (const Ray& r : field.rays) benchmark::DoNotOptimize(rawRay(world, r, point));
        },
        9, 16);
  }
  state.counters["engine_over_raw"] = runs.median;
  state.SetLabel(runs.median <= 1.15 ? "median within 1.15x" : "median OVER 1.15x");
  bench::reportRatio("physics raycast, engine over raw Bullet rayTest", runs, 1.15);
}
BENCHMARK(BM_RaycastRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
