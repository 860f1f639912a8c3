#pragma once
// The boss level's enemy templates and its enemy template table: the wave
// soldiers (foot, rocket, paratrooper), the vehicles and helicopters the
// waves send and the surprise helicopter, tuned from
// content/data/boss_enemies.json (checked when it loads). The drop aircraft
// is made by the boss scene for its own flight path (content/scenes/
// BossAircraft.h), under the name kDropAircraftTemplate.

#include <memory>
#include <string>

namespace eng {
class World;
}

struct ScriptableObj;

namespace content {

inline constexpr const char* kBossSoldierTemplate = "Boss Soldier";
inline constexpr const char* kBossRocketSoldierTemplate = "Boss Rocket Soldier";
inline constexpr const char* kBossParatrooperTemplate = "Boss Paratrooper";
inline constexpr const char* kSurpriseHelicopterTemplate = "Surprise Helicopter";
inline constexpr const char* kDropAircraftTemplate = "Drop Aircraft";
/// The wave soldiers' rifle round (made anew for each shot, not pooled).
inline constexpr const char* kBossSoldierRound = "Boss Soldier Round";
inline constexpr const char* kJeep = "Armed Jeep";
inline constexpr const char* kTank = "Wave Tank";
inline constexpr const char* kDropHelicopter = "Drop Helicopter";
inline constexpr const char* kFireHelicopter = "Fire Helicopter";
inline constexpr const char* kMiniTank = "Mini Tank";
inline constexpr const char* kStarJeep = "Star Jeep";
inline constexpr const char* kHeliWithSoldiers = "Helicopter With Soldiers";

struct BossTuning {
  int soldierHealth = 100;
  float soldierSpeed = 3.5f;
  float damping = 6.0f;
  float coverTime = 10.0f;
  /// The soldiers' gun: its burst counter's start, the round's speed and
  /// lifetime (whole seconds), and the damage a round deals what it hits.
  float rifleDelay = 2.0f, bulletSpeed = 40.0f;
  int roundLifetime = 2, roundDamage = 20;
  /// The bazooka's launcher: magazine, reload and spread.
  int rocketAmmo = 1;
  float rocketReload = 4.0f, rocketSpread = 2.0f;
  /// The paratrooper's fall under its canopy: linear drag per second.
  float paratrooperDrag = 0.5f;
  /// The drop aircraft: the name its path events answer to, and its speed
  /// along the path, m/s.
  std::string aircraftName = "Aircraft_1";
  float aircraftSpeed = 25.0f;
  int jeep = 12, tank = 16, dropHelicopter = 10, fireHelicopter = 10, surpriseHelicopter = 8, miniTank = 10,
      starJeep = 10, heliWithSoldiers = 10;
};

struct BossTuningLoad {
  std::unique_ptr<BossTuning> tuning;
  std::string error;  ///< names the file, the record and the field
};

BossTuningLoad loadBossTuning(const std::string& path);

/// The templates by family, each defined once per world from the tuning.
void defineBossSoldierTemplates(eng::World& world, const BossTuning& t);
void defineBossVehicleTemplates(eng::World& world, const BossTuning& t);
void defineBossAirTemplates(eng::World& world, const BossTuning& t);

/// Defines the boss templates (once per world) and returns the table.
std::shared_ptr<const ScriptableObj> defineBossTemplates(eng::World& world);

}  // namespace content
