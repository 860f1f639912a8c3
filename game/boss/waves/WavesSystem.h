#pragma once
// The live wave director of a boss level: three waves, each started with
// the kill target of the boss index, whose units spawn in timed steps 5 s of
// game time apart, and a finish that hands the win to the boss organiser.
// A wave ends when the kills counted reach its target; the next one starts
// at once (the ending wave's later steps still spawn, and kills of its
// remaining enemies count toward the new wave). It also offers the drop and
// unload sequences helicopters and trucks start on it, and counts the kills
// every enemy reports (RemovedEnemy).
//
// Named methods: "EnemyWaves", "RemovedEnemy", "characterSpawn" (int),
// "heliSpawn", "heliFireSpawn", "vehiclespawnjeep", "tankSpawn",
// "truckSpawn", "EnemyFromHeli", "GenerateRandomSoldier", "EnemyFromJeep",
// "GenerateSoldier", "parashootDropAirCraft"; "abc" and "truck" take the
// drop or unload point's transform.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/boss/enemies/KillReports.h"
#include "game/boss/waves/ScriptableObj.h"
#include "game/boss/waves/WaveSchedule.h"

namespace eng {
class AudioListener;
class BoxCollider;
class GameObject;
class Text;
class Transform;
}  // namespace eng

class WavesSystem : public WaveDirector {
 public:
  static inline eng::Handle<WavesSystem> instance;

  std::vector<eng::Handle<eng::Transform>> truckPaths, tankPaths, jeepPaths;
  std::vector<eng::Handle<eng::Transform>> fireHeliPaths, parashootHeliPaths;
  /// Shown when wave 1, 2 or 3 starts.
  eng::Handle<eng::GameObject> Waves1, Waves2, Waves3;
  /// The running drop's and unload's points (shared by every running one).
  eng::Handle<eng::Transform> HeliCharacterSpawn;
  eng::Handle<eng::Transform> JeepCharacterSpawn;
  /// Kill target by wave number (entries 1 to 3; entry 0 unused).
  std::vector<int> LevelTwoWaves = {0, 0, 0, 0};
  /// Kills counted in the running wave.
  int DeathCount = 0;
  /// 0 before the first wave, 1 to 3 in the waves, 4 once the finish began.
  int WaveNumber = 0;
  /// The kill counter ("kills/target") and the wave counter ("wave/3").
  eng::Handle<eng::Text> enemiesLeft;
  eng::Handle<eng::Text> round;
  /// The player's aim point, which every enemy targets.
  eng::Handle<eng::Transform> player;
  /// The hit marker handed to new enemies.
  eng::Handle<eng::GameObject> Redcrosshair;
  std::shared_ptr<const ScriptableObj> scriptableObj;
  /// Handed to new troop trucks.
  eng::Handle<eng::BoxCollider> box;
  /// Switched on when the director is created.
  eng::Handle<eng::AudioListener> sound;
  std::vector<eng::Handle<eng::Transform>> truckSpawnPoints, jeepSpawnPoints, AirCraftParashootDropSpawnPoints,
      tankSpawnPoints;
  /// Where the squads of five spawn.
  eng::Handle<eng::Transform> characterSpawnpoint;

  WavesSystem();
  void awake() override;
  void start() override;
  void update() override;

  std::string_view directorName() const override { return kill_reports::kLive; }
  /// Counts one kill of the running wave; the kill that reaches its target
  /// starts the next wave (or the finish). A kill after the finish began
  /// counts and starts nothing.
  void RemovedEnemy() override;
  void takeRedcrosshair(eng::GameObject* marker) override { Redcrosshair = marker; }
  eng::Transform* playerAim() const override { return player.get(); }
  eng::GameObject* hitMarker() const override { return Redcrosshair.get(); }
  /// Starts the next wave, or the finish after the third.
  void EnemyWaves();

  void characterSpawn(int n);
  void heliSpawn();
  void heliFireSpawn();
  void vehiclespawnjeep();
  void tankSpawn();
  void truckSpawn();
  void abc(eng::Transform* helispawn);
  void EnemyFromHeli();
  void GenerateRandomSoldier();
  void truck(eng::Transform* JeepSpawn);
  void EnemyFromJeep();
  void GenerateSoldier();
  void parashootDropAirCraft() {}

  eng::Routine Wave1();
  eng::Routine Wave2();
  eng::Routine Wave3();
  eng::Routine Wave4();

  /// A shown copy of the template of `kind` at a pose; null (logged) when
  /// the table has no template of that kind.
  eng::GameObject* spawnKind(int kind, eng::Vec3 position, eng::Quat rotation);

 private:
  eng::Routine runWave(int number);
  void spawnUnit(wave_schedule::Unit unit);
  void showCounter();
  eng::Routine dropSequence();
  eng::Routine unloadSequence();
};
