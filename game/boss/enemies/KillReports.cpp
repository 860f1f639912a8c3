#include "game/boss/enemies/KillReports.h"

#include "engine/core/World.h"

namespace kill_reports {

WaveDirector* find(eng::World& world, std::string_view name) {
  for (WaveDirector* d : world.findObjectsOfType<WaveDirector>())
    if (d->directorName() == name) return d;
  return nullptr;
}

void report(eng::World& world, std::initializer_list<std::string_view> directors, int kills) {
  for (int k = 0; k < kills; ++k)
    for (std::string_view name : directors)
      // Looked up for every kill: a kill may end the scene's wave and a
      // director may be gone by the next one.
      if (WaveDirector* d = find(world, name)) d->RemovedEnemy();
}

}  // namespace kill_reports
