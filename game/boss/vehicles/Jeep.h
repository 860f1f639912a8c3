#pragma once
// The drivers of the troop carriers, which handle the route markers their
// vehicles drive through (trigger boxes tagged "Cube" or "cube", told apart
// exactly, case and all).
//
// Jeep, the troop truck's driver: at its first "Cube" it stops, switches
// that marker off and unloads five soldiers 0.5 s of game time apart
// (enemiesInTheTruck 6 becomes 1); 8 s of real time after the fifth it
// drives on, and the marker comes back 3 s after that. At the next "Cube"
// the truck is removed. A "cube" marker it passes is switched off and
// removed. Boatonpoint lets its boat soldiers jump off, 0.3 s of game time
// apart.
//
// Star_Jeep: at its first "cube" it stops, four soldiers jump out at once
// at its drop points, and it drives on 0.9 s of real time later.
//
// Named methods: "Boatonpoint", "EnableTruck" (both), "JumpEnemy".

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class BoxCollider;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace eng

class AiControllor;
struct ScriptableObj;

class Jeep : public eng::Behaviour {
 public:
  /// Not read.
  eng::Handle<eng::Rigidbody> rb;
  eng::Handle<eng::GameObject> truck;
  eng::Handle<eng::Transform> CharacterSpawn;
  /// Where unloaded soldiers appear.
  eng::Handle<eng::Transform> JeepCharacterSpawn;
  /// The soldiers have been unloaded.
  bool enemiesDrop = false;
  /// Switched on again when the truck drives on.
  eng::Handle<eng::BoxCollider> Box;
  /// The boat soldiers Boatonpoint lets go.
  std::vector<eng::Handle<AiControllor>> Enemies;
  /// Soldiers still on board; the truck's hit points report them.
  int enemiesInTheTruck = 6;

  Jeep();
  void onTriggerEnter(eng::Collider& other) override;
  /// One frame of real time later, drives on and switches Box on.
  eng::Routine EnableTruck();
  eng::Routine Boatonpoint();

 private:
  eng::Routine unload(eng::Handle<eng::Collider> marker);
};

class Star_Jeep : public eng::Behaviour {
 public:
  /// Not read.
  eng::Handle<eng::Rigidbody> rb;
  eng::Handle<eng::GameObject> starJeep;
  /// The drop points; the template must hold at least one.
  std::vector<eng::Handle<eng::Transform>> CharacterSpawn;
  /// The enemy table's foot soldier, taken when it wakes; not used further.
  std::string enemyPrefab;
  /// The soldiers shown riding.
  eng::Handle<eng::GameObject> Passanger;
  /// Not read.
  eng::Handle<eng::BoxCollider> box;
  bool EnemyDrop = false;
  /// The aim point handed to the soldiers it drops.
  eng::Handle<eng::Transform> Player;
  std::shared_ptr<const ScriptableObj> scriptableObj;
  /// Not read.
  bool enemiesdrop = false;

  Star_Jeep();
  void awake() override;
  void onTriggerEnter(eng::Collider& other) override;
  /// Four soldiers at random drop points (two may share one).
  void JumpEnemy();
  /// Drives on 0.9 s of real time later.
  eng::Routine EnableTruck();
};
