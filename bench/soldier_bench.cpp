// Soldiers fighting on the classic map: the frame cost per soldier at 8, 32
// and 128 soldiers. Each soldier sees, hears, chooses, takes cover, moves
// and fires at one player; nothing a soldier does each frame may scan the
// other soldiers pairwise, so the cost per soldier stays within 2x from 8
// to 128 (BM_SoldierScaling reports the budget line).
//
// The soldiers are the soldier template, tuned to live through the run
// (a benchmark measures a steady crowd): no grenades, health out of reach.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/Budget.h"
#include "content/templates/SoldierTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/Map.h"
#include "engine/physics/Collider.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/CoverNodeScript.h"
#include "game/level/soldiers/GunScript.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/level/soldiers/TargetScript.h"

namespace {

struct Battle {
  eng::World world;
  int soldiers = 0;

  explicit Battle(int count) : soldiers(count) {
    eng::Log::setEnabled(false);
    eng::Random::seed(7);
    eng::MapLoad load = eng::Map::load(std::string(QM_CONTENT_DIR) + "/maps/classic_map.json");
    if (!load.map) {
      std::fprintf(stderr, "%s\n", load.error.c_str());
      std::abort();
    }
    const eng::Map& map = *load.map;
    content::defineSoldierTemplates(world);
    eng::World::BuildScope scope(world);
    const eng::MapBuild built = map.build(world);
    // The cover points are the classic map's cover nodes.
    if (eng::Transform* covers = built.root->transform().find("coverPoints"))
      for (eng::Transform* point : covers->children()) {
        point->gameObject().tag = "Cover";
        point->gameObject().addComponent<Marlowen::CoverNodeScript>();
      }
    world.create("AI Controller").addComponent<Marlowen::ControllerScript>();

    // The player: a body the soldiers see and shoot at, at the south gate.
    const eng::MapPoint& start = map.points("playerStarts").front();
    eng::GameObject& player = world.create("Player");
    player.transform().setPosition(start.position + eng::Vec3(0, 1, 0));
    player.addComponent<eng::CapsuleCollider>();
    Marlowen::TargetScript& awareness = player.addComponent<Marlowen::TargetScript>();
    awareness.myTeamID = 0;
    awareness.enemyTeamsIDs = {1};

    // The soldiers in the open, facing the player at the south gate: ranks
    // of 16, 4 m apart, each rank 3 m behind the last and shifted half a
    // file, so that every soldier fights from the first frame on.
    for (int i = 0; i < count; ++i) {
      const int file = i % 16;
      const int rank = i / 16;
      const eng::Vec3 at(-30.0f + static_cast<float>(file) * 4.0f + static_cast<float>(rank % 2) * 2.0f, 0.0f,
                         -14.0f + static_cast<float>(rank) * 3.0f);
      eng::GameObject* s = world.instantiate(content::kSoldierTemplate, at, eng::math::euler(0.0f, 180.0f, 0.0f));
      s->getComponent<Marlowen::HealthScript>()->health = 1e9f;
      s->getComponent<Marlowen::GunScript>()->oddsToSecondaryFire = 0.0f;
      // Skirmishers: what a soldier does then does not hang on how many of
      // the map's eleven cover nodes are still free.
      s->getComponent<Marlowen::BaseScript>()->myAIType = Marlowen::BaseScript::AIType::Skirmish;
    }
  }
  ~Battle() { eng::Log::setEnabled(true); }
};

/// CPU seconds of one frame per soldier, after the crowd has spotted the
/// player and spread to its cover.
double perSoldierFrame(int count) {
  Battle b(count);
  b.world.stepSeconds(4.0);
  const double frame = bench::medianCpuSecondsPerCall([&] { b.world.step(); }, 5, 60);
  return frame / count;
}

void BM_SoldiersFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Battle b(count);
  b.world.stepSeconds(4.0);
  const double before = bench::threadCpuSeconds();
  int64_t frames = 0;
  for (auto _ : state) {
    b.world.step();
    ++frames;
  }
  const double spent = bench::threadCpuSeconds() - before;
  state.counters["us_per_soldier"] = frames ? spent / static_cast<double>(frames) / count * 1e6 : 0.0;
  int engaged = 0, inCover = 0;
  for (const Marlowen::BaseScript* s : b.world.findObjectsOfType<Marlowen::BaseScript>()) {
    engaged += s->engaging ? 1 : 0;
    inCover += s->inCover ? 1 : 0;
  }
  state.counters["engaged"] = static_cast<double>(engaged) / count;
  state.counters["in_cover"] = static_cast<double>(inCover) / count;
}
BENCHMARK(BM_SoldiersFrame)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

void BM_SoldierScaling(benchmark::State& state) {
  for (auto _ : state) {
    bench::RatioRuns runs;
    for (int rep = 0; rep < 3; ++rep) runs.ratios.push_back(perSoldierFrame(128) / perSoldierFrame(8));
    runs.median = bench::median(runs.ratios);
    state.counters["ratio_128_over_8"] = runs.median;
    bench::reportRatio("soldiers on the classic map, frame cost per soldier at 128 over 8", runs, 2.0);
  }
}
BENCHMARK(BM_SoldierScaling)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
