/*
 * Plays the waves of a mode that ends in its own victory panel: trucks and jeeps are sent along
 * numbered routes, and a jeep already in the scene is put to use in the second wave. Four named
 * methods start unloads at a given point, apart from the waves. The last wave stores the progress
 * first, then waits, shows the panel and stops time, and that order matters.
 */
#include "game/boss/waves/WavesSystem7.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/boss/enemies/VehicleTargets.h"
#include "game/boss/vehicles/AIController2.h"
#include "game/boss/vehicles/Circuit.h"
#include "game/boss/waves/WaveSpawns.h"

namespace {
constexpr int kFirstRoute = 0;
constexpr int kSecondRoute = 1;
constexpr int kTruckRoute = 2;
constexpr float kFirstJeep = 2.0f;
constexpr float kSecondJeep = 5.0f;
constexpr float kLastJeeps = 2.0f;
constexpr float kVictoryAfter = 4.0f;
}  // namespace

WavesSystem7::WavesSystem7() {
  method("abc", [this](const eng::Arg& a) { abc(wave_spawns::transformArg(a)); });
  method("truck", [this](const eng::Arg& a) { truck(wave_spawns::transformArg(a)); });
  method("parashot", [this](const eng::Arg& a) { parashot(wave_spawns::transformArg(a)); });
  method("jeep", [this](const eng::Arg& a) { jeep(wave_spawns::transformArg(a)); });
}

void WavesSystem7::abc(eng::Transform* helispawn) {
  startUnload(helispawn,
              {.point = &HeliCharacterSpawn, .templateName = templateOf(ScriptableObj::FootSoldier), .units = 6,
               .interval = 0.9f, .listed = true},
              "abc");
}

void WavesSystem7::truck(eng::Transform* JeepSpawn) {
  startUnload(JeepSpawn,
              {.point = &JeepCharacterSpawn, .templateName = templateOf(ScriptableObj::FootSoldier), .units = 6,
               .interval = 0.2f},
              "truck");
}

void WavesSystem7::parashot(eng::Transform* helispawn) {
  startUnload(helispawn,
              {.point = &HeliCharacterSpawnParashot, .templateName = templateOf(ScriptableObj::Paratrooper),
               .units = 4, .interval = 0.9f},
              "parashot");
}

// Uses the same JeepCharacterSpawn handle as truck, so the two unloads are not independent in
// their point. Six units 0.5 s apart take 2.5 s from first to last.
void WavesSystem7::jeep(eng::Transform* JeepSpawn) {
  eng::Log::error("jeep");
  startUnload(JeepSpawn,
              {.point = &JeepCharacterSpawn, .templateName = templateOf(ScriptableObj::TroopTruck), .units = 6,
               .interval = 0.5f},
              "jeep");
}

eng::Routine WavesSystem7::Wave1() {
  show(Waves1);
  copyAt(plain2, plain);
  vehicleAt(ScriptableObj::TroopTruck, truckpoint, kTruckRoute);
  vehicleAt(ScriptableObj::TroopTruck, truckpoint2, kTruckRoute);
  co_await eng::waitRealSeconds(kFirstJeep);
  vehicleAt(ScriptableObj::ArmedJeep, JeepAISpawn, kFirstRoute);
  // The waits add up: the first armed jeep comes 2 s into the wave and the second at 2 + 5 = 7 s.
  co_await eng::waitRealSeconds(kSecondJeep);
  vehicleAt(ScriptableObj::ArmedJeep, JeepAI2Spawn, kFirstRoute);
}

eng::Routine WavesSystem7::Wave2() {
  show(Waves2);
  soldierGroup(CharacterSpawn, 10, {});
  bareCopy(ScriptableObj::ArmedJeep, JeepAISpawn);
  bareCopy(ScriptableObj::StarJeep, starJeepSpawnpoint);
  // The jeep the scene holds sets off on the first route with its gun on.
  if (eng::GameObject* sceneJeep = Jeep.get()) {
    // If the route holder or the driver is not found, the jeep keeps the circuit it had, and the
    // gun below is still switched on.
    if (const eng::GameObject* h = holder(kFirstRoute, "route"))
      if (AIController2* driver = sceneJeep->getComponentInChildren<AIController2>(true))
        driver->circuit = h->getComponent<Circuit>();
    if (JeepShot* shot = sceneJeep->getComponent<JeepShot>()) {
      shot->setEnabled(true);
      shot->crosshair = Redcrosshair;
    }
  }
  copyAt(plain2, plain);
  co_return;
}

eng::Routine WavesSystem7::Wave3() {
  show(Waves3);
  soldierGroup(CharacterSpawn, 5, {});
  copyAt(plain2, plain);
  vehicleAt(ScriptableObj::TroopTruck, truckpoint, kFirstRoute);
  vehicleAt(ScriptableObj::TroopTruck, truckpoint2, kFirstRoute);
  co_await eng::waitRealSeconds(kLastJeeps);
  vehicleAt(ScriptableObj::ArmedJeep, JeepAISpawn, kSecondRoute);
  // The armed jeeps come 2 s and 4 s into the wave, both on the second route, while the trucks
  // took the first.
  co_await eng::waitRealSeconds(kLastJeeps);
  vehicleAt(ScriptableObj::ArmedJeep, JeepAI2Spawn, kSecondRoute);
}

eng::Routine WavesSystem7::Wave4() {
  // Stored before the wait, so the level is counted even if the player leaves during the 4 s. With
  // nothing stored yet, the default 0 becomes 1.
  eng::Prefs::setInt("LevelNumbers", eng::Prefs::getInt("LevelNumbers", 0) + 1);
  co_await eng::waitSeconds(kVictoryAfter);
  show(Vectory);
  // Has to come after the wait: that wait runs in game time and would not end with the time scale
  // at 0.
  eng::Time::setTimeScale(0.0f);
}
