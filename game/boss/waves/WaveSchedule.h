#pragma once
// The three waves of each boss index: the kill target of each wave and the
// units spawned at each of its steps, 5 s of game time apart. The target of
// every wave equals the kills its units stand for.

#include <array>
#include <vector>

namespace wave_schedule {

/// What one step of a wave spawns.
enum class Unit {
  Squad,            ///< five soldiers, the third a rocket soldier
  SurpriseHeli,     ///< the surprise helicopter over the player's post
  DropAircraft,     ///< the aircraft that drops six paratroopers
  DropHelicopter,   ///< the helicopter carrying five paratroopers
  Jeep,
  Tank,
  FireHelicopter,
};

/// The kills a unit stands for.
int killsOf(Unit unit);

struct Wave {
  int target = 0;
  /// Units by step; step n comes 5 n seconds after the wave starts.
  std::vector<std::vector<Unit>> steps;
};

inline constexpr int kBossIndices = 6;
inline constexpr int kWaves = 3;
inline constexpr float kStepSeconds = 5.0f;

/// Wave `wave` (1 to 3) of boss index `bossIndex` (0 to 5); null outside.
const Wave* wave(int bossIndex, int wave);

}  // namespace wave_schedule
