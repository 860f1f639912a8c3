#pragma once
// What the fixed wave scripts (WavesSystem1, 3, 4, 5, 6, 7) share: three
// waves, each ended by a kill target that the scene sets and the scripts
// never write, then a finish; the kill counting; and the spawn recipes of
// their built-in waves (soldier groups, helicopters on a path, vehicles on
// a route, drop and unload sequences) from the script's own template table.
//
// Only carriers and vehicles report their kills to a fixed script (foot
// soldiers and paratroopers report to the live director alone), and a
// target is reached by equality: a target that the reported kills cannot
// reach keeps its wave running until the scene is left. A target of 0 is
// never reached and is warned of when the script starts.
//
// Named methods of every script: "EnemyWaves", "RemovedEnemy" and the
// routines "Wave1" to "Wave4"; each script adds its entry points.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/boss/enemies/KillReports.h"
#include "game/boss/waves/ScriptableObj.h"

namespace eng {
class BoxCollider;
class GameObject;
class Text;
class Transform;
}  // namespace eng

namespace fixed_waves {

struct SoldierGroup {
  bool marker = true;
  /// Player set before the soldier is shown.
  bool playerFirst = false;
};

/// The star jeep's set-up beyond its marker.
struct StarJeep {
  bool setPlayer = true;
  eng::Handle<eng::BoxCollider> box{};  ///< unset: left alone
  std::string enemyPrefab{};          ///< empty: left alone
  bool switchOn = false;
  bool logPlayer = false;
};

}  // namespace fixed_waves

class FixedWaveScript : public WaveDirector {
 public:
  /// Path and route holders: entry i carries the spline path of path i or
  /// the Circuit of route i.
  std::vector<eng::Handle<eng::GameObject>> AiPathHolder;
  /// Shown when wave 1, 2 or 3 starts.
  eng::Handle<eng::GameObject> Waves1, Waves2, Waves3;
  /// Kill target by wave number (entries 1 to 3; entry 0 unused); scene data.
  std::vector<int> LevelTwoWaves = {0, 0, 0, 0};
  int DeathCount = 0;
  /// 0 before the first wave, 1 to 3 in the waves, 4 once the finish began.
  int WaveNumber = 0;
  /// The hit marker handed to new enemies.
  eng::Handle<eng::GameObject> Redcrosshair;
  std::shared_ptr<const ScriptableObj> scriptableObj;
  /// Not read; the scripts that list their drop's units append them.
  std::vector<eng::Handle<eng::GameObject>> listOfOpponents;
  int Waves = 0;
  float CharacterDelay = 5.0f;

  void start() override;

  /// Counts one kill; the kill that reaches the running wave's target starts
  /// the next wave (or the finish) in the same frame.
  void RemovedEnemy() override;
  void takeRedcrosshair(eng::GameObject* marker) override;
  /// Starts the next wave, or the finish after the third.
  void EnemyWaves();

  virtual eng::Routine Wave1() = 0;
  virtual eng::Routine Wave2() = 0;
  virtual eng::Routine Wave3() = 0;
  virtual eng::Routine Wave4() = 0;

  /// The player's aim point handed to new enemies (each script names its
  /// own field), and the hit marker.
  eng::Transform* playerAim() const override = 0;
  eng::GameObject* hitMarker() const override { return Redcrosshair.get(); }

 protected:
  FixedWaveScript();
  /// The script's own start steps before and after the first wave starts.
  virtual void beforeFirstWave() {}
  virtual void afterFirstWave() {}
  /// Puts the player area at the point and moves the drilling marker far
  /// (when both are set).
  static void placePlayerArea(const eng::Handle<eng::Transform>& point, const eng::Handle<eng::Transform>& area);
  /// The finish of WavesSystem1 to 6: the next frame (real or game time),
  /// the boss organiser's win.
  eng::Routine completeNextFrame(bool realTime);

  // --- spawn recipes -------------------------------------------------------
  /// A copy of the template of `kind` at a pose, not shown; null (logged)
  /// when the table has none.
  eng::GameObject* copyOfKind(int kind, eng::Vec3 position, eng::Quat rotation);
  /// The template name of a kind ("" when the table has none).
  std::string templateOf(int kind) const;

  using SoldierGroup = fixed_waves::SoldierGroup;
  /// `n` foot soldiers, each at a random point of `points` (repeats allowed).
  void soldierGroup(const std::vector<eng::Handle<eng::Transform>>& points, int n, SoldierGroup how);

  /// How far a helicopter is set up after its path.
  enum class HeliSetUp { Full, PathOnly };
  /// A helicopter of `kind` at its template's own pose on path `path`.
  eng::GameObject* helicopterOnPath(int kind, int path, HeliSetUp how = HeliSetUp::Full);

  /// How an armed jeep is set up on a route.
  enum class JeepSetUp { Full, MarkerOnly, NoGun };
  using StarJeep = fixed_waves::StarJeep;
  /// A vehicle of `kind` at a pose on route `route`, set up by its kind.
  eng::GameObject* vehicleAt(int kind, eng::Vec3 position, eng::Quat rotation, int route,
                             JeepSetUp jeep = JeepSetUp::Full, const StarJeep& star = {});
  eng::GameObject* vehicleAt(int kind, const eng::Handle<eng::Transform>& at, int route,
                             JeepSetUp jeep = JeepSetUp::Full, const StarJeep& star = {});
  /// A copy of `kind` at a point, shown and nothing else set.
  eng::GameObject* bareCopy(int kind, const eng::Handle<eng::Transform>& at);

  /// The set-up of each unit of a drop or an unload.
  enum class UnitSetUp {
    None,
    PlayerAndMarker,
    /// The soldier found on the copy or among its children gets the player;
    /// the copy's own soldier is switched on.
    PlayerOnChildSwitchedOn,
    /// Player set and the soldier switched on before the copy is shown.
    PlayerSwitchedOnFirst,
  };
  struct Unload {
    /// The script's point field, read anew for each unit.
    eng::Handle<eng::Transform>* point = nullptr;
    std::string templateName{};
    int units = 0;
    float interval = 0.0f;
    UnitSetUp setUp = UnitSetUp::None;
    /// Each unit stands at the point's z or z - 1.
    bool shiftZ = false;
    /// Each unit joins listOfOpponents.
    bool listed = false;
  };
  /// Stores `at` in the unload's point field and starts its sequence: wait
  /// the interval (real time), then the units one by one, the interval apart.
  void startUnload(eng::Transform* at, Unload unload, std::string name);

  void show(const eng::Handle<eng::GameObject>& o) const;
  /// AiPathHolder[index]; null (logged) when absent.
  const eng::GameObject* holder(int index, std::string_view what) const;
  /// The copy of a scene template at a point's pose, shown.
  eng::GameObject* copyAt(const std::string& templateName, const eng::Handle<eng::Transform>& at);

 private:
  eng::Routine unloadSequence(Unload unload);
  void spawnUnit(const Unload& unload);
};

/// A fixed script with the counters on screen: `round` shows the wave
/// number "/3" and `enemiesLeft` the bare kill count, each frame.
class CountedWaveScript : public FixedWaveScript {
 public:
  eng::Handle<eng::Text> enemiesLeft;
  eng::Handle<eng::Text> round;
  void update() override;
};
