/*
 * Builds the boss battlefield from its map file, then wires the level's components to what it has
 * placed. Cover points, HUD, set-ups, posts and sounds come first, because the manager, the
 * organiser and the director are handed pointers to them. Positions and headings come from the
 * map's named point sets, while HUD layout and component settings are written here. The normal
 * scene and the test scene share one build function and differ in the manager's test flag and in
 * who plays. A map that fails to load, an empty point set or a wrong number of posts throws and
 * ends the build.
 */
#include "content/scenes/BossScene.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/scenes/BossAircraft.h"
#include "content/scenes/BossFixedWaves.h"
#include "content/scenes/BossFlights.h"
#include "content/scenes/BossRoutes.h"
#include "content/scenes/StartupScenes.h"
#include "content/templates/BossGunTemplate.h"
#include "content/templates/BossTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/Map.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boss/flow/AudioManagerBossMode.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/flow/GameManager.h"
#include "game/boss/flow/LevelSelection.h"
#include "game/boss/player/Health.h"
#include "game/boss/player/PlayerWapon.h"
#include "engine/render/Camera.h"
#include "game/boss/soldiers/CoverManager.h"
#include "game/boss/waves/ScriptableObj.h"
#include "game/boss/waves/WavesSystem.h"

namespace content {
namespace {

using eng::GameObject;
using eng::World;

constexpr int kUiLayer = 5;
// Set-ups and posts are both counted by this, so one boss index picks a set-up and its matching
// post. Raising it also means adding points to the map's "posts" set.
constexpr int kBossIndices = 6;
/// The clips of the boss sounds by effect number (authored for this project).
constexpr const char* kSoundNames[] = {"",           "Death",        "Enemy Shot",  "Vehicle Hit", "Vehicle Blast",
                                       "",           "",             "Reload",      "Player Hit 1100",
                                       "Player Hit 700", "Rocket Launch", "",         "",           "",
                                       "",           "Heli Waypoint"};

// An empty set stops the build with an error naming the file and the set, so callers may take
// front() or loop without a check of their own.
const std::vector<eng::MapPoint>& pointsOf(const eng::Map& map, const char* set) {
  const std::vector<eng::MapPoint>& points = map.points(set);
  if (points.empty()) throw std::runtime_error(fmt::format("{}: the map has no \"{}\"", map.file, set));
  return points;
}

// Takes only a heading from the map point: pitch and roll are zero, so the placed object stands
// upright.
eng::Transform& place(World& world, const eng::MapPoint& p, eng::Transform* parent = nullptr) {
  GameObject& o = world.create(p.name, parent);
  o.transform().setPositionAndRotation(p.position, eng::math::euler(0.0f, p.yaw, 0.0f));
  return o.transform();
}

// Keeps the map's order, so entry i is point i of the set. The posts rely on this, since their
// place in the list is their boss index.
std::vector<eng::Handle<eng::Transform>> placeAll(World& world, const eng::Map& map, const char* set) {
  std::vector<eng::Handle<eng::Transform>> out;
  for (const eng::MapPoint& p : pointsOf(map, set)) out.emplace_back(&place(world, p));
  return out;
}

// Gives an item its parent, layer and rectangle only; the caller adds the image, text or button
// that makes it visible or usable.
GameObject& uiItem(World& world, const std::string& name, GameObject& parent, eng::Vec2 position, eng::Vec2 size) {
  GameObject& o = world.create(name, &parent.transform());
  o.setLayer(kUiLayer);
  eng::RectTransform& rect = o.addComponent<eng::RectTransform>();
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  return o;
}

eng::Text& label(World& world, const std::string& name, GameObject& parent, eng::Vec2 position, const char* text) {
  eng::Text& t = uiItem(world, name, parent, position, {200, 60}).addComponent<eng::Text>();
  t.text = text;
  return t;
}

// In test mode aimPoint stays null, so the director keeps its own default for player and the drop
// aircraft are set up without an aim point.
void build(World& world, bool testMode) {
  const std::string mapFile = std::string(QM_CONTENT_DIR) + "/maps/boss_map.json";
  eng::MapLoad load = eng::Map::load(mapFile);
  if (!load.map) throw std::runtime_error(load.error);
  // This refers into load, which therefore has to live until the last point set has been read near
  // the end of the build.
  const eng::Map& map = *load.map;

  addPersistentObjects(world);
  // The manager, the organiser, the director and the drop aircraft all share this one read-only
  // object, so they work from the same enemy data.
  const std::shared_ptr<const ScriptableObj> enemies = defineBossTemplates(world);
  const eng::MapBuild built = map.build(world);
  // The battlefield is terrain: the aim assist does not pull toward it.
  if (built.root)
    for (eng::Transform* box : built.root->transform().children()) box->gameObject().setLayer(kBossTerrainLayer);

  // The cover points: each holder's first child is the spot a soldier runs
  // to, with the "CoverPoint" trigger that tells it it has arrived.
  GameObject& covers = world.create("Cover Points");
  CoverManager& coverManager = covers.addComponent<CoverManager>();
  for (const eng::MapPoint& p : pointsOf(map, "coverPoints")) {
    eng::Transform& holder = place(world, p, &covers.transform());
    // Has to be created before any other child of the holder, because soldiers find their spot as
    // the first child.
    GameObject& spot = world.create("Cover Spot", &holder);
    spot.tag = "CoverPoint";
    // Shots pass through it to the soldier taking cover there.
    spot.setLayer(eng::Layers::kIgnoreRaycast);
    eng::BoxCollider& zone = spot.addComponent<eng::BoxCollider>();
    zone.setTrigger(true);
    // With the centre raised by 1, the box reaches from 0 to 2 above the spot and 0.6 to each side
    // of it. Changing the height means moving the centre by half as much to keep its base on the
    // ground.
    zone.setSize({1.2f, 2.0f, 1.2f});
    zone.setCenter({0, 1.0f, 0});
    // The list holds the holder, not the spot, so whoever reads it has to step down to the child.
    coverManager.coverPoints.emplace_back(&holder);
  }

  // The boss HUD: the counters, the wave banners, the hit marker and the
  // pause button.
  GameObject& hud = world.create("Boss HUD");
  hud.setLayer(kUiLayer);
  hud.addComponent<eng::Canvas>().sortingOrder = 4;
  hud.addComponent<eng::RectTransform>().setSizeDelta({1920, 1080});
  eng::Text& enemiesLeft = label(world, "Enemies Left", hud, {-700, 480}, "0/0");
  eng::Text& round = label(world, "Round", hud, {-700, 420}, "0/3");
  std::vector<GameObject*> banners;
  // Counts from 1 for the names, while the list counts from 0: banners[0] is "Wave 1". The
  // director's three banner fields below depend on that order.
  for (int wave = 1; wave <= 3; ++wave) {
    GameObject& banner = uiItem(world, fmt::format("Wave {}", wave), hud, {0, 300}, {600, 120});
    banner.addComponent<eng::Image>().sprite = fmt::format("Wave {} Banner", wave);
    banner.setActive(false);
    banners.push_back(&banner);
  }
  // One hidden marker serves both the director and the drop aircraft, which are each given this
  // same object.
  GameObject& crosshair = uiItem(world, "Red Crosshair", hud, {0, 0}, {64, 64});
  crosshair.addComponent<eng::Image>().sprite = "Red Crosshair";
  crosshair.setActive(false);
  GameObject& pauseObject = uiItem(world, kBossPauseButton, hud, {880, 480}, {100, 100});
  pauseObject.addComponent<eng::Image>().sprite = "Pause";
  eng::Button& pause = pauseObject.addComponent<eng::Button>();

  // The six level set-ups and their posts, shown by boss index.
  std::vector<eng::Handle<GameObject>> setUps;
  // The index starts at 0 and the name at 1, so boss index 0 is "Boss Level 1". All six start
  // inactive.
  for (int i = 0; i < kBossIndices; ++i) {
    GameObject& setUp = world.create(fmt::format("Boss Level {}", i + 1));
    setUp.setActive(false);
    setUps.emplace_back(&setUp);
  }
  std::vector<eng::Handle<eng::Transform>> posts = placeAll(world, map, "posts");
  // placeAll has already refused an empty set; this also refuses too few or too many, since a post
  // without a set-up, or the reverse, would break the pairing by index.
  if (posts.size() != kBossIndices)
    throw std::runtime_error(fmt::format("{}: \"posts\" must hold {} posts, one per boss index", mapFile, kBossIndices));
  for (const eng::Handle<eng::Transform>& post : posts) post->gameObject().setActive(false);

  // The sound list, one source per effect number.
  GameObject& sounds = world.create("Boss Sounds");
  AudioManagerBossMode& sfx = sounds.addComponent<AudioManagerBossMode>();
  // Each entry adds exactly one clip and one source, so a name's position in the array is its
  // effect number in both: "Reload" is 7 and "Heli Waypoint" is 15. Removing an entry would shift
  // every number after it.
  for (const char* name : kSoundNames) {
    sfx.gameSFX.emplace_back(*name ? eng::AudioClip(name, 0.5f) : eng::AudioClip());
    sounds.addComponent<eng::AudioSource>().playOnAwake = false;
  }
  world.create("Level Selection").addComponent<LevelSelection>();

  // In their start order: the manager, the organiser, the director.
  GameManager& manager = world.create("GameManager").addComponent<GameManager>();
  manager.testMode = testMode;
  manager.testModeLevel = 1;
  manager.scriptableObj = enemies;
  manager.Levels = setUps;
  manager.levelNumberText = &label(world, "Level Number", hud, {700, 480}, "");

  BossModeOrganizer& organizer = world.create("BossModeOrganizer").addComponent<BossModeOrganizer>();
  organizer.playerPositions = posts;
  organizer.pauseButton = &pause;
  organizer.gpCanvas = &hud;
  organizer.scriptableObj = enemies;
  organizer.surpriseHali = kSurpriseHelicopterTemplate;
  organizer.parashootAirCraft = kDropAircraftTemplate;
  pause.onClick.bind(organizer, "pause");
  // The boss level's player is the stationary gun station with its
  // launchers and health; the test scene keeps the gameplay template's
  // first-person player at the post.
  eng::Transform* aimPoint = nullptr;
  // The gun station is created only outside test mode. If its template yields no object, the three
  // player fields are left unset here and the build carries on.
  if (testMode) {
    organizer.firstPersonAtPost = true;
  } else if (GameObject* station = world.instantiate(kBossPlayerRig, {0, 0, 0}, eng::kIdentity)) {
    world.instantiate(kBossWeaponSystem);
    organizer.playerControlTransform = &station->transform();
    organizer.playerHealth = station->getComponentInChildren<Health>(true);
    organizer.mainCamera = station->getComponentInChildren<eng::Camera>(true);
    // The target is the station's "Player" child, not its root.
    aimPoint = station->transform().find("Player");
  }

  GameObject& directorObject = world.create("WavesSystem");
  WavesSystem& director = directorObject.addComponent<WavesSystem>();
  eng::AudioListener& ears = directorObject.addComponent<eng::AudioListener>();
  ears.setEnabled(false);
  director.sound = &ears;
  director.scriptableObj = enemies;
  // The counter shows these until each wave writes its own target (authored
  // for this project: the first boss index's).
  director.LevelTwoWaves = {0, 6, 11, 13};
  director.enemiesLeft = &enemiesLeft;
  director.round = &round;
  // The list was filled in wave order, so these indices are the wave numbers less one.
  director.Waves1 = banners[0];
  director.Waves2 = banners[1];
  director.Waves3 = banners[2];
  director.Redcrosshair = &crosshair;
  // Guarded so that a missing aim point does not overwrite the field with null.
  if (aimPoint) director.player = aimPoint;
  addBossDropAircraft(world, enemies, aimPoint, &crosshair);
  // Only the first "squadSpawn" point is used; further points in that set have no effect. The
  // other spawn sets below are placed whole.
  director.characterSpawnpoint = &place(world, pointsOf(map, "squadSpawn").front());
  director.AirCraftParashootDropSpawnPoints = placeAll(world, map, "dropPoints");
  director.jeepSpawnPoints = placeAll(world, map, "jeepSpawns");
  director.tankSpawnPoints = placeAll(world, map, "tankSpawns");
  director.truckSpawnPoints = placeAll(world, map, "truckSpawns");
  // Needs the director to exist, since its circuits are written into it. The returned routes for
  // the star jeep, mini tank and spline tank are not kept here.
  placeBossRoutes(world, director);
  placeBossFlights(world, director, setUps);
  // Comes last because it takes the manager, the organiser and the director after their fields
  // have been filled in.
  addBossFixedWaves(world, manager, organizer, director);
}

}  // namespace

void buildBossScene(World& world) { build(world, false); }

void buildBossLevelTest(World& world) { build(world, true); }

}  // namespace content
