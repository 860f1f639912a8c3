/*
 * Plays four waves of a boss fight as routines that spawn soldiers, vehicles and helicopters and
 * suspend between steps. Apart from the waves, the named methods registered in the constructor
 * take a point as argument and start an unload there through startUnload. The spawn points come
 * from the handles of this object, and the templates are mostly looked up by kind when the spawn
 * is made. The fourth wave spawns nothing and only completes the script.
 */
#include "game/boss/waves/WavesSystem5.h"

#include "game/boss/waves/WaveSpawns.h"

namespace {
constexpr int kJeepRoute = 0;
constexpr int kLastRoute = 1;
constexpr int kDropHeliPath = 2;
constexpr int kFireHeliPath = 3;
constexpr float kJeepAfter = 7.0f;
constexpr float kPlainAfter = 5.0f;
constexpr float kFireHeliAfter = 15.0f;
}  // namespace

WavesSystem5::WavesSystem5() {
  method("abc", [this](const eng::Arg& a) { abc(wave_spawns::transformArg(a)); });
  method("truck", [this](const eng::Arg& a) { truck(wave_spawns::transformArg(a)); });
  method("parashot", [this](const eng::Arg& a) { parashot(wave_spawns::transformArg(a)); });
}

// With a second script in the scene, the one that wakes last is the one found through instance.
void WavesSystem5::awake() { instance = this; }

void WavesSystem5::abc(eng::Transform* helispawn) {
  // The handle goes in by address, so the unload sees what it holds when read. Six units 0.9 s
  // apart take 4.5 s from first to last.
  startUnload(helispawn,
              {.point = &HeliCharacterSpawn, .templateName = templateOf(ScriptableObj::FootSoldier), .units = 6,
               .interval = 0.9f, .setUp = UnitSetUp::PlayerAndMarker},
              "abc");
}

void WavesSystem5::truck(eng::Transform* JeepSpawn) {
  startUnload(JeepSpawn,
              {.point = &JeepCharacterSpawn, .templateName = templateOf(ScriptableObj::FootSoldier), .units = 6,
               .interval = 0.2f, .setUp = UnitSetUp::PlayerAndMarker},
              "truck");
}

void WavesSystem5::parashot(eng::Transform* helispawn) {
  startUnload(helispawn,
              {.point = &HeliCharacterSpawnParashot, .templateName = templateOf(ScriptableObj::Paratrooper),
               .units = 4, .interval = 0.9f, .setUp = UnitSetUp::PlayerAndMarker},
              "parashot");
}

eng::Routine WavesSystem5::Wave1() {
  show(Waves1);
  soldierGroup(CharacterSpawn, 5, {});
  co_await eng::waitRealSeconds(kJeepAfter);
  vehicleAt(ScriptableObj::ArmedJeep, JeepAI2Spawn, kJeepRoute);
  // Plain appears 7 + 5 = 12 s of real time after the wave began.
  co_await eng::waitRealSeconds(kPlainAfter);
  show(plain);
}

eng::Routine WavesSystem5::Wave2() {
  show(Waves2);
  soldierGroup(CharacterSpawn, 4, {});
  helicopterOnPath(ScriptableObj::DropHelicopter, kDropHeliPath);
  co_await eng::waitRealSeconds(kJeepAfter);
  vehicleAt(ScriptableObj::ArmedJeep, JeepAI2Spawn, kJeepRoute);
  // The one wait in game time: a pause holds the fire helicopter back.
  co_await eng::waitSeconds(kFireHeliAfter);
  helicopterOnPath(ScriptableObj::FireHelicopter, kFireHeliPath);
}

eng::Routine WavesSystem5::Wave3() {
  show(Waves3);
  soldierGroup(CharacterSpawn, 6, {.marker = false, .playerFirst = true});
  co_await eng::waitRealSeconds(kJeepAfter);
  vehicleAt(ScriptableObj::ArmedJeep, JeepAI2Spawn, kJeepRoute);
  show(bossimg);
  // The tank comes in the same step as the jeep above, with no wait between; the star jeep follows
  // 7 s later.
  vehicleAt(ScriptableObj::Tank, JeepAISpawn, kLastRoute);
  co_await eng::waitRealSeconds(kJeepAfter);
  // CharacterPrefab is filled by afterFirstWave, so that hook must have run before this line is
  // reached.
  vehicleAt(ScriptableObj::StarJeep, JeepAI2Spawn, kLastRoute, JeepSetUp::Full, {.enemyPrefab = CharacterPrefab});
}

eng::Routine WavesSystem5::Wave4() { return completeNextFrame(true); }
