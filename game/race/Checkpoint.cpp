/*
 * Measures, for each car whose last checkpoint is this one, the straight distance from here to the
 * car's marker. The result goes into the shared `ChkManager::nDistP`, where it becomes part of the
 * car's score.
 */
#include "game/race/Checkpoint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/race/BotSelector.h"
#include "game/race/ChkManager.h"
#include "game/race/RaceLabels.h"

void Checkpoint::start() {
  const std::string& name = gameObject().name;
  // In "Chk12" the k is at index 2, so the digits begin at 3; a bare "Chk" keeps the number 0.
  kPos = static_cast<int>(name.find('k') + 1);
  if (name.size() != 3) {
    const int n = race::trailingNumber(name, static_cast<size_t>(kPos));
    if (n >= 0) nCheckpointNumber = n;
  }
  nDistChk.assign(static_cast<size_t>(BotSelector::nBots + 1), 0.0);
}

void Checkpoint::update() {
  const eng::Vec3 here = transform().position();
  // The shared lists are filled by the manager and may still be empty; the shortest bounds the
  // loop.
  const size_t cars = std::min({nDistChk.size(), ChkManager::nChk.size(), ChkManager::CarPosList.size()});
  for (size_t i = 0; i < cars; ++i) {
    if (ChkManager::nChk[i] != nCheckpointNumber) continue;
    const eng::GameObject* marker = ChkManager::CarPosList[i].get();
    if (!marker) continue;
    const eng::Vec3 d = here - marker->transform().position();
    nDistanceX = d.x;
    nDistanceY = d.y;
    nDistanceZ = d.z;
    const double length = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                                    static_cast<double>(d.z) * d.z);
    nDistChk[i] = length;
    ChkManager::nDistP[i] = length;
  }
}
