#pragma once
// The transport aircraft that drops paratroopers over the battlefield: at
// the drop point of its path an event calls "EnableAiVehical" (or
// "EnableAiVehical1"), and the aircraft drops six paratroopers from
// ParashotEnemySpawnpoint, 0.2 s of real time apart, the first 0.2 s after
// the drop begins. Each event acts only on the aircraft of its name
// ("Aircraft_1", "Aircraft"), so one path may carry both. A second drop
// while one runs drops six more.
//
// Named methods: "EnableAiVehical", "EnableAiVehical1", "abc" (a
// transform), "GenerateRandomSoldier"; the drop is the routine
// "EnemyFromHeli".

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

struct ScriptableObj;

class parashot_Enemy_Aircraft : public eng::Behaviour {
 public:
  /// Where the paratroopers appear (position and rotation), read at each one.
  eng::Handle<eng::Transform> ParashotEnemySpawnpoint;
  /// The enemy template table; its paratrooper kind is dropped.
  std::shared_ptr<const ::ScriptableObj> ScriptableObj;
  /// Handed to each paratrooper as its Player, when set.
  eng::Handle<eng::Transform> player;
  /// Handed to each paratrooper as its hit marker, when set.
  eng::Handle<eng::GameObject> redcrosshair;

  static constexpr int kDropCount = 6;
  static constexpr float kDropInterval = 0.2f;

  parashot_Enemy_Aircraft();

  void EnableAiVehical();
  void EnableAiVehical1();
  void abc(eng::Transform* spawnPoint);
  void GenerateRandomSoldier();

 private:
  eng::Routine EnemyFromHeli();
};
