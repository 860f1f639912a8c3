/*
 * Scripts ground waves around one moving point: most wave vehicles spawn at JeepCharacterSpawn,
 * the same member that truck and jeep hand to their unloads. The member is read when each vehicle
 * spawns, so an unload between two waits changes where the next one appears. Spawning itself is
 * left to CountedWaveScript, and templates are looked up at each use.
 */
#include "game/boss/waves/WavesSystem4.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/boss/waves/WaveSpawns.h"

namespace {
constexpr int kRoute = 1;
constexpr int kDropHeliPath = 2;
// Both waits are real time and add up in wave 2: jeeps at 0 and 9 s, the star jeep at 9 + 5 = 14
// s.
constexpr float kSecondJeep = 9.0f;
constexpr float kStarJeep = 5.0f;
}  // namespace

WavesSystem4::WavesSystem4() {
  method("abc", [this](const eng::Arg& a) { abc(wave_spawns::transformArg(a)); });
  method("truck", [this](const eng::Arg& a) { truck(wave_spawns::transformArg(a)); });
  method("parashot", [this](const eng::Arg& a) { parashot(wave_spawns::transformArg(a)); });
  method("jeep", [this](const eng::Arg& a) { jeep(wave_spawns::transformArg(a)); });
  method("vehiclespawnjeep", [this] { vehiclespawnjeep(); });
}

void WavesSystem4::awake() { instance = this; }

void WavesSystem4::abc(eng::Transform* helispawn) {
  // Six units 0.9 s apart span 4.5 s; parashot keeps a separate point, so the two can overlap.
  startUnload(helispawn,
              {.point = &HeliCharacterSpawn, .templateName = templateOf(ScriptableObj::FootSoldier), .units = 6,
               .interval = 0.9f, .setUp = UnitSetUp::PlayerAndMarker},
              "abc");
}

void WavesSystem4::truck(eng::Transform* JeepSpawn) {
  eng::Log::error("jeep");
  startUnload(JeepSpawn,
              {.point = &JeepCharacterSpawn, .templateName = templateOf(ScriptableObj::FootSoldier), .units = 6,
               .interval = 0.5f},
              "truck");
}

void WavesSystem4::parashot(eng::Transform* helispawn) {
  startUnload(helispawn,
              {.point = &HeliCharacterSpawnParashot, .templateName = templateOf(ScriptableObj::Paratrooper),
               .units = 4, .interval = 0.9f},
              "parashot");
}

void WavesSystem4::jeep(eng::Transform* JeepSpawn) {
  // Uses the same point member and numbers as truck, so starting one while the other runs replaces
  // the point they share.
  startUnload(JeepSpawn,
              {.point = &JeepCharacterSpawn, .templateName = templateOf(ScriptableObj::FootSoldier), .units = 6,
               .interval = 0.5f},
              "jeep");
}

void WavesSystem4::vehiclespawnjeep() { vehicleAt(ScriptableObj::ArmedJeep, Jeepspawnpoint, kRoute, JeepSetUp::NoGun); }

eng::Routine WavesSystem4::Wave1() {
  show(Waves1);
  // Ten soldiers with the marker turned off; the groups of waves 2 and 3 have six and keep the
  // default options.
  soldierGroup(CharacterSpawn, 10, {.marker = false});
  vehicleAt(ScriptableObj::ArmedJeep, JeepCharacterSpawn, kRoute);
  co_await eng::waitRealSeconds(kSecondJeep);
  // The second jeep starts from Jeepspawnpoint, not from the unload point the first one used.
  vehicleAt(ScriptableObj::ArmedJeep, Jeepspawnpoint, kRoute);
}

eng::Routine WavesSystem4::Wave2() {
  show(Waves2);
  soldierGroup(CharacterSpawn, 6, {});
  helicopterOnPath(ScriptableObj::DropHelicopter, kDropHeliPath);
  vehicleAt(ScriptableObj::ArmedJeep, JeepCharacterSpawn, kRoute);
  co_await eng::waitRealSeconds(kSecondJeep);
  vehicleAt(ScriptableObj::ArmedJeep, JeepCharacterSpawn, kRoute);
  co_await eng::waitRealSeconds(kStarJeep);
  // The star jeep needs more than the armed jeeps: the box and the name of the foot soldier
  // template go with it, on the same route 1.
  vehicleAt(ScriptableObj::StarJeep, JeepCharacterSpawn, kRoute, JeepSetUp::Full,
            {.box = Box, .enemyPrefab = templateOf(ScriptableObj::FootSoldier), .switchOn = true, .logPlayer = true});
}

eng::Routine WavesSystem4::Wave3() {
  show(boss);
  show(Waves3);
  soldierGroup(CharacterSpawn, 6, {});
  // The tank stands at the unload point, facing as the jeeps' spawn point.
  const eng::Transform* at = JeepCharacterSpawn.get();
  // Position and facing come from two different points and both must exist; if either is missing
  // only the tank is skipped, as the boss, banner and soldiers are already out.
  const eng::Transform* facing = Jeepspawnpoint.get();
  if (at && facing)
    vehicleAt(ScriptableObj::Tank, at->position(), facing->rotation(), kRoute);
  else
    eng::Log::warning("WavesSystem4: no point for the tank; skipped");
  co_return;
}

// Not a coroutine itself: it returns the routine the base class makes.
eng::Routine WavesSystem4::Wave4() { return completeNextFrame(false); }
