/*
 * Scripts waves built mostly from helicopters, with CountedWaveScript doing the common spawning
 * and unloading. Wave 2 is the exception: it builds the truck helicopter by hand, because the path
 * belongs to the helicopter while the route and the marker belong to parts below it. The named
 * methods serve units that arrive at a point and unload there, each storing that point in a
 * member.
 */
#include "game/boss/waves/WavesSystem3.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SplineMover.h"
#include "engine/render/SplinePath.h"
#include "game/boss/enemies/VehicleTargets.h"
#include "game/boss/vehicles/AIController2.h"
#include "game/boss/vehicles/Circuit.h"
#include "game/boss/waves/WaveSpawns.h"

namespace {
constexpr int kHeliWithSoldiersPath = 6;
constexpr int kDropHeliPath = 7;
constexpr int kTruckHeliPath = 8;
constexpr int kTruckHeliRoute = 9;
// Game time between the start of wave 2 and the truck helicopter.
constexpr float kTruckHeliAfter = 15.0f;
constexpr int kShipSoldiers = 4;
}  // namespace

WavesSystem3::WavesSystem3() {
  method("abc", [this](const eng::Arg& a) { abc(wave_spawns::transformArg(a)); });
  method("truck", [this](const eng::Arg& a) { truck(wave_spawns::transformArg(a)); });
  method("parashot", [this](const eng::Arg& a) { parashot(wave_spawns::transformArg(a)); });
  method("EnemyFromShip", [this](const eng::Arg& a) { EnemyFromShip(wave_spawns::transformArg(a)); });
  method("vehiclespawnjeep0", [this] { vehiclespawnjeep0(); });
  method("vehiclespawnjeep1", [this] { vehiclespawnjeep1(); });
  method("vehiclespawnBossship", [this] { vehiclespawnBossship(); });
  method("vehiclespawnMiniTank", [this] { vehiclespawnMiniTank(); });
}

void WavesSystem3::awake() {
  instance = this;
  // Both names start equal but are separate strings: abc reads one and truck the other, so either
  // can be changed alone afterwards. ShipCharacterPrefab is not filled here.
  JeepCharacter = HeliCharacterPrefab = templateOf(ScriptableObj::FootSoldier);
}

void WavesSystem3::abc(eng::Transform* helispawn) {
  // Six units 0.9 s apart span 4.5 s. The unit name is the one stored in awake, so awake must have
  // run first.
  startUnload(helispawn,
              {.point = &HeliCharacterSpawn, .templateName = HeliCharacterPrefab, .units = 6, .interval = 0.9f,
               .setUp = UnitSetUp::PlayerOnChildSwitchedOn},
              "abc");
}

void WavesSystem3::truck(eng::Transform* JeepSpawn) {
  startUnload(JeepSpawn, {.point = &JeepCharacterSpawn, .templateName = JeepCharacter, .units = 6, .interval = 0.5f},
              "truck");
}

void WavesSystem3::parashot(eng::Transform* helispawn) {
  // Has its own point member, so a parashot drop and an abc drop can run together without sharing
  // a point. The template is looked up at each call rather than stored.
  startUnload(helispawn,
              {.point = &HeliCharacterSpawnParashot, .templateName = templateOf(ScriptableObj::Paratrooper),
               .units = 4, .interval = 0.9f, .setUp = UnitSetUp::PlayerSwitchedOnFirst},
              "parashot");
}

void WavesSystem3::EnemyFromShip(eng::Transform* shipspawn) {
  // Stored before the null check, so a call with no point also clears the previous one and lands
  // nobody. The four copies are made in one call, with no wait between them.
  ShipCharacterSpawn = shipspawn;
  if (!shipspawn) return;
  for (int i = 0; i < kShipSoldiers; ++i) copyAt(ShipCharacterPrefab, ShipCharacterSpawn);
}

// The last argument is the route. Both jeeps drive route 1 from different points, while the mini
// tank and the ship have a point and a route of their own.
void WavesSystem3::vehiclespawnjeep0() { vehicleAt(ScriptableObj::ArmedJeep, Jeepspawnpoint, 1); }
void WavesSystem3::vehiclespawnjeep1() { vehicleAt(ScriptableObj::ArmedJeep, Jeepspawnpoint2, 1); }
void WavesSystem3::vehiclespawnBossship() { vehicleAt(ScriptableObj::BossShip, Jeepspawnpoint3, 5); }
void WavesSystem3::vehiclespawnMiniTank() { vehicleAt(ScriptableObj::MiniTank, Jeepspawnpoint1, 3); }

eng::Routine WavesSystem3::Wave1() {
  // Gives control back once before the two helicopters are made.
  co_await eng::waitSeconds(0.0f);
  helicopterOnPath(ScriptableObj::HelicopterWithSoldiers, kHeliWithSoldiersPath);
  helicopterOnPath(ScriptableObj::DropHelicopter, kDropHeliPath);
}

eng::Routine WavesSystem3::Wave2() {
  show(Waves2);
  helicopterOnPath(ScriptableObj::HelicopterWithSoldiers, kHeliWithSoldiersPath);
  // The helicopter is created only after this wait, so no pointer to a scene object is held while
  // the routine is suspended.
  co_await eng::waitSeconds(kTruckHeliAfter);
  // The big helicopter comes in at its template's own pose; the truck it
  // carries drives on from where it is set down.
  const std::string name = templateOf(ScriptableObj::TruckHelicopter);
  // An empty name and a failed copy are treated alike: a warning, and the wave ends with only its
  // first helicopter.
  eng::GameObject* heli = name.empty() ? nullptr : world().instantiate(name);
  if (!heli) {
    eng::Log::warning("WavesSystem3: the enemy table has no template of kind 17; skipped");
    co_return;
  }
  heli->setActive(true);
  // Path and route are looked up separately, so a missing path holder does not keep the truck from
  // getting its route, nor the other way round.
  if (const eng::GameObject* h = holder(kTruckHeliPath, "path")) wave_spawns::flyPath(*heli, h);
  if (const eng::GameObject* h = holder(kTruckHeliRoute, "route"))
    if (AIController2* driver = heli->getComponentInChildren<AIController2>(true))
      driver->circuit = h->getComponent<Circuit>();
  // Searched for below the helicopter, since the gun sits on the truck it carries.
  if (JeepShot1* truck = heli->getComponentInChildren<JeepShot1>(true)) truck->crosshair = Redcrosshair;
}

eng::Routine WavesSystem3::Wave3() {
  show(Waves3);
  // PathOnly is passed here, whereas waves 1 and 2 leave the set-up at its default for the same
  // kind and path.
  helicopterOnPath(ScriptableObj::HelicopterWithSoldiers, kHeliWithSoldiersPath, HeliSetUp::PathOnly);
  co_return;
}

eng::Routine WavesSystem3::Wave4() { return completeNextFrame(true); }
