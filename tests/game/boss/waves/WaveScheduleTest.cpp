// The boss waves' table: what each wave spawns, step by step, and its kill
// target.

#include "game/boss/waves/WaveSchedule.h"

#include <gtest/gtest.h>

namespace {

using wave_schedule::Unit;

// A wave ends only when its kills reach the target, so a target above this sum could never be met
// by the wave's own units, and one below it would start the next wave early. One unit can stand
// for several kills, which is why killsOf() is summed instead of the units counted.
TEST(WaveSchedule, every_wave_target_equals_the_kills_its_units_stand_for) {
  for (int boss = 0; boss < wave_schedule::kBossIndices; ++boss)
    for (int w = 1; w <= wave_schedule::kWaves; ++w) {
      const wave_schedule::Wave* wave = wave_schedule::wave(boss, w);
      // Stops the test before a missing wave is dereferenced below.
      ASSERT_NE(wave, nullptr) << boss << " " << w;
      int kills = 0;
      for (const auto& step : wave->steps)
        for (Unit u : step) kills += wave_schedule::killsOf(u);
      EXPECT_EQ(kills, wave->target) << "boss index " << boss << ", wave " << w;
    }
}

TEST(WaveSchedule, the_branches_differ_where_the_boss_index_says) {
  using Steps = std::vector<std::vector<Unit>>;
  EXPECT_EQ(wave_schedule::wave(2, 1)->target, 7);
  EXPECT_EQ(wave_schedule::wave(2, 1)->steps, (Steps{{Unit::SurpriseHeli}, {Unit::DropAircraft}}));
  EXPECT_EQ(wave_schedule::wave(1, 2)->target, 17);
  EXPECT_EQ(wave_schedule::wave(1, 2)->steps.back(), (std::vector<Unit>{Unit::DropAircraft, Unit::Jeep}));
  EXPECT_EQ(wave_schedule::wave(2, 3)->target, 12);
  EXPECT_EQ(wave_schedule::wave(2, 3)->steps.back(), (std::vector<Unit>{Unit::FireHelicopter}));
  EXPECT_EQ(wave_schedule::wave(5, 1)->steps.front(),
            (std::vector<Unit>{Unit::DropAircraft, Unit::SurpriseHeli, Unit::Squad}));
}

// Boss indices run from 0 and waves from 1, so the checks sit just outside each end: -1 and 6,
// then 0 and 4.
TEST(WaveSchedule, a_boss_index_or_wave_outside_the_table_has_no_wave) {
  EXPECT_EQ(wave_schedule::wave(-1, 1), nullptr);
  EXPECT_EQ(wave_schedule::wave(6, 1), nullptr);
  EXPECT_EQ(wave_schedule::wave(0, 0), nullptr);
  EXPECT_EQ(wave_schedule::wave(0, 4), nullptr);
}

}  // namespace
