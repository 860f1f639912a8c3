/*
 * Gives the player's object the last participant record of its own side at start, and switches on
 * single radar markers on request.
 */
#include "game/level/tdm/TdmInfoContainer.h"

#include "engine/core/GameObject.h"
#include "game/level/tdm/TDMManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"

void TdmInfoContainer::start() {
  const int mode = LevelSelectionHandlerV2::modeSelected;
  if (mode == 1 || mode == 3 || gameObject().name != kPlayerObject) return;
  const TDMManager* match = TDMManager::Instance.get();
  // The list must already hold a full side here; if it is shorter, tpi stays unset.
  if (!match || match->playerTeamInfoList.size() < TDMManager::kSideSize) return;
  tpi = match->playerTeamInfoList[TDMManager::kSideSize - 1];
}

void TdmInfoContainer::setRadar(int index) {
  if (index < 0 || index >= static_cast<int>(radar.size())) return;
  if (eng::GameObject* marker = radar[static_cast<size_t>(index)].get()) marker->setActive(true);
}
