#include "content/Content.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "content/Validation.h"
#include "content/scenes/BossFixedWaves.h"
#include "content/scenes/BossScene.h"
#include "content/scenes/BossGunRangeScene.h"
#include "content/scenes/BossRoutes.h"
#include "content/scenes/ClassicLevelTable.h"
#include "content/scenes/FiringRangeScene.h"
#include "content/scenes/KernelTestScene.h"
#include "content/scenes/LevelScenes.h"
#include "content/scenes/MenuNames.h"
#include "content/scenes/PlayerTestScene.h"
#include "content/scenes/RaceScenes.h"
#include "content/scenes/SniperScene.h"
#include "content/scenes/SoldierTestScene.h"
#include "content/scenes/StartupScenes.h"
#include "content/templates/BossGunTemplate.h"
#include "content/scenes/TdmScenes.h"
#include "content/templates/GamePlayTemplate.h"
#include "content/templates/PlayerRig.h"
#include "content/templates/RangeProps.h"
#include "content/templates/TdmTemplate.h"
#include "engine/core/World.h"
#include "engine/kits/Settings.h"

namespace content {

void registerAll(eng::World& world) {
  // A bad table or map stops here, before the first frame, not when a scene
  // that needs it loads.
  validateAll();
  // A bad settings file or data table stops the load here, naming the file
  // and the field.
  const auto settings =
      std::make_shared<const eng::kits::Settings>(eng::kits::loadSettings(std::string(QM_CONTENT_DIR) + "/settings.json"));
  RangePropsLoad props = RangeProps::load(std::string(QM_CONTENT_DIR) + "/data/range_props.json");
  if (!props.props) throw std::runtime_error(props.error);
  defineMixers(world);

  // The templates: the first-person player alone, and the gameplay template
  // every first-person level (and the firing range) builds its copy from.
  world.defineTemplate(kPlayerRigTemplate, buildPlayerRig);
  defineGamePlayTemplate(world, *props.props, classicLevelTable().enemyTotals());
  // The boss-mode player station and weapon system.
  defineBossGunTemplates(world);

  // The build list of the game.
  eng::BuildList& scenes = world.buildList();
  scenes.add("Consent", [settings](eng::World& w) { buildConsentScene(w, *settings); });     // 0
  scenes.add("Splash", [settings](eng::World& w) { buildSplashScene(w, *settings); });       // 1
  const int menu = scenes.add("Main Menu", buildMenuScene);                                  // 2
  scenes.alias("NewGameplay_ORG", menu);
  scenes.add("Guns And Inapps", buildGunsAndInapps);                                       // 3
  scenes.add(kLoadingScene, buildLoadingScene);                                              // 4
  scenes.add(kClassicScene, buildClassicScene);                                              // 5
  for (int map = 1; map <= 4; ++map)                                                         // 6-9
    scenes.add(kTdmMapNames[map - 1], [map](eng::World& w) { buildTdmMap(w, map); });
  scenes.add(kSniperScene, buildSniperScene);                                                // 10
  scenes.add(kAdsScene, buildAdsScene);                                                      // 11
  scenes.add(kBossLevelScene, buildBossScene);                                               // 12
  // The car race, a side mode reached only by opening its scenes.
  scenes.add(kRaceSelectionScene, buildRaceSelection);                                       // 13
  scenes.add(kRaceTrackScene, buildRaceTrack);                                               // 14
  scenes.add(kSoldierTestScene, buildSoldierTest);                                           // 15
  scenes.add(kKernelTestScene, buildKernelTest);                                             // 16
  // The first-person player on its proving ground.
  scenes.add(kPlayerTestScene, buildPlayerTest);                                             // 17
  // The player's weapons on their range: hits, props, grenades and pickups.
  scenes.add(kFiringRangeScene, buildFiringRange);                                           // 18
  // The main menu as "Home" from a classic level leaves it.
  scenes.add(kMenuReturnTestScene, buildMenuReturnTest);                                     // 19
  // The classic waves and the level's end with test soldiers.
  scenes.add(kClassicWavesTestScene, buildClassicWavesTest);                                 // 20
  // A squad with its captain, orders, cover, pickups and dissolving bodies.
  scenes.add(kSoldierSquadTestScene, buildSoldierSquadTest);                                 // 21
  // The animated kill camera, as a scene places it.
  scenes.add(kAnimatedKillCameraTestScene, buildAnimatedKillCameraTest);                     // 22
  // The boss level at boss index 0 with the player standing at its post.
  scenes.add(kBossLevelTestScene, buildBossLevelTest);                                       // 23
  // The boss-mode player station with its launchers on a range.
  scenes.add(kBossGunRangeScene, buildBossGunRange);                                         // 24
  // A team-deathmatch match on map 1, reached as from the map list.
  scenes.add(kTdmMatchTestScene, buildTdmMatchTest);                                         // 25
  // The boss battlefield with the vehicles the live waves do not send.
  scenes.add(kBossVehiclesTestScene, buildBossVehiclesTest);                                 // 26
  // The stand-alone side mode's level with its fixed wave script.
  scenes.add(kBossSideModeScene, buildBossSideMode);                                         // 27

  registerClassicAutoplay();
  registerSniperAutoplay();
  registerBossSideModeAutoplay();
  registerTdm(world);
  registerMenuTrips();

}

}  // namespace content
