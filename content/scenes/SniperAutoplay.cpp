#include <memory>
#include <string>

#include "content/scenes/LevelScenes.h"
#include "content/scenes/SniperScene.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Autoplay.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/sniper/autoplay/SniperPilot.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace content {

void registerSniperAutoplay() {
  autoplay::Mode sniper;
  sniper.name = "sniper";
  sniper.firstLevel = 1;
  sniper.lastLevel = 20;
  // The route of the sniper level list, to level N: the mode and level and
  // the loading scene. The stored unlock is never lowered: N becomes the
  // highest unlocked level when it is below it, so a win raises it.
  sniper.route = [](eng::World& world, int level) {
    LevelSelectionHandlerV2::modeSelected = 3;
    LevelSelectionHandlerV2::levelSelected = level;
    const std::string unlockKey = PrefKeys::maxLevelClearedKey(3);
    if (eng::Prefs::getInt(unlockKey, 0) < level) eng::Prefs::setInt(unlockKey, level);
    eng::Prefs::setInt(PrefKeys::firstTimeGameOpenDone, 1);
    world.loadScene(kLoadingScene);
  };
  sniper.pilot = [](eng::World&, int) -> std::unique_ptr<autoplay::Pilot> { return std::make_unique<SniperPilot>(); };
  sniper.progress = [](eng::World& world) { return SniperPilot::progress(world); };
  sniper.result = [](eng::World&) {
    const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
    if (!hub) return autoplay::Result::None;
    switch (hub->levelResult) {
      case AccessibleObjectsHandler::LevelResult::Won: return autoplay::Result::Won;
      case AccessibleObjectsHandler::LevelResult::Lost: return autoplay::Result::Lost;
      default: return autoplay::Result::None;
    }
  };
  autoplay::registerMode(std::move(sniper));
}

}  // namespace content
