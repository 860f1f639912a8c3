#include "content/Content.h"

#include <memory>
#include <string>

#include "content/Validation.h"
#include "content/scenes/FiringRangeScene.h"
#include "content/scenes/KernelTestScene.h"
#include "content/scenes/PlayerTestScene.h"
#include "content/scenes/StartupScenes.h"
#include "content/templates/PlayerRig.h"
#include "engine/core/World.h"
#include "engine/kits/Settings.h"

namespace content {

void registerAll(eng::World& world) {
  // A bad table or map stops here, before the first frame, not when a scene
  // that needs it loads.
  validateAll();
  // A bad settings file stops the load here, naming the file and the field.
  const auto settings =
      std::make_shared<const eng::kits::Settings>(eng::kits::loadSettings(std::string(QM_CONTENT_DIR) + "/settings.json"));
  defineMixers(world);

  eng::BuildList& scenes = world.buildList();
  scenes.add("Consent", [settings](eng::World& w) { buildConsentScene(w, *settings); });
  scenes.add("Splash", [settings](eng::World& w) { buildSplashScene(w, *settings); });
  const int menu = scenes.add("Main Menu", buildMenuScene);
  scenes.alias("NewGameplay_ORG", menu);
  scenes.add(kKernelTestScene, buildKernelTest);

  // The first-person player on its proving ground.
  world.defineTemplate(kPlayerRigTemplate, buildPlayerRig);
  scenes.add(kPlayerTestScene, buildPlayerTest);

  // The player's weapons on their range: hits, props, grenades and pickups.
  scenes.add(kFiringRangeScene, buildFiringRange);
}

}  // namespace content
