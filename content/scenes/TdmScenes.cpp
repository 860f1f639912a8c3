/*
 * Turns a map's JSON file into a team-deathmatch scene. The file is loaded and checked first, so
 * one that fails to load or has no player starts throws before any object is created. The built
 * layout then supplies named point sets, on which the cover, player starts and spawn points rest.
 * The interface, timer, dressing and intro flight follow, several of them inactive, and the
 * organizer is made last because it collects pointers to them. The match test builds no map
 * itself: it sets the menu's choices and goes through the loading scene.
 */
#include "content/scenes/TdmScenes.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/scenes/LevelScenes.h"
#include "content/scenes/StartupScenes.h"
#include "content/templates/SoldierTemplate.h"
#include "content/templates/TdmTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/Map.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPathPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Loading.h"
#include "game/core/PlayerPrefManager.h"
#include "game/level/entry/LevelStartActionCam.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/CoverNodeScript.h"
#include "game/level/tdm/TdmMatchTimer.h"
#include "game/level/triggers/Movement.h"
#include "game/level/waves/EnemySpawner.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace content {
namespace {

using eng::GameObject;
using eng::World;

constexpr int kUiLayer = 5;
constexpr float kEyeHeight = 1.7f;
/// Authored for this project: how far to the right of a cover point its
/// soldier steps out to fire (past the edge of a crate).
constexpr float kCoverPeek = 1.2f;

// The intro: one flight over the map down to the start point's eye.
GameObject& introRig(World& world, const eng::MapPoint& start) {
  // The rig is switched off before any component is added, so the intro is not active while only
  // half wired. The organizer receives it as the start cutscene.
  GameObject& rig = world.create("TDM Intro");
  rig.setActive(false);
  LevelStartActionCam& intro = rig.addComponent<LevelStartActionCam>();
  GameObject& fade = world.create("Fade", &rig.transform());
  fade.setLayer(kUiLayer);
  // Order 10 puts the fade above the level canvas, which uses 6.
  fade.addComponent<eng::Canvas>().sortingOrder = 10;
  fade.addComponent<eng::Image>().sprite = "FadeBlack";
  intro.fadeAnimator = &fade.addComponent<eng::Animator>(introFadeController());
  GameObject& cam = world.create("Intro Camera", &rig.transform());
  cam.addComponent<eng::Camera>().fieldOfView = 60.0f;
  cam.addComponent<eng::AudioListener>();
  // The path has its own inactive state inside the inactive rig, so switching on the rig alone
  // does not switch on the path.
  GameObject& pathObject = world.create("Path " + start.name, &rig.transform());
  pathObject.setActive(false);
  eng::CameraPathPlayer& path = pathObject.addComponent<eng::CameraPathPlayer>();
  path.target = &cam.transform();
  const eng::Vec3 eye = start.position + eng::kUp * kEyeHeight;
  // The yaw stays that of the start point while the tilt eases from 60 to 30 to 0, so the flight
  // ends looking level the way the start faces. For a start at (20, 0, -10) the eye is (20, 1.7,
  // -10), and the camera goes from (0, 28, 0) through (10, 10.85, -5) to that eye.
  path.points = {{eng::Vec3(0, 28, 0), eng::math::euler(60.0f, start.yaw, 0.0f), 2.0f},
                 {eye * 0.5f + eng::kUp * 10.0f, eng::math::euler(30.0f, start.yaw, 0.0f), 2.0f},
                 {eye, eng::math::euler(0.0f, start.yaw, 0.0f), 1.0f}};
  intro.camPathComponents.emplace_back(&path);
  return rig;
}

GameObject& uiItem(World& world, const std::string& name, GameObject& parent, eng::Vec2 size) {
  GameObject& o = world.create(name, &parent.transform());
  o.setLayer(kUiLayer);
  o.addComponent<eng::RectTransform>().setSizeDelta(size);
  return o;
}

}  // namespace

void buildTdmMap(World& world, int map) {
  const std::string mapFile = fmt::format("{}/maps/tdm_map_{}.json", QM_CONTENT_DIR, map);
  eng::MapLoad load = eng::Map::load(mapFile);
  // The loader reports failure through an empty map and an error text, which becomes an exception
  // here. The layout below is a reference into the load result, so that result has to stay alive
  // for the whole function.
  if (!load.map) throw std::runtime_error(load.error);
  const eng::Map& layout = *load.map;
  const std::vector<eng::MapPoint>& starts = layout.points("playerStarts");
  // This check is also what makes taking the first start for the intro valid at the end.
  if (starts.empty()) throw std::runtime_error(mapFile + ": the map has no \"playerStarts\"");

  addPersistentObjects(world);
  // Templates are defined once per world. The team-deathmatch registration may already have
  // defined its own, while a map opened without it still gets them here.
  if (!world.hasTemplate(kSoldierTemplate)) defineSoldierTemplates(world);
  if (!world.hasTemplate(kTdmTemplate)) defineTdmTemplates(world);
  const eng::MapBuild built = layout.build(world);

  // Soldiers take cover at the cover points and fire from beside the cover:
  // a step to the right of the point, at the firing height.
  for (eng::Transform* point : mapPointSet(built, mapFile, "coverPoints").children()) {
    point->gameObject().tag = "Cover";
    point->gameObject().addComponent<Marlowen::CoverNodeScript>().SightNodeOffSet = {0.0f, kCoverFiringHeight,
                                                                                      kCoverPeek};
  }
  world.create("AI Controller").addComponent<Marlowen::ControllerScript>();

  // The map's own canvas: the skip button and the loading overlay that
  // takes the player back to the menu when it completes.
  GameObject& canvas = world.create("Level Canvas");
  canvas.setLayer(kUiLayer);
  canvas.addComponent<eng::Canvas>().sortingOrder = 6;
  canvas.addComponent<eng::RectTransform>().setSizeDelta({1920, 1080});
  GameObject& loadingPanel = uiItem(world, "Loading Panel", canvas, {1920, 1080});
  // Inactive before the loading component is added, so the overlay does not start along with the
  // map.
  loadingPanel.setActive(false);
  loadingPanel.addComponent<eng::Image>().sprite = "LoadingBackground";
  Loading& overlay = loadingPanel.addComponent<Loading>();
  eng::Slider& slider = uiItem(world, "Loading Slider", loadingPanel, {800, 30}).addComponent<eng::Slider>();
  overlay.slider = &slider;
  overlay.percentageText = &uiItem(world, "Loading Percentage", loadingPanel, {200, 60}).addComponent<eng::Text>();
  GameObject& skip = uiItem(world, std::string(kSkipIntroButton), canvas, {200, 80});
  skip.addComponent<eng::Image>().sprite = "Skip Intro";
  // Hidden for now; its click is bound further down, once the organizer exists.
  skip.setActive(false);
  GameObject& timerText = uiItem(world, "Match Timer Text", canvas, {200, 60});
  TdmMatchTimer& timer = world.create("Match Timer").addComponent<TdmMatchTimer>();
  // The autoplay time limit is computed from this same match length, so changing it in the
  // template data moves both together.
  timer.matchLength = tdmMatchData().matchLength;
  timer.timeText = &timerText.addComponent<eng::Text>();

  // What the match switches on: the map's team-deathmatch dressing.
  GameObject& environment = world.create("TDM Environment");
  // The flags are created under an inactive parent, so they stay hidden until the organizer's
  // environment object is switched on.
  environment.setActive(false);
  world.create("Team Base Flags", &environment.transform());

  // The docks' patrol boat passes beyond the quay wall, round and round.
  if (map == 3) {
    // The home point is a separate root object rather than a child of the boat, so it stays put
    // while the boat sails. Both start in the same pose.
    GameObject& home = world.create("Patrol Boat Home");
    home.transform().setPositionAndRotation({-60, 0, 44}, eng::math::euler(0.0f, 90.0f, 0.0f));
    GameObject& boat = world.create("Patrol Boat");
    boat.transform().setPositionAndRotation(home.transform().position(), home.transform().rotation());
    Movement& sail = boat.addComponent<Movement>();
    sail.speed = 4.0f;
    sail.loop = true;
    sail.initialPoint = &home.transform();
  }

  // The level canvas pieces, the environment and the intro rig meet here.
  LevelsOrganizer& organizer = world.create("LevelsOrganizer").addComponent<LevelsOrganizer>();
  organizer.enemySpawner = &organizer.gameObject().addComponent<EnemySpawner>();
  organizer.LoadingPanel = &loadingPanel;
  organizer.skipButton = &skip;
  organizer.tdmEnvironmentGameObject = &environment;
  skip.addComponent<eng::Button>().onClick.bind(organizer, "skipCutScene");
  // A reference, so the lines below fill the organizer's own record; a copy would be lost on
  // return.
  LevelsOrganizer::LevelsData& record = organizer.levelsDataTdmMode;
  for (eng::Transform* point : mapPointSet(built, mapFile, "playerStarts").children()) record.playerPositions.emplace_back(point);
  // Unlike the player starts, which are added one by one, the spawn points go in as a single
  // entry: the parent transform that holds them.
  record.aISpawnPoints = {&mapPointSet(built, mapFile, "spawnPoints")};
  record.startCutSceneCam = &introRig(world, starts.front());
}

void buildTdmMatchTest(World& world) {
  addPersistentObjects(world);
  addMainCamera(world);
  // The choices are static, so they outlast this scene and must be set before the load. The level
  // counts from 1 but the saved one from 0, so map 1 is saved as 0, as in the autoplay route.
  LevelSelectionHandlerV2::modeSelected = 2;
  LevelSelectionHandlerV2::levelSelected = 1;
  PlayerPrefManager::saveCurrentLevelTDM(0);
  world.loadScene(kLoadingScene);
}

}  // namespace content
