/*
 * Plays a boss fight's waves as routines that spawn a soldier group and then armed and star jeeps,
 * with unloads at a given point started by name. All star jeeps go through one helper, so that the
 * waves differ only in the options they hand it. The last wave spawns nothing and only completes.
 */
#include "game/boss/waves/WavesSystem6.h"

#include "game/boss/waves/WaveSpawns.h"

namespace {
constexpr int kJeepRoute = 0;
constexpr int kStarJeepRoute = 1;
constexpr float kJeepAfter = 7.0f;
constexpr float kPlainAfter = 5.0f;
}  // namespace

WavesSystem6::WavesSystem6() {
  method("abc", [this](const eng::Arg& a) { abc(wave_spawns::transformArg(a)); });
  method("truck", [this](const eng::Arg& a) { truck(wave_spawns::transformArg(a)); });
}

void WavesSystem6::awake() { instance = this; }

void WavesSystem6::beforeFirstWave() {
  CharacterPrefab = templateOf(ScriptableObj::FootSoldier);
  HeliCharacterPrefab = templateOf(ScriptableObj::Paratrooper);
}

void WavesSystem6::abc(eng::Transform* helispawn) {
  startUnload(helispawn,
              {.point = &HeliCharacterSpawn, .templateName = templateOf(ScriptableObj::Paratrooper), .units = 6,
               .interval = 0.9f, .listed = true},
              "abc");
}

void WavesSystem6::truck(eng::Transform* JeepSpawn) {
  startUnload(JeepSpawn,
              {.point = &JeepCharacterSpawn, .templateName = templateOf(ScriptableObj::FootSoldier), .units = 6,
               .interval = 0.2f, .setUp = UnitSetUp::PlayerAndMarker},
              "truck");
}

// Picks the vehicle by its table index instead of by kind, so reordering the table changes what
// appears here.
void WavesSystem6::starJeep(const StarJeep& how) {
  vehicleAt(kStarJeepEntry, starJeepSpawnpoint, kStarJeepRoute, JeepSetUp::Full, how);
}

eng::Routine WavesSystem6::Wave1() {
  show(Waves1);
  soldierGroup(CharacterSpawn, 8, {});
  co_await eng::waitRealSeconds(kJeepAfter);
  vehicleAt(ScriptableObj::ArmedJeep, starJeepSpawnpoint, kJeepRoute);
  // Both jeeps start from the same point in the same step; only the route differs, 0 for the armed
  // jeep and 1 for this one.
  starJeep({.enemyPrefab = templateOf(ScriptableObj::FootSoldier)});
  co_await eng::waitRealSeconds(kPlainAfter);
  show(plain);
}

eng::Routine WavesSystem6::Wave2() {
  show(Waves2);
  soldierGroup(CharacterSpawn, 10, {});
  starJeep({.setPlayer = false, .box = Box, .enemyPrefab = templateOf(ScriptableObj::FootSoldier)});
  vehicleAt(ScriptableObj::ArmedJeep, JeepAI2Spawn, kJeepRoute);
  // No jeep wait comes first, so plain shows 5 s into this wave, against 7 + 5 = 12 s in wave 1.
  co_await eng::waitRealSeconds(kPlainAfter);
  show(plain);
}

eng::Routine WavesSystem6::Wave3() {
  show(Waves3);
  soldierGroup(CharacterSpawn, 13, {});
  starJeep({.enemyPrefab = templateOf(ScriptableObj::FootSoldier)});
  vehicleAt(ScriptableObj::ArmedJeep, JeepAI2Spawn, kJeepRoute);
  show(plain2);
  show(BigHelli);
  // Nothing is awaited here, so this statement is what makes the function a coroutine; without it
  // no Routine would be returned.
  co_return;
}

eng::Routine WavesSystem6::Wave4() { return completeNextFrame(false); }
