#include <memory>
#include <string>

#include "content/scenes/LevelScenes.h"
#include "content/scenes/TdmScenes.h"
#include "content/templates/TdmTemplate.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Autoplay.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/PrefKeys.h"
#include "game/level/tdm/autoplay/TdmPilot.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace content {

void registerTdm(eng::World& world) {
  defineTdmTemplates(world);

  autoplay::Mode tdm;
  tdm.name = "tdm";
  tdm.firstLevel = 1;
  tdm.lastLevel = 4;
  // A match ends at the latest when its clock runs out; the start and the
  // result screens come on top.
  tdm.longestLevelSeconds = tdmMatchData().matchLength + 120.0;
  // The route of the team-deathmatch map list, to map N: the mode, the map
  // choice, the owned first guns and the selected one, then the loading
  // scene, which opens the map.
  tdm.route = [](eng::World& w, int map) {
    LevelSelectionHandlerV2::modeSelected = 2;
    LevelSelectionHandlerV2::levelSelected = map;
    GunSelectionManager::weaponSelected = 1;
    PlayerPrefManager::saveCurrentLevelTDM(map - 1);
    eng::Prefs::setString(PrefKeys::Pistol, "Purchased");
    eng::Prefs::setString(PrefKeys::FN_Scar, "Purchased");
    eng::Prefs::setInt(PrefKeys::firstTimeGameOpenDone, 1);
    w.loadScene(kLoadingScene);
  };
  tdm.pilot = [](eng::World&, int) -> std::unique_ptr<autoplay::Pilot> { return std::make_unique<TdmPilot>(); };
  tdm.progress = [](eng::World& w) { return TdmPilot::progress(w); };
  tdm.result = [](eng::World& w) { return TdmPilot::result(w); };
  autoplay::registerMode(std::move(tdm));
}

}  // namespace content
