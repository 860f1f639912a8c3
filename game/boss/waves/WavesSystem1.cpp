/*
 * Scripts three waves that spawn everything in one go, using the shared steps of CountedWaveScript
 * for vehicles, helicopters and timed unloads. This class mainly supplies the numbers: which kind,
 * which point, which route or path. The waves and the named methods go through the same small
 * spawners, so a change to one of these changes both.
 */
#include "game/boss/waves/WavesSystem1.h"

#include "game/boss/waves/WaveSpawns.h"

namespace {
// Waves 1 and 2 send the drop helicopter along path 7; wave 3 and the named "heliSpawn" use path
// 4.
constexpr int kDropHeliPath = 7;
constexpr int kLastDropHeliPath = 4;
}  // namespace

WavesSystem1::WavesSystem1() {
  method("abc", [this](const eng::Arg& a) { abc(wave_spawns::transformArg(a)); });
  method("truck", [this](const eng::Arg& a) { truck(wave_spawns::transformArg(a)); });
  method("vehiclespawnjeep", [this] { vehiclespawnjeep(); });
  method("vehiclespawnjeep1", [this] { vehiclespawnjeep1(); });
  method("vehiclespawnBossship", [this] { vehiclespawnBossship(); });
  method("vehiclespawn", [this] { vehiclespawn(); });
  method("heliSpawn", [this] { heliSpawn(); });
}

void WavesSystem1::awake() {
  instance = this;
  CharacterPrefab = templateOf(ScriptableObj::FootSoldier);
}

void WavesSystem1::abc(eng::Transform* helispawn) {
  // The spec holds the address of the member, not a copy of the point, so this object must outlive
  // the call's use of it. Five units 0.9 s apart span 3.6 s.
  startUnload(helispawn,
              {.point = &HeliCharacterSpawn, .templateName = templateOf(ScriptableObj::Paratrooper), .units = 5,
               .interval = 0.9f, .shiftZ = true},
              "abc");
}

void WavesSystem1::truck(eng::Transform* JeepSpawn) {
  startUnload(JeepSpawn,
              {.point = &JeepCharacterSpawn, .templateName = templateOf(ScriptableObj::FootSoldier), .units = 6,
               .interval = 0.3f, .shiftZ = true},
              "truck");
}

void WavesSystem1::vehiclespawnjeep() { vehicleAt(ScriptableObj::ArmedJeep, Jeepspawnpoint, 5, JeepSetUp::MarkerOnly); }
void WavesSystem1::vehiclespawnjeep1() { vehicleAt(ScriptableObj::ArmedJeep, Jeepspawnpoint1, 6, JeepSetUp::MarkerOnly); }
// Shares its point with the second jeep but takes route 8 instead of 6. No wave here calls both,
// so they do not spawn on top of each other within one wave.
void WavesSystem1::vehiclespawnBossship() { vehicleAt(ScriptableObj::BossShip, Jeepspawnpoint1, 8); }
void WavesSystem1::vehiclespawn() { vehicleAt(ScriptableObj::TroopTruck, Vehiclespawnpoint, 2); }
void WavesSystem1::heliSpawn() { helicopterOnPath(ScriptableObj::DropHelicopter, kLastDropHeliPath); }

// There is no wait in this wave; the co_return is what makes the function a coroutine, and
// removing it would leave a function that returns no Routine.
eng::Routine WavesSystem1::Wave1() {
  helicopterOnPath(ScriptableObj::DropHelicopter, kDropHeliPath);
  vehiclespawnjeep();
  vehiclespawnjeep1();
  show(Waves1);
  co_return;
}

eng::Routine WavesSystem1::Wave2() {
  vehiclespawnjeep();
  vehiclespawnBossship();
  helicopterOnPath(ScriptableObj::DropHelicopter, kDropHeliPath);
  show(Waves2);
  co_return;
}

eng::Routine WavesSystem1::Wave3() {
  show(Waves3);
  helicopterOnPath(ScriptableObj::DropHelicopter, kLastDropHeliPath);
  vehiclespawn();
  co_return;
}

eng::Routine WavesSystem1::Wave4() { return completeNextFrame(true); }
