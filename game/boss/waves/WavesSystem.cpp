/*
 * Runs the live boss waves as a chain of kills: start() opens wave 1, RemovedEnemy counts kills
 * against the target that runWave stored, and the kill that meets it calls EnemyWaves for the next
 * wave or the finish. A wave is a coroutine that walks the schedule's steps and passes their units
 * to spawnUnit, which picks a spawner here or asks the boss organiser. The spawners copy a
 * template by kind, then wire in the routes, markers and aim point held by the director. Drops and
 * unloads run beside the waves and read their point from a member at each spawn.
 */
#include "game/boss/waves/WavesSystem.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SplineMover.h"
#include "engine/render/SplinePath.h"
#include "engine/ui/Text.h"
#include "game/boss/enemies/HeliTargets.h"
#include "game/boss/enemies/VehicleTargets.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/flow/LevelSelection.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/vehicles/AIController2.h"
#include "game/boss/vehicles/Circuit.h"
#include "game/boss/vehicles/Jeep.h"
#include "game/boss/waves/WaveSpawns.h"

namespace {

using wave_schedule::Unit;

constexpr int kSquad = 5;
/// The squad's unit that carries a rocket launcher.
constexpr int kRocketInSquad = 2;
// The first soldier of a drop does not wait for the interval, so 5 soldiers span 4 x 1.5 = 6 s.
constexpr int kDropSoldiers = 5;
constexpr float kDropInterval = 1.5f;
// An unload also waits once before its first soldier: 6 soldiers appear at about 0.5, 1.0, 1.5,
// 2.0, 2.5 and 3.0 s.
constexpr int kUnloadSoldiers = 6;
constexpr float kUnloadInterval = 0.5f;

// Only the front entry of a point or path list is used by the spawners; an empty list gives null,
// which callers must handle.
eng::Transform* first(const std::vector<eng::Handle<eng::Transform>>& points) {
  return points.empty() ? nullptr : points.front().get();
}

using wave_spawns::show;
using wave_spawns::transformArg;

/// A new helicopter flies the spline path on `pathObject`.
void flyPath(eng::GameObject& heli, const eng::Transform* pathObject) {
  // A missing path object is passed on as a null holder, so the shared step gives the warning and
  // the helicopter still exists.
  wave_spawns::flyPath(heli, pathObject ? &pathObject->gameObject() : nullptr);
}

}  // namespace

// The strings are the names other objects call by, so they must stay as they are even if a C++
// method is renamed. "abc" and "truck" unpack a transform from the argument, "characterSpawn" an
// int.
WavesSystem::WavesSystem() {
  method("EnemyWaves", [this] { EnemyWaves(); });
  method("RemovedEnemy", [this] { RemovedEnemy(); });
  method("characterSpawn", [this](const eng::Arg& a) { characterSpawn(eng::argInt(a)); });
  method("heliSpawn", [this] { heliSpawn(); });
  method("heliFireSpawn", [this] { heliFireSpawn(); });
  method("vehiclespawnjeep", [this] { vehiclespawnjeep(); });
  method("tankSpawn", [this] { tankSpawn(); });
  method("truckSpawn", [this] { truckSpawn(); });
  method("abc", [this](const eng::Arg& a) { abc(transformArg(a)); });
  method("EnemyFromHeli", [this] { EnemyFromHeli(); });
  method("GenerateRandomSoldier", [this] { GenerateRandomSoldier(); });
  method("truck", [this](const eng::Arg& a) { truck(transformArg(a)); });
  method("EnemyFromJeep", [this] { EnemyFromJeep(); });
  method("GenerateSoldier", [this] { GenerateSoldier(); });
  method("parashootDropAirCraft", [this] { parashootDropAirCraft(); });
  routine("Wave1", [this] { return Wave1(); });
  routine("Wave2", [this] { return Wave2(); });
  routine("Wave3", [this] { return Wave3(); });
  routine("Wave4", [this] { return Wave4(); });
}

void WavesSystem::awake() {
  instance = this;
  if (eng::AudioListener* ears = sound.get()) ears->setEnabled(true);
}

void WavesSystem::start() { EnemyWaves(); }

void WavesSystem::update() {
  if (eng::Text* t = round.get()) t->text = std::to_string(WaveNumber) + "/3";
}

// --- waves and kills -----------------------------------------------------------------

void WavesSystem::EnemyWaves() {
  // The number goes up before anything else, so it already names the wave being started: the first
  // call turns 0 into 1, the fourth reaches the finish, and later calls start nothing. DeathCount
  // is not reset here; RemovedEnemy does that before it calls.
  ++WaveNumber;
  if (WaveNumber <= wave_schedule::kWaves) {
    if (eng::Text* t = enemiesLeft.get()) t->text = "0/" + std::to_string(LevelTwoWaves[static_cast<size_t>(WaveNumber)]);
    startRoutine(runWave(WaveNumber), "Wave" + std::to_string(WaveNumber));
  } else if (WaveNumber == wave_schedule::kWaves + 1) {
    startRoutine(Wave4(), "Wave4");
  }
}

void WavesSystem::RemovedEnemy() {
  ++DeathCount;
  // Past the last wave there is no target: the kill counts, nothing starts.
  if (WaveNumber < 1 || WaveNumber > wave_schedule::kWaves) return;
  // The range check above keeps this index inside LevelTwoWaves, which needs an entry for each
  // wave number up to kWaves.
  const int target = LevelTwoWaves[static_cast<size_t>(WaveNumber)];
  if (eng::Text* t = enemiesLeft.get()) t->text = std::to_string(DeathCount) + "/" + std::to_string(target);
  if (DeathCount == target) {
    // Cleared before the next wave starts, so that its kills count from 0. With a target of 8, the
    // eighth kill gets here and the ninth is kill 1 of the next wave.
    DeathCount = 0;
    EnemyWaves();
  }
}

// These three spawn a wave without touching WaveNumber, so starting one by name does not change
// which target RemovedEnemy compares with.
eng::Routine WavesSystem::Wave1() { return runWave(1); }
eng::Routine WavesSystem::Wave2() { return runWave(2); }
eng::Routine WavesSystem::Wave3() { return runWave(3); }

eng::Routine WavesSystem::runWave(int number) {
  // The pointer is kept across the waits below, so the schedule entry must outlive the running
  // wave. The boss index is read once, here; a later change does not affect a wave under way.
  const wave_schedule::Wave* wave = wave_schedule::wave(LevelSelection::levelNumb, number);
  if (!wave) {
    eng::Log::error("boss index " + std::to_string(LevelSelection::levelNumb) + " has no wave " + std::to_string(number));
    co_return;
  }
  // The first step: the banner and the target, in each wave's own order.
  if (number == 1) show(Waves1);
  if (number == 2) show(Waves2);
  // Stored before the first unit spawns, so a kill from this wave finds its target in place.
  LevelTwoWaves[static_cast<size_t>(number)] = wave->target;
  if (number == 2) show(Waves2);
  if (number == 3) show(Waves3);
  for (size_t step = 0; step < wave->steps.size(); ++step) {
    // Step 0 spawns at once and each later step waits first: with 5 s steps, three steps spawn at
    // 0, 5 and 10 s. No wait follows the last one, and the routine ends without looking at kills.
    if (step > 0) co_await eng::waitSeconds(wave_schedule::kStepSeconds);
    for (Unit unit : wave->steps[step]) spawnUnit(unit);
  }
}

eng::Routine WavesSystem::Wave4() {
  // Gives control back before the win is reported, so complete() does not run inside the
  // RemovedEnemy call that started the finish.
  co_await eng::waitRealSeconds(0.0f);
  if (BossModeOrganizer* organizer = BossModeOrganizer::instance.get()) organizer->complete();
}

void WavesSystem::spawnUnit(Unit unit) {
  // Without an organiser the surprise helicopter and the drop aircraft are left out silently; the
  // other units do not depend on it. Troop trucks have no case here: truckSpawn is reached by its
  // method name.
  BossModeOrganizer* organizer = BossModeOrganizer::instance.get();
  switch (unit) {
    case Unit::Squad: characterSpawn(kSquad); break;
    case Unit::SurpriseHeli:
      if (organizer) organizer->generateSurpriseHeli();
      break;
    case Unit::DropAircraft:
      if (organizer) organizer->generateParashootDropAircraft(first(AirCraftParashootDropSpawnPoints));
      break;
    case Unit::DropHelicopter: heliSpawn(); break;
    case Unit::Jeep: vehiclespawnjeep(); break;
    case Unit::Tank: tankSpawn(); break;
    case Unit::FireHelicopter: heliFireSpawn(); break;
  }
}

// --- spawners ---------------------------------------------------------------------------

eng::GameObject* WavesSystem::spawnKind(int kind, eng::Vec3 position, eng::Quat rotation) {
  // A missing table and a kind without a template both end as an empty name and share the error
  // below.
  const std::string name = scriptableObj ? scriptableObj->templateOf(kind) : std::string();
  if (name.empty()) {
    eng::Log::error("the boss enemy table has no template of kind " + std::to_string(kind));
    return nullptr;
  }
  eng::GameObject* o = world().instantiate(name, position, rotation);
  // The copy is switched on before the caller sees it, so vehicles and soldiers get their route
  // and marker while already active. The helicopter spawners avoid this method and activate last.
  if (o) o->setActive(true);
  return o;
}

void WavesSystem::characterSpawn(int n) {
  const eng::Transform* at = characterSpawnpoint.get();
  if (!at) {
    eng::Log::error("the wave director has no squad spawn point");
    return;
  }
  for (int i = 0; i < n; ++i) {
    // The index counts from 0, so a squad of 5 is foot, foot, rocket, foot, foot; a call with n of
    // 2 or less brings no rocket soldier. The whole squad shares one pose.
    const int kind = i == kRocketInSquad ? ScriptableObj::RocketSoldier : ScriptableObj::FootSoldier;
    if (eng::GameObject* o = spawnKind(kind, at->position(), at->rotation()))
      if (AiControllor* soldier = o->getComponent<AiControllor>()) soldier->crosshair = Redcrosshair;
  }
}

void WavesSystem::heliSpawn() {
  const std::string name = scriptableObj ? scriptableObj->templateOf(ScriptableObj::DropHelicopter) : std::string();
  // No pose is given, because the path set below is what places the helicopter. Path, aim point
  // and marker are set before setActive, so the helicopter has them when it becomes active.
  eng::GameObject* o = name.empty() ? nullptr : world().instantiate(name);
  if (!o) {
    eng::Log::error("the boss enemy table has no drop helicopter");
    return;
  }
  flyPath(*o, first(parashootHeliPaths));
  if (Helli_Parashot_Enemy* heli = o->getComponent<Helli_Parashot_Enemy>()) {
    heli->setEnabled(true);
    heli->player = player;
    heli->crosshair = Redcrosshair;
  }
  o->setActive(true);
}

void WavesSystem::heliFireSpawn() {
  const std::string name = scriptableObj ? scriptableObj->templateOf(ScriptableObj::FireHelicopter) : std::string();
  eng::GameObject* o = name.empty() ? nullptr : world().instantiate(name);
  if (!o) {
    eng::Log::error("the boss enemy table has no fire helicopter");
    return;
  }
  flyPath(*o, first(fireHeliPaths));
  // Unlike the drop helicopter, this one is given the marker only, not the aim point.
  if (Helli_Fire* heli = o->getComponent<Helli_Fire>()) heli->crosshair = Redcrosshair;
  o->setActive(true);
}

namespace {

/// The circuit a route object carries (on it or below it), or null.
Circuit* circuitOf(const std::vector<eng::Handle<eng::Transform>>& paths) {
  const eng::Transform* route = first(paths);
  if (!route) return nullptr;
  // A circuit on the route object itself wins over one further down.
  if (Circuit* c = route->gameObject().getComponent<Circuit>()) return c;
  return route->gameObject().getComponentInChildren<Circuit>(true);
}

/// A new vehicle drives the route of its kind; without one it keeps the
/// route of its template, and the scene is told.
void driveRoute(eng::GameObject& vehicle, const std::vector<eng::Handle<eng::Transform>>& paths, const char* kind) {
  // A vehicle without this driver is left as it is, with no warning.
  AIController2* driver = vehicle.getComponent<AIController2>();
  if (!driver) return;
  if (Circuit* route = circuitOf(paths))
    driver->circuit = route;
  else
    eng::Log::warning(std::string("the wave director has no ") + kind + " route");
}

}  // namespace

void WavesSystem::vehiclespawnjeep() {
  const eng::Transform* at = first(jeepSpawnPoints);
  if (!at) {
    eng::Log::error("the wave director has no jeep spawn point");
    return;
  }
  eng::GameObject* o = spawnKind(ScriptableObj::ArmedJeep, at->position(), at->rotation());
  if (!o) return;
  driveRoute(*o, jeepPaths, "jeep");
  // An unset marker leaves the one from the template in place; the tank and the truck follow the
  // same rule.
  if (JeepShot* jeep = o->getComponent<JeepShot>(); jeep && Redcrosshair) jeep->crosshair = Redcrosshair;
}

void WavesSystem::tankSpawn() {
  const eng::Transform* at = first(tankSpawnPoints);
  if (!at) {
    eng::Log::error("the wave director has no tank spawn point");
    return;
  }
  eng::GameObject* o = spawnKind(ScriptableObj::Tank, at->position(), at->rotation());
  if (!o) return;
  driveRoute(*o, tankPaths, "tank");
  if (Level_4Tank* tank = o->getComponent<Level_4Tank>(); tank && Redcrosshair) tank->crosshair = Redcrosshair;
}

void WavesSystem::truckSpawn() {
  const eng::Transform* at = first(truckSpawnPoints);
  if (!at) {
    eng::Log::error("the wave director has no truck spawn point");
    return;
  }
  eng::GameObject* o = spawnKind(ScriptableObj::TroopTruck, at->position(), at->rotation());
  if (!o) return;
  driveRoute(*o, truckPaths, "truck");
  if (JeepShot1* truck = o->getComponent<JeepShot1>(); truck && Redcrosshair) truck->crosshair = Redcrosshair;
  // The truck has two separate components to fill: JeepShot1 takes the marker, Jeep takes the box.
  // Either may be absent without stopping the other.
  if (Jeep* driver = o->getComponent<Jeep>(); driver && box) driver->Box = box;
}

// --- the drop and the unload ------------------------------------------------------------

void WavesSystem::abc(eng::Transform* helispawn) {
  // The point must be stored before the sequence starts, since the sequence takes no argument.
  // Calling "EnemyFromHeli" by name therefore reuses the last point given.
  HeliCharacterSpawn = helispawn;
  EnemyFromHeli();
}

void WavesSystem::EnemyFromHeli() { startRoutine(dropSequence(), "EnemyFromHeli"); }

eng::Routine WavesSystem::dropSequence() {
  co_await eng::waitRealSeconds(0.0f);
  for (int i = 0; i < kDropSoldiers; ++i) {
    if (i > 0) co_await eng::waitRealSeconds(kDropInterval);
    GenerateRandomSoldier();
  }
}

void WavesSystem::GenerateRandomSoldier() {
  // Read at each spawn: a later drop moves the rest of this one to its point.
  const eng::Transform* at = HeliCharacterSpawn.get();
  // If the point is gone, this soldier is skipped but the sequence keeps counting, so a drop can
  // bring fewer than 5.
  if (!at) return;
  spawnKind(ScriptableObj::Paratrooper, at->position(), at->rotation());
}

void WavesSystem::truck(eng::Transform* JeepSpawn) {
  // Works as abc does, with its own member, so a drop and an unload can overlap without moving
  // each other's point.
  JeepCharacterSpawn = JeepSpawn;
  EnemyFromJeep();
}

void WavesSystem::EnemyFromJeep() { startRoutine(unloadSequence(), "EnemyFromJeep"); }

eng::Routine WavesSystem::unloadSequence() {
  co_await eng::waitRealSeconds(kUnloadInterval);
  for (int i = 0; i < kUnloadSoldiers; ++i) {
    if (i > 0) co_await eng::waitRealSeconds(kUnloadInterval);
    GenerateSoldier();
  }
}

void WavesSystem::GenerateSoldier() {
  const eng::Transform* at = JeepCharacterSpawn.get();
  if (!at) return;
  const eng::Vec3 p = at->position();
  // Only z varies, by a random offset from the range call, so soldiers of one unload need not
  // stand on the same spot; height and facing are the point's.
  spawnKind(ScriptableObj::FootSoldier, {p.x, p.y, p.z + static_cast<float>(eng::Random::range(-1, 1))}, at->rotation());
}
