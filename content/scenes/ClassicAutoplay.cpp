#include <algorithm>
#include <memory>
#include <string>

#include "content/scenes/LevelScenes.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/boss/autoplay/BossPilot.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/core/Autoplay.h"
#include "game/core/PrefKeys.h"
#include "game/level/autoplay/ClassicPilot.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace content {

void registerClassicAutoplay() {
  autoplay::Mode classic;
  classic.name = "classic";
  classic.firstLevel = 1;
  classic.lastLevel = 60;
  // The route of the splash's direct-play button, to level N: the mode and
  // level, the selected gun and the owned first guns, then the loading
  // scene. The stored unlock is never lowered: N becomes the highest
  // unlocked level when it is below it, so a win raises it.
  classic.route = [](eng::World& world, int level) {
    LevelSelectionHandlerV2::modeSelected = 1;
    LevelSelectionHandlerV2::levelSelected = level;
    GunSelectionManager::weaponSelected = 1;
    const std::string unlockKey = std::string(PrefKeys::MaxLevelCleared_Mode_) + "1";
    const int unlocked = eng::Prefs::getInt(unlockKey, 0);
    if (unlocked < level) eng::Prefs::setInt(unlockKey, level);
    eng::Prefs::setString(PrefKeys::Pistol, "Purchased");
    eng::Prefs::setString(PrefKeys::FN_Scar, "Purchased");
    eng::Prefs::setInt(PrefKeys::firstTimeGameOpenDone, 1);
    world.loadScene(kLoadingScene);
  };
  classic.pilot = [](eng::World&, int) -> std::unique_ptr<autoplay::Pilot> { return std::make_unique<ClassicPilot>(); };
  classic.progress = [](eng::World& world) { return ClassicPilot::progress(world); };
  // Every fifth level is a boss level, played by the boss pilot.
  classic.pilot = [pilot = classic.pilot](eng::World& w, int level) -> std::unique_ptr<autoplay::Pilot> {
    return level % 5 == 0 ? std::make_unique<BossPilot>() : pilot(w, level);
  };
  classic.progress = [progress = classic.progress](eng::World& w) {
    return BossModeOrganizer::instance ? BossPilot::progress(w) : progress(w);
  };
  // The level's result is the hub's, once its result panel has paid the coins.
  classic.result = [](eng::World&) {
    const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
    if (!hub) return autoplay::Result::None;
    switch (hub->levelResult) {
      case AccessibleObjectsHandler::LevelResult::Won: return autoplay::Result::Won;
      case AccessibleObjectsHandler::LevelResult::Lost: return autoplay::Result::Lost;
      default: return autoplay::Result::None;
    }
  };
  autoplay::registerMode(std::move(classic));
}

}  // namespace content
