/*
 * Lets animation events, which know methods only by name, remove or hide their object or bring in
 * vehicles. The vehicle event turns each flag set into a list of director and method names, and
 * spawnOn calls those whose director the scene holds. A flag that finds no director ends in a
 * warning.
 */
#include "game/boss/waves/AnimationEvent.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/boss/enemies/KillReports.h"

namespace {

using Spawner = std::pair<const char*, const char*>;  // director, method

// Calls each spawner on its director when the scene holds it; an event
// that reaches none of them says so.
void spawnOn(eng::World& world, std::initializer_list<Spawner> spawners) {
  bool reached = false;
  for (const auto& [director, spawner] : spawners)
    if (WaveDirector* d = kill_reports::find(world, director)) {
      // No early exit after a hit: with several listed directors in the scene, each one spawns.
      d->call(spawner);
      reached = true;
    }
  if (reached) return;
  std::string names;
  for (const auto& [director, spawner] : spawners)
    names += (names.empty() ? "" : ", ") + std::string(director) + "." + spawner;
  eng::Log::warning("EnableAiVehical: the scene holds no director for " + names + "; skipped");
}

}  // namespace

AnimationEvent::AnimationEvent() {
  method("Destroy", [this] { Destroy(); });
  method("disableThis", [this] { disableThis(); });
  method("EnableAiVehical", [this] { EnableAiVehical(); });
}

void AnimationEvent::Destroy() { world().destroy(&gameObject()); }

void AnimationEvent::disableThis() { gameObject().setActive(false); }

void AnimationEvent::EnableAiVehical() {
  eng::World& w = world();
  // The flags are independent, not alternatives. With JeepEnable and TruckEnable both set and
  // WavesSystem3 present, its vehiclespawnjeep0 is called twice, once by each list.
  if (JeepEnable)
    spawnOn(w, {{"WavesSystem1", "vehiclespawnjeep"}, {"WavesSystem", "vehiclespawnjeep"}, {"WavesSystem3", "vehiclespawnjeep0"}});
  if (Jeep1Enable) spawnOn(w, {{"WavesSystem3", "vehiclespawnjeep1"}});
  if (TruckEnable)
    spawnOn(w, {{"WavesSystem", "truckSpawn"}, {"WavesSystem1", "vehiclespawn"}, {"WavesSystem3", "vehiclespawnjeep0"}});
  if (MiniTankEnable) spawnOn(w, {{"WavesSystem3", "vehiclespawnMiniTank"}});
  if (BossShip) spawnOn(w, {{"WavesSystem3", "vehiclespawnBossship"}});
}
