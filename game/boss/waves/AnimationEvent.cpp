#include "game/boss/waves/AnimationEvent.h"

#include <initializer_list>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/boss/enemies/KillReports.h"

namespace {

using Spawner = std::pair<const char*, const char*>;  // director, method

void spawnOn(eng::World& world, std::initializer_list<Spawner> spawners) {
  for (const auto& [director, spawner] : spawners)
    if (WaveDirector* d = kill_reports::find(world, director)) d->call(spawner);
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
  if (JeepEnable)
    spawnOn(w, {{"WavesSystem1", "vehiclespawnjeep"}, {"WavesSystem", "vehiclespawnjeep"}, {"WavesSystem3", "vehiclespawnjeep0"}});
  if (Jeep1Enable) spawnOn(w, {{"WavesSystem3", "vehiclespawnjeep1"}});
  if (TruckEnable)
    spawnOn(w, {{"WavesSystem", "truckSpawn"}, {"WavesSystem1", "vehiclespawn"}, {"WavesSystem3", "vehiclespawnjeep0"}});
  if (MiniTankEnable) spawnOn(w, {{"WavesSystem3", "vehiclespawnMiniTank"}});
  if (BossShip) spawnOn(w, {{"WavesSystem3", "vehiclespawnBossship"}});
}
