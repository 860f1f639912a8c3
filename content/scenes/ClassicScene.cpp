#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/scenes/ClassicLevelTable.h"
#include "content/scenes/LevelScenes.h"
#include "content/scenes/StartupScenes.h"
#include "content/templates/SoldierTemplate.h"
#include "content/templates/TestSoldier.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/Map.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPathPlayer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/level/entry/LevelStartActionCam.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/CoverNodeScript.h"
#include "game/level/waves/EnemySpawner.h"
#include "game/level/waves/PlayerVisibilityCalculator.h"
#include "game/player/props/BreakableObject.h"

namespace content {
namespace {

using eng::GameObject;
using eng::World;

constexpr const char* kSupplyCrate = "Supply Crate";
constexpr int kUiLayer = 5;
/// The player's body, which the spawn points' probes look for.
constexpr int kPlayerBodyLayer = 11;
/// Authored for this project: the supply crates' hit points and the eye
/// height the intro flights end at.
constexpr float kCrateHitPoints = 60.0f;
constexpr float kEyeHeight = 1.7f;

GameObject& supplyCrate(World& w) {
  // A stack as tall as a man, so that an eye-level shot reaches it.
  GameObject& o = w.create(kSupplyCrate);
  o.tag = "Wood";
  o.addComponent<eng::BoxCollider>().setSize({1.0f, 2.4f, 1.0f});
  o.addComponent<eng::MeshRenderer>().mesh = kSupplyCrate;
  eng::AudioSource& s = o.addComponent<eng::AudioSource>();
  s.playOnAwake = false;
  s.spatialBlend = 1.0f;
  s.setClip(eng::AudioClip("crate break", 0.6f));
  w.create("Crate Lid", &o.transform());
  eng::ParticleSystem& splinters = w.create("Splinters", &o.transform()).addComponent<eng::ParticleSystem>();
  splinters.playOnAwake = false;
  splinters.loop = false;
  splinters.rateOverTime = 12.0f;
  splinters.startLifetime = 0.8f;
  o.addComponent<BreakableObject>().hitPoints = kCrateHitPoints;
  return o;
}

eng::Transform& group(const eng::MapBuild& built, const char* set) { return mapPointSet(built, kClassicScene, set); }

// An intro rig: its fade, its camera and one flight per start point, from
// high over the compound down to the start point's eye, facing its way.
GameObject& introRig(World& world, const std::string& name, const std::vector<eng::MapPoint>& starts) {
  GameObject& rig = world.create(name);
  rig.setActive(false);
  LevelStartActionCam& intro = rig.addComponent<LevelStartActionCam>();
  GameObject& fade = world.create("Fade", &rig.transform());
  fade.setLayer(kUiLayer);
  fade.addComponent<eng::Canvas>().sortingOrder = 10;
  fade.addComponent<eng::Image>().sprite = "FadeBlack";
  intro.fadeAnimator = &fade.addComponent<eng::Animator>(introFadeController());
  GameObject& cam = world.create("Intro Camera", &rig.transform());
  cam.addComponent<eng::Camera>().fieldOfView = 60.0f;
  cam.addComponent<eng::AudioListener>();
  for (size_t i = 0; i < starts.size(); ++i) {
    GameObject& pathObject = world.create(fmt::format("Path {}", starts[i].name), &rig.transform());
    pathObject.setActive(false);
    eng::CameraPathPlayer& path = pathObject.addComponent<eng::CameraPathPlayer>();
    path.target = &cam.transform();
    const eng::Vec3 eye = starts[i].position + eng::kUp * kEyeHeight;
    const eng::Quat facing = eng::math::euler(0.0f, starts[i].yaw, 0.0f);
    path.points = {{eng::Vec3(0, 30, 0), eng::math::euler(60.0f, starts[i].yaw, 0.0f), 2.0f},
                   {eye * 0.5f + eng::kUp * 12.0f, eng::math::euler(30.0f, starts[i].yaw, 0.0f), 2.0f},
                   {eye, facing, 1.0f}};
    intro.camPathComponents.emplace_back(&path);
  }
  return rig;
}

GameObject& uiItem(World& world, const char* name, GameObject& parent, eng::Vec2 position, eng::Vec2 size) {
  GameObject& o = world.create(name, &parent.transform());
  o.setLayer(kUiLayer);
  eng::RectTransform& rect = o.addComponent<eng::RectTransform>();
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  o.addComponent<eng::Image>().sprite = name;
  return o;
}

}  // namespace

eng::Transform& mapPointSet(const eng::MapBuild& built, const std::string& owner, const char* set) {
  eng::Transform* t = built.root ? built.root->transform().find(set) : nullptr;
  if (!t) throw std::runtime_error(fmt::format("{}: the map has no point set \"{}\"", owner, set));
  return *t;
}

// The fade of an intro: "fadeIn" covers the screen, "fadeOut" uncovers it.
std::shared_ptr<const eng::AnimatorController> introFadeController() {
  auto c = std::make_shared<eng::AnimatorController>();
  c->name = "IntroFade";
  c->parameters = {{.name = "fadeIn", .type = eng::AnimParamType::Trigger},
                   {.name = "fadeOut", .type = eng::AnimParamType::Trigger}};
  c->layers = {{.states = {{.name = "Clear", .length = 0.5f, .loop = true}, {.name = "Covered", .length = 0.5f, .loop = true}},
                .transitions = {{.to = "Covered", .conditions = {{.parameter = "fadeIn"}}, .duration = 0.4f},
                                {.to = "Clear", .conditions = {{.parameter = "fadeOut"}}, .duration = 0.3f}}}};
  return c;
}


void buildClassicScene(World& world) {
  const ClassicLevelTable& table = classicLevelTable();
  const std::string mapFile = std::string(QM_CONTENT_DIR) + "/maps/classic_map.json";
  eng::MapLoad load = eng::Map::load(mapFile);
  if (!load.map) throw std::runtime_error(load.error);
  const eng::Map& map = *load.map;
  const std::vector<eng::MapPoint>& starts = map.points("playerStarts");
  if (starts.empty()) throw std::runtime_error(mapFile + ": the map has no \"playerStarts\"");

  addPersistentObjects(world);
  if (!world.hasTemplate(kSoldierTemplate)) defineSoldierTemplates(world);
  const eng::MapBuild built = map.build(world);
  // Soldiers take cover at the tagged cover points, each a cover node facing
  // the way its map point looks and firing from its firing point beside the
  // end of the cover; the registry collects the nodes and every combatant
  // of the level.
  const std::vector<eng::MapPoint>& covers = map.points("coverPoints");
  const std::vector<eng::MapPoint>& firing = map.points("firingPoints");
  if (firing.size() != covers.size())
    throw std::runtime_error(fmt::format("{}: the map has {} \"firingPoints\" for its {} \"coverPoints\"", mapFile,
                                         firing.size(), covers.size()));
  const std::vector<eng::Transform*> coverPoints = group(built, "coverPoints").children();
  for (size_t i = 0; i < coverPoints.size() && i < covers.size(); ++i) {
    GameObject& point = coverPoints[i]->gameObject();
    point.tag = "Cover";
    Marlowen::CoverNodeScript& node = point.addComponent<Marlowen::CoverNodeScript>();
    // The firing point's offset is in the node's own axes: forward, up, right.
    const eng::Vec3 local =
        eng::math::inverse(point.transform().rotation()) * (firing[i].position - point.transform().position());
    node.SightNodeOffSet = {local.z, kCoverFiringHeight, local.x};
  }
  world.create("AI Controller").addComponent<Marlowen::ControllerScript>();
  std::vector<eng::Handle<eng::Transform>> startPoints;
  for (eng::Transform* point : group(built, "playerStarts").children()) startPoints.emplace_back(point);

  if (!world.hasTemplate(kSupplyCrate)) world.defineTemplate(kSupplyCrate, supplyCrate);
  for (const eng::MapPoint& target : map.points("targets"))
    if (GameObject* crate = world.instantiate(kSupplyCrate, target.position + eng::kUp * 1.2f, eng::kIdentity))
      crate->name = target.name;

  std::vector<GameObject*> rigs;
  for (int i = 0; i < ClassicLevelTable::kIntroRigs; ++i)
    rigs.push_back(&introRig(world, fmt::format("Level ({})", i + 2), starts));

  // The level's own canvas: the loading cover, the skip button, and the
  // cover of a run's first gameplay load.
  GameObject& canvas = world.create("Level Canvas");
  canvas.setLayer(kUiLayer);
  canvas.addComponent<eng::Canvas>().sortingOrder = 5;
  canvas.addComponent<eng::RectTransform>().setSizeDelta({1920, 1080});
  GameObject& loadingPanel = uiItem(world, "Loading Panel", canvas, {0, 0}, {1920, 1080});
  GameObject& splashCover = uiItem(world, "Splash Loading Cover", canvas, {0, 0}, {1920, 1080});
  splashCover.setActive(false);
  // The covers show; they take no taps from the controls behind them.
  loadingPanel.getComponent<eng::Image>()->raycastTarget = false;
  splashCover.getComponent<eng::Image>()->raycastTarget = false;
  GameObject& skip = uiItem(world, std::string(kSkipIntroButton).c_str(), canvas, {820, 440}, {200, 80});
  skip.setActive(false);

  LevelsOrganizer& organizer = world.create("LevelsOrganizer").addComponent<LevelsOrganizer>();
  // The spawn-point selector beside the organiser, and a visibility probe on
  // every enemy spawn point: its ray stops at walls and at the player's body.
  organizer.enemySpawner = &organizer.gameObject().addComponent<EnemySpawner>();
  for (const char* set : {"spawnsNorth", "spawnsNorthEast", "spawnsNorthWest"})
    for (eng::Transform* point : group(built, set).children())
      point->gameObject().addComponent<PlayerVisibilityCalculator>().layermask =
          eng::LayerMask::layer(0).with(kPlayerBodyLayer);
  organizer.LoadingPanel = &loadingPanel;
  organizer.loadingToSynceWithSplashLoading = &splashCover;
  organizer.skipButton = &skip;
  skip.addComponent<eng::Button>().onClick.bind(organizer, "skipCutScene");

  for (const ClassicLevelRecord& level : table.levels) {
    LevelsOrganizer::LevelsData record;
    if (!level.boss) {
      if (level.startIndex >= static_cast<int>(starts.size()))
        throw std::runtime_error(fmt::format("content/data/classic_levels.json: level {}: startIndex {} is not one of "
                                             "the map's {} start points",
                                             level.level, level.startIndex, starts.size()));
      record.levelReward = level.reward;
      record.totalEnemies = level.enemies;
      record.playerPositions = startPoints;
      record.selectRandomSpawnPoint = level.randomStart;
      record.playerPositionIndex = level.startIndex;
      record.aISpawnPoints = {&group(built, level.spawns.c_str())};
      record.startCutSceneCam = rigs[static_cast<size_t>(level.intro)];
    }
    organizer.levelsData.push_back(std::move(record));
  }
}

void buildClassicWavesTest(World& world) {
  buildClassicScene(world);
  defineTestSoldierTemplate(world);
  world.create("Test Soldier Waves").addComponent<TestSoldierWaves>();
}

}  // namespace content
