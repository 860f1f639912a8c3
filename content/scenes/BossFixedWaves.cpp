// The second round of boss levels plays the fixed wave scripts: levels 35,
// 40, 45, 50 and 55 show set-ups of their own that hold WavesSystem1, 3,
// 4, 5 and 6 with their scene data; level 60 plays the live director
// again. Each set-up lays out, before its player post, the path and route
// holders its script reads by index, its spawn points and the objects its
// waves show.
//
// The stand-alone side mode's level ("Boss Side Mode") holds WavesSystem7;
// `--scene` or `--autoplay side:1` reaches it.
//
// Every number here is authored for this project. Only carriers and
// vehicles report kills to a fixed script, and a helicopter that has
// dropped its soldiers reports none, so each wave's target counts only
// kills that always come: the vehicles parked in the wave's shown object
// (tanks from helicopters, boss vehicles, star jeeps, as the script hears
// of them) and the star jeeps and boss the wave itself brings. Carriers
// shot down before they unload add their kills on top, which only ends a
// wave sooner.

#include <fmt/format.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/scenes/BossFixedWaves.h"
#include "content/scenes/BossRoutes.h"
#include "content/templates/BossGunTemplate.h"
#include "content/templates/BossTemplateParts.h"
#include "content/templates/BossTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/nav/Map.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SplinePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boss/enemies/VehicleTargets.h"
#include "game/boss/autoplay/BossPilot.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/flow/GameManager.h"
#include "game/boss/flow/LevelSelection.h"
#include "game/boss/flow/pauseMenu.h"
#include "game/boss/player/Health.h"
#include "game/core/Autoplay.h"
#include "game/boss/vehicles/Circuit.h"
#include "game/boss/waves/ScriptableObj.h"
#include "game/boss/waves/WavesSystem.h"
#include "game/boss/waves/WavesSystem1.h"
#include "game/boss/waves/WavesSystem3.h"
#include "game/boss/waves/WavesSystem4.h"
#include "game/boss/waves/WavesSystem5.h"
#include "game/boss/waves/WavesSystem6.h"
#include "game/boss/waves/WavesSystem7.h"

namespace content {
namespace {

using eng::GameObject;
using eng::Transform;
using eng::Vec3;
using eng::World;

/// The posts stand in a row at z = -10, 6 m apart, index 0 at x = -15.
constexpr float kPostZ = -10.0f;
constexpr float kFirstPostX = -15.0f;
constexpr float kPostSpacing = 6.0f;
constexpr int kHolders = 10;
/// The battlefield's flight paths and vehicle routes the scripts fly and
/// drive, by object name.
constexpr const char* kDropHeliPath = "Drop Helicopter Path";
constexpr const char* kHeliWithSoldiersPath = "Helicopter With Soldiers Path";
constexpr const char* kFireHeliPath = "Fire Helicopter Path";
constexpr const char* kBigHeliPath = "Big Helicopter Path";
constexpr const char* kJeepRoute = "Jeep Route";
constexpr const char* kTankRoute = "Tank Route";
constexpr const char* kTruckRoute = "Truck Route";
constexpr int kUiLayer = 5;
constexpr float kFlightHeight = 9.0f;
/// Hits the parked targets take (the station's rounds step them by one).
constexpr int kParkedHealth = 10;

float postX(int bossIndex) { return kFirstPostX + kPostSpacing * static_cast<float>(bossIndex); }

Transform& point(World& w, const std::string& name, Transform& parent, Vec3 at, float yaw = 180.0f) {
  GameObject& o = w.create(name, &parent);
  o.transform().setPositionAndRotation(at, eng::math::euler(0.0f, yaw, 0.0f));
  return o.transform();
}

/// A holder the script reads by index that is one of the battlefield's own
/// flight paths or vehicle routes (their events and route markers with
/// them), by the name of its object.
struct Named {
  int index;
  const char* object;
};

// The path and route holders: the named ones are the battlefield's flight
// paths and vehicle routes; every other holder carries one lane of the field
// before the post, as an air path (for helicopters) and a closed ground
// route (for vehicles), the lanes fanning out from the post, alternating
// left and right. A named one the scene lacks (the side mode has neither
// flights nor routes) is a lane too.
std::vector<eng::Handle<GameObject>> holders(World& w, Transform& parent, float x,
                                             std::initializer_list<Named> named = {}) {
  std::vector<eng::Handle<GameObject>> out;
  for (int i = 0; i < kHolders; ++i) {
    GameObject* shared = nullptr;
    for (const Named& n : named)
      if (n.index == i) shared = w.find(n.object);
    if (shared) {
      out.emplace_back(shared);
      continue;
    }
    const float side = (i % 2 == 0 ? -1.0f : 1.0f) * (4.0f + 2.0f * static_cast<float>(i / 2));
    const float near = 18.0f + 2.0f * static_cast<float>(i % 3);
    GameObject& h = w.create(fmt::format("Lane {}", i), &parent);
    eng::SplinePath& flight = h.addComponent<eng::SplinePath>();
    flight.waypoints = {{x + side * 2.0f, kFlightHeight + 4.0f, 70.0f},
                        {x + side, kFlightHeight, 40.0f},
                        {x + side * 0.5f, kFlightHeight, near + 6.0f}};
    Circuit& route = h.addComponent<Circuit>();
    const Vec3 corners[] = {{x + side, 0, near + 14.0f}, {x + side, 0, near}, {x - side * 0.3f, 0, near},
                            {x - side * 0.3f, 0, near + 14.0f}};
    int n = 0;
    for (const Vec3& c : corners) route.waypoints.emplace_back(&point(w, fmt::format("Lane {} Mark {}", i, n++), h.transform(), c));
    out.emplace_back(&h);
  }
  return out;
}

// A vehicle parked in the field: a target that stands where it is put.
template <class Target>
Target& parked(World& w, const char* name, const char* tag, Transform& parent, Vec3 at, Vec3 size,
               GameObject* marker) {
  GameObject& o = w.create(name, &parent);
  o.transform().setPositionAndRotation(at, eng::math::euler(0.0f, 180.0f, 0.0f));
  Target& t = boss_parts::targetBody<Target>(w, o, tag, size, kParkedHealth);
  t.crosshair = marker;
  return t;
}

Tankfromheli& parkedTank(World& w, Transform& parent, Vec3 at, GameObject* marker) {
  Tankfromheli& t = parked<Tankfromheli>(w, "Tank From Heli", "Tank", parent, at, {3.0f, 2.2f, 5.5f}, marker);
  t.tank = &t.gameObject();
  return t;
}

Boss_Level_3& parkedBoss(World& w, Transform& parent, Vec3 at, GameObject* marker) {
  Boss_Level_3& t = parked<Boss_Level_3>(w, "Boss Vehicle", "Boss", parent, at, {3.5f, 2.5f, 6.0f}, marker);
  t.jeep = &t.gameObject();
  return t;
}

/// The shown object of one wave, hidden until the wave starts.
GameObject& waveObject(World& w, const std::string& name, Transform& parent) {
  GameObject& o = w.create(name, &parent);
  o.setActive(false);
  return o;
}

/// The shown objects of a script's waves, numbered from `first`: each made
/// hidden under the set-up, filled by `fill(wave, i)` and put in its slot.
template <class Fill>
void makeWaves(World& w, Transform& parent, const char* script, std::initializer_list<eng::Handle<GameObject>*> slots,
               int first, Fill&& fill) {
  int i = 0;
  for (eng::Handle<GameObject>* slot : slots) {
    GameObject& wave = waveObject(w, fmt::format("{} Wave {}", script, first + i), parent);
    fill(wave.transform(), i);
    *slot = &wave;
    ++i;
  }
}

/// Where a wave parks its two vehicles before the post: left and right.
Vec3 leftOf(float x, float z) { return {x - 7.0f, 0, z}; }
Vec3 rightOf(float x, float z) { return {x + 7.0f, 0, z}; }

struct Shared {
  std::shared_ptr<const ScriptableObj> table;
  GameObject* marker = nullptr;
  Transform* aim = nullptr;
  Transform* rig = nullptr;
  eng::Text* kills = nullptr;
  eng::Text* round = nullptr;
};

void counters(CountedWaveScript& s, const Shared& shared) {
  s.enemiesLeft = shared.kills;
  s.round = shared.round;
}

template <class Script>
Script& scriptOn(GameObject& setUp, const Shared& shared, std::vector<int> targets) {
  Script& s = setUp.addComponent<Script>();
  s.scriptableObj = shared.table;
  s.Redcrosshair = shared.marker;
  s.LevelTwoWaves = std::move(targets);
  return s;
}

std::vector<eng::Handle<Transform>> soldierPoints(World& w, Transform& parent, float x) {
  return {&point(w, "Soldier Gate West", parent, {x - 6.0f, 0, 44.0f}),
          &point(w, "Soldier Gate", parent, {x, 0, 46.0f}),
          &point(w, "Soldier Gate East", parent, {x + 6.0f, 0, 44.0f})};
}

// Level 35: WavesSystem1. Two tanks from helicopters parked in each wave.
void setUpWavesSystem1(World& w, GameObject& setUp, const Shared& shared, float x) {
  Transform& t = setUp.transform();
  WavesSystem1& s = scriptOn<WavesSystem1>(setUp, shared, {0, 2, 2, 2});
  counters(s, shared);
  s.player = shared.aim;
  s.playerArea = shared.rig;
  s.playerPoint1 = &point(w, "Player Point", t, {x, 0, kPostZ}, 0.0f);
  s.AiPathHolder = holders(w, t, x,
                           {{2, kTruckRoute}, {4, kDropHeliPath}, {5, kJeepRoute}, {6, kStarJeepRoute},
                            {7, kDropHeliPath}, {8, kTankRoute}});
  s.Jeepspawnpoint = &point(w, "Jeep Point", t, {x + 14.0f, 0, 30.0f}, 270.0f);
  s.Jeepspawnpoint1 = &point(w, "Jeep Point 1", t, {x - 14.0f, 0, 32.0f}, 90.0f);
  s.Vehiclespawnpoint = &point(w, "Truck Point", t, {x, 0, 48.0f});
  makeWaves(w, t, "WavesSystem1", {&s.Waves1, &s.Waves2, &s.Waves3}, 1, [&](Transform& wave, int i) {
    const float z = 22.0f + 4.0f * static_cast<float>(i);
    parkedTank(w, wave, leftOf(x, z), shared.marker);
    parkedTank(w, wave, rightOf(x, z + 2.0f), shared.marker);
  });
}

// Level 40: WavesSystem3. Two boss vehicles parked in each wave (its first
// wave's shown object is the scene's own: the script shows only 2 and 3).
void setUpWavesSystem3(World& w, GameObject& setUp, const Shared& shared, float x) {
  Transform& t = setUp.transform();
  WavesSystem3& s = scriptOn<WavesSystem3>(setUp, shared, {0, 2, 2, 2});
  counters(s, shared);
  s.Player = shared.aim;
  s.playerArea = shared.rig;
  s.playerPoint1 = &point(w, "Player Point", t, {x, 0, kPostZ}, 0.0f);
  s.AiPathHolder = holders(w, t, x,
                           {{1, kJeepRoute}, {3, kMiniTankRoute}, {5, kTankRoute}, {6, kHeliWithSoldiersPath},
                            {7, kDropHeliPath}, {8, kBigHeliPath}, {9, kTruckRoute}});
  s.Jeepspawnpoint = &point(w, "Jeep Point", t, {x + 14.0f, 0, 30.0f}, 270.0f);
  s.Jeepspawnpoint1 = &point(w, "Mini Tank Point", t, {x - 14.0f, 0, 34.0f}, 90.0f);
  s.Jeepspawnpoint2 = &point(w, "Jeep Point 2", t, {x - 14.0f, 0, 30.0f}, 90.0f);
  s.Jeepspawnpoint3 = &point(w, "Boss Ship Point", t, {x, 0, 50.0f});
  s.ShipCharacterSpawn = &point(w, "Ship Landing", t, {x, 0, 44.0f});
  s.ShipCharacterPrefab = shared.table->templateOf(ScriptableObj::FootSoldier);
  // The first wave's vehicles stand in the set-up from the start.
  GameObject& first = w.create("WavesSystem3 Wave 1", &t);
  parkedBoss(w, first.transform(), leftOf(x, 22.0f), shared.marker);
  parkedBoss(w, first.transform(), rightOf(x, 24.0f), shared.marker);
  makeWaves(w, t, "WavesSystem3", {&s.Waves2, &s.Waves3}, 2, [&](Transform& wave, int i) {
    const float z = 26.0f + 4.0f * static_cast<float>(i);
    parkedBoss(w, wave, leftOf(x, z), shared.marker);
    parkedBoss(w, wave, rightOf(x, z + 2.0f), shared.marker);
  });
}

// Level 45: WavesSystem4. Wave 1: two boss vehicles parked; wave 2: its
// star jeep and one parked; wave 3: the boss and one parked.
void setUpWavesSystem4(World& w, GameObject& setUp, const Shared& shared, float x) {
  Transform& t = setUp.transform();
  WavesSystem4& s = scriptOn<WavesSystem4>(setUp, shared, {0, 2, 2, 2});
  counters(s, shared);
  s.PLayer = shared.aim;
  s.AiPathHolder = holders(w, t, x, {{1, kJeepRoute}, {2, kDropHeliPath}});
  s.CharacterSpawn = soldierPoints(w, t, x);
  s.Jeepspawnpoint = &point(w, "Jeep Point", t, {x + 14.0f, 0, 30.0f}, 270.0f);
  s.JeepCharacterSpawn = &point(w, "Vehicle Gate", t, {x - 14.0f, 0, 32.0f}, 90.0f);
  GameObject& box = w.create("Star Jeep Drop Zone", &t);
  box.transform().setPosition({x, 0, 24.0f});
  eng::BoxCollider& zone = box.addComponent<eng::BoxCollider>();
  zone.setTrigger(true);
  zone.setSize({20.0f, 4.0f, 10.0f});
  s.Box = &zone;
  GameObject& bossHolder = waveObject(w, "WavesSystem4 Boss", t);
  parkedBoss(w, bossHolder.transform(), {x, 0, 34.0f}, shared.marker);
  s.boss = &bossHolder;
  const int parkedPerWave[] = {2, 1, 1};
  makeWaves(w, t, "WavesSystem4", {&s.Waves1, &s.Waves2, &s.Waves3}, 1, [&](Transform& wave, int i) {
    const float z = 22.0f + 3.0f * static_cast<float>(i);
    parkedBoss(w, wave, leftOf(x, z), shared.marker);
    if (parkedPerWave[i] > 1) parkedBoss(w, wave, rightOf(x, z + 2.0f), shared.marker);
  });
}

// Level 50: WavesSystem5. Waves 1 and 2: two boss vehicles parked; wave 3:
// its star jeep and one parked.
void setUpWavesSystem5(World& w, GameObject& setUp, const Shared& shared, float x) {
  Transform& t = setUp.transform();
  WavesSystem5& s = scriptOn<WavesSystem5>(setUp, shared, {0, 2, 2, 2});
  counters(s, shared);
  s.Player = shared.aim;
  s.AiPathHolder =
      holders(w, t, x, {{0, kJeepRoute}, {1, kStarJeepRoute}, {2, kDropHeliPath}, {3, kFireHeliPath}});
  s.CharacterSpawn = soldierPoints(w, t, x);
  s.JeepAISpawn = &point(w, "Tank Point", t, {x - 14.0f, 0, 34.0f}, 90.0f);
  s.JeepAI2Spawn = &point(w, "Jeep Point", t, {x + 14.0f, 0, 30.0f}, 270.0f);
  s.JeepCharacterSpawn = &point(w, "Unload Point", t, {x, 0, 40.0f});
  GameObject& plane = waveObject(w, "Fly-over Plane", t);
  plane.transform().setPosition({x, 30.0f, 60.0f});
  s.plain = &plane;
  GameObject& warning = waveObject(w, "Boss Warning", t);
  s.bossimg = &warning;
  const int parkedPerWave[] = {2, 2, 1};
  makeWaves(w, t, "WavesSystem5", {&s.Waves1, &s.Waves2, &s.Waves3}, 1, [&](Transform& wave, int i) {
    const float z = 22.0f + 3.0f * static_cast<float>(i);
    parkedBoss(w, wave, leftOf(x, z), shared.marker);
    if (parkedPerWave[i] > 1) parkedBoss(w, wave, rightOf(x, z + 2.0f), shared.marker);
  });
}

// Level 55: WavesSystem6. Each wave: its star jeep and one tank from a
// helicopter parked. Its table keeps the star jeep at entry 8.
void setUpWavesSystem6(World& w, GameObject& setUp, const Shared& shared, float x) {
  Transform& t = setUp.transform();
  auto table = std::make_shared<ScriptableObj>(*shared.table);
  table->name = "WavesSystem6 Enemies";
  if (table->aiVehicles.size() <= static_cast<size_t>(WavesSystem6::kStarJeepEntry))
    table->aiVehicles.resize(static_cast<size_t>(WavesSystem6::kStarJeepEntry) + 1);
  table->aiVehicles[static_cast<size_t>(WavesSystem6::kStarJeepEntry)] = table->templateOf(ScriptableObj::StarJeep);
  WavesSystem6& s = scriptOn<WavesSystem6>(setUp, shared, {0, 2, 2, 2});
  s.scriptableObj = table;
  s.Player = shared.aim;
  s.AiPathHolder = holders(w, t, x, {{0, kJeepRoute}, {1, kStarJeepRoute}});
  s.CharacterSpawn = soldierPoints(w, t, x);
  s.starJeepSpawnpoint = &point(w, "Star Jeep Point", t, {x - 14.0f, 0, 32.0f}, 90.0f);
  s.JeepAI2Spawn = &point(w, "Jeep Point", t, {x + 14.0f, 0, 30.0f}, 270.0f);
  GameObject& box = w.create("Star Jeep Drop Zone", &t);
  box.transform().setPosition({x, 0, 24.0f});
  eng::BoxCollider& zone = box.addComponent<eng::BoxCollider>();
  zone.setTrigger(true);
  zone.setSize({20.0f, 4.0f, 10.0f});
  s.Box = &zone;
  GameObject& plane = waveObject(w, "Fly-over Plane", t);
  plane.transform().setPosition({x, 30.0f, 60.0f});
  s.plain = &plane;
  GameObject& plane2 = waveObject(w, "Second Fly-over Plane", t);
  plane2.transform().setPosition({x + 10.0f, 32.0f, 64.0f});
  s.plain2 = &plane2;
  GameObject& bigHeli = waveObject(w, "Big Helicopter", t);
  bigHeli.transform().setPosition({x, 20.0f, 70.0f});
  s.BigHelli = &bigHeli;
  makeWaves(w, t, "WavesSystem6", {&s.Waves1, &s.Waves2, &s.Waves3}, 1, [&](Transform& wave, int i) {
    parkedTank(w, wave, (i % 2 ? rightOf : leftOf)(x, 22.0f + 3.0f * static_cast<float>(i)),
               shared.marker);
  });
}

using SetUpBuilder = void (*)(World&, GameObject&, const Shared&, float);

// --- the stand-alone side mode -------------------------------------------------------

constexpr const char* kSideModePlane = "Side Mode Plane";
constexpr float kSidePostX = 0.0f;

GameObject& uiItem(World& w, const std::string& name, GameObject& parent, eng::Vec2 at, eng::Vec2 size) {
  GameObject& o = w.create(name, &parent.transform());
  o.setLayer(kUiLayer);
  eng::RectTransform& rect = o.addComponent<eng::RectTransform>();
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(at);
  return o;
}

// The victory panel: "Restart" plays the level again, "Main Menu" leaves.
GameObject& victoryPanel(World& w) {
  GameObject& canvas = w.create("Side Mode Canvas");
  canvas.setLayer(kUiLayer);
  canvas.addComponent<eng::Canvas>().sortingOrder = 5;
  canvas.addComponent<eng::RectTransform>().setSizeDelta({1920, 1080});
  GameObject& panel = uiItem(w, "Vectory", canvas, {0, 0}, {900, 600});
  panel.addComponent<eng::Image>().sprite = "Victory";
  pauseMenu& menu = canvas.addComponent<pauseMenu>();
  menu.VictoryPanel = &panel;
  LevelSelection& levels = canvas.addComponent<LevelSelection>();
  eng::Button& restart = uiItem(w, "Restart", panel, {-200, -200}, {300, 100}).addComponent<eng::Button>();
  restart.onClick.bind(menu, "Restart");
  eng::Button& home = uiItem(w, "Main Menu", panel, {200, -200}, {300, 100}).addComponent<eng::Button>();
  home.onClick.bind(levels, "MainMenu");
  panel.setActive(false);
  return panel;
}

}  // namespace

void buildBossSideMode(World& world) {
  const std::string mapFile = std::string(QM_CONTENT_DIR) + "/maps/boss_map.json";
  eng::MapLoad load = eng::Map::load(mapFile);
  if (!load.map) throw std::runtime_error(load.error);
  const eng::MapBuild built = load.map->build(world);
  if (built.root)
    for (Transform* box : built.root->transform().children()) box->gameObject().setLayer(kBossTerrainLayer);
  const std::shared_ptr<const ScriptableObj> table = defineBossTemplates(world);
  if (!world.hasTemplate(kSideModePlane))
    world.defineTemplate(kSideModePlane, [](World& w) -> GameObject& {
      GameObject& o = w.create(kSideModePlane);
      o.setActive(false);
      return o;
    });

  // The player's station at the middle post.
  world.instantiate(kBossWeaponSystem);
  GameObject* station = world.instantiate(kBossPlayerRig, {kSidePostX, 0, kPostZ}, eng::kIdentity);
  GameObject& marker = world.create("Red Crosshair");
  marker.setActive(false);

  GameObject& level = world.create("Side Mode Level");
  Transform& t = level.transform();
  WavesSystem7& s = level.addComponent<WavesSystem7>();
  s.scriptableObj = table;
  s.Redcrosshair = &marker;
  // Authored for this project: each wave ends with two star jeeps, parked
  // ones and the bare one wave 2 brings.
  s.LevelTwoWaves = {0, 2, 2, 2};
  if (station) s.Player = station->transform().find("Player");
  const float x = kSidePostX;
  s.AiPathHolder = holders(world, t, x, {{0, kJeepRoute}, {1, kStarJeepRoute}, {2, kTruckRoute}});
  s.CharacterSpawn = soldierPoints(world, t, x);
  s.JeepAISpawn = &point(world, "Jeep Point", t, {x + 14.0f, 0, 30.0f}, 270.0f);
  s.JeepAI2Spawn = &point(world, "Jeep Point 2", t, {x - 14.0f, 0, 30.0f}, 90.0f);
  s.starJeepSpawnpoint = &point(world, "Star Jeep Point", t, {x - 8.0f, 0, 34.0f}, 90.0f);
  s.truckpoint = &point(world, "Truck Point", t, {x - 4.0f, 0, 48.0f});
  s.truckpoint2 = &point(world, "Truck Point 2", t, {x + 4.0f, 0, 48.0f});
  s.plain = &point(world, "Plane Run", t, {x, 30.0f, 70.0f});
  s.plain2 = kSideModePlane;
  JeepShot& jeep = parked<JeepShot>(world, "Scene Jeep", "Jeep", t, {x + 10.0f, 0, 26.0f}, {2.0f, 2.0f, 4.0f}, &marker);
  jeep.jeep = &jeep.gameObject();
  jeep.setEnabled(false);  // wave 2 switches its gun on
  s.Jeep = &jeep.gameObject();
  const int parkedPerWave[] = {2, 1, 2};
  makeWaves(world, t, "WavesSystem7", {&s.Waves1, &s.Waves2, &s.Waves3}, 1, [&](Transform& wave, int i) {
    const float z = 22.0f + 3.0f * static_cast<float>(i);
    for (int k = 0; k < parkedPerWave[i]; ++k) {
      JeepShot2& star = parked<JeepShot2>(world, "Parked Star Jeep", "StarJeep", wave,
                                          k == 0 ? leftOf(x, z) : rightOf(x, z + 2.0f), {2.0f, 1.6f, 4.0f}, &marker);
      star.jeep = &star.gameObject();
    }
  });
  s.Vectory = &victoryPanel(world);
}

void registerBossSideModeAutoplay() {
  autoplay::Mode side;
  side.name = "side";
  side.firstLevel = 1;
  side.lastLevel = 1;
  // The side mode's level list stores the level and loads its level scene.
  side.route = [](World& world, int levelNumber) {
    eng::Prefs::setInt("LevelNumbers", levelNumber);
    LevelSelection::levelNumb = levelNumber;
    world.loadScene(kBossSideModeScene);
  };
  side.pilot = [](World&, int) -> std::unique_ptr<autoplay::Pilot> { return std::make_unique<BossPilot>(); };
  side.progress = [](World& world) { return BossPilot::progress(world); };
  side.result = [](World& world) {
    const WavesSystem7* script = world.findObjectOfType<WavesSystem7>();
    if (!script) return autoplay::Result::None;
    if (const GameObject* panel = script->Vectory.get(); panel && panel->activeInHierarchy()) return autoplay::Result::Won;
    const Health* health = world.findObjectOfType<Health>();
    return health && health->PlayerHealth <= 0 ? autoplay::Result::Lost : autoplay::Result::None;
  };
  autoplay::registerMode(std::move(side));
}

void addBossFixedWaves(World& world, GameManager& manager, const BossModeOrganizer& organizer,
                       WavesSystem& director) {
  Shared shared;
  shared.table = director.scriptableObj;
  shared.marker = director.Redcrosshair.get();
  shared.aim = director.player.get();
  shared.rig = organizer.playerControlTransform.get();
  shared.kills = director.enemiesLeft.get();
  shared.round = director.round.get();
  if (!shared.table) return;

  // The drilling marker the first two scripts move away when they start.
  GameObject& drilling = world.create("Drilling Marker");
  drilling.transform().setPosition({0, 0, 30.0f});
  manager.drillingPng = &drilling.transform();
  manager.drillingPositionOrigRef = &world.create("Drilling Marker Home").transform();
  manager.drillingPositionOrigRef->setPosition({0, 0, 30.0f});
  manager.drillingPositionFarRef = &world.create("Drilling Marker Far").transform();
  manager.drillingPositionFarRef->setPosition({0, 0, 80.0f});

  const SetUpBuilder builders[] = {setUpWavesSystem1, setUpWavesSystem3, setUpWavesSystem4, setUpWavesSystem5,
                                   setUpWavesSystem6};
  manager.SecondRoundLevels.clear();
  int index = 0;
  for (SetUpBuilder build : builders) {
    GameObject& setUp = world.create(fmt::format("Boss Level {}", 35 + 5 * index));
    setUp.setActive(false);
    build(world, setUp, shared, postX(index));
    manager.SecondRoundLevels.emplace_back(&setUp);
    ++index;
  }
  // Level 60 plays the live director's waves of its boss index.
  manager.SecondRoundLevels.emplace_back();
  manager.liveDirector = &director;
}

}  // namespace content
