/*
 * Holds the wave plan as constant data and answers lookups into it. wave() checks its indices and
 * returns a pointer into one table, which is built on first use and lives until the program ends,
 * so callers may keep the pointer.
 */
#include "game/boss/waves/WaveSchedule.h"

#include <cstddef>

namespace wave_schedule {
namespace {

using enum Unit;
using std::size_t;

const std::array<std::array<Wave, kWaves>, kBossIndices>& table() {
  // Shared by several bosses. When units change, the target must follow killsOf: here 5 + 5 + 1 =
  // 11.
  static const Wave secondWave{11, {{DropHelicopter}, {Squad}, {Jeep}}};
  static const Wave thirdWave{13, {{Squad, DropAircraft}, {FireHelicopter, Tank}}};
  static const std::array<std::array<Wave, kWaves>, kBossIndices> waves{{
      {{{6, {{SurpriseHeli}, {Squad}}}, secondWave, thirdWave}},
      {{{11, {{DropAircraft}, {Squad}}}, {17, {{DropHelicopter}, {Squad}, {DropAircraft, Jeep}}}, thirdWave}},
      {{{7, {{SurpriseHeli}, {DropAircraft}}}, secondWave, {12, {{Squad, DropAircraft}, {FireHelicopter}}}}},
      {{{12, {{DropAircraft}, {SurpriseHeli}, {Squad}}}, secondWave, thirdWave}},
      {{{13, {{DropAircraft}, {SurpriseHeli}, {Squad}, {Jeep}}}, secondWave, thirdWave}},
      {{{13, {{DropAircraft, SurpriseHeli, Squad}, {Tank}}}, secondWave, thirdWave}},
  }};
  return waves;
}

}  // namespace

int killsOf(Unit unit) {
  switch (unit) {
    case Squad: return 5;
    case DropAircraft: return 6;
    case DropHelicopter: return 5;
    case SurpriseHeli:
    case Jeep:
    case Tank:
    case FireHelicopter: return 1;
  }
  return 0;
}

const Wave* wave(int bossIndex, int w) {
  if (bossIndex < 0 || bossIndex >= kBossIndices || w < 1 || w > kWaves) return nullptr;
  // Waves count from 1 and the table from 0: wave(0, 1) reads entry [0][0], whose target is 6.
  return &table()[static_cast<size_t>(bossIndex)][static_cast<size_t>(w - 1)];
}

}  // namespace wave_schedule
