/*
 * Reads the boss enemies' tuning from a JSON file, checks it section by section, and registers the
 * soldier, vehicle and air templates built from it. Callers also get a table that maps each wave
 * enemy kind to a template name. Parsing reports a bad file by exception, which the loader turns
 * into an error string and the defining step raises again as a runtime error. The tuning is needed
 * only while templates are being defined, so a world that already has them gets just the table.
 */
#include "content/templates/BossTemplates.h"
#include "content/templates/BossVehicleTemplates.h"

#include <fmt/format.h>

#include <stdexcept>

#include "content/templates/BossAirTemplates.h"

#include "engine/core/World.h"
#include "engine/data/DataRecord.h"
#include "game/boss/waves/ScriptableObj.h"

namespace content {
namespace {

using eng::World;
using eng::data::DataError;
using eng::data::Json;
using eng::data::Record;

// The returned record carries the section's key as its name, so a later error points at "rifle" or
// "rocket" rather than at the whole table.
Record sub(const Record& top, const char* key) {
  const Json& j = top.require(key);
  if (!j.is_object()) top.fail(key, "must be an object");
  return Record(top.file(), key, j);
}

// Assigns every field of BossTuning, so none of the struct's defaults survives a parse. A new
// setting needs its key in the section's allow list as well as a read here.
BossTuning parse(const std::string& file, const Json& doc) {
  if (!doc.is_object()) throw DataError(fmt::format("{}: the table must be an object", file));
  Record top(file, "table", doc);
  top.allow({"about", "soldier", "rifle", "rocket", "paratrooper", "aircraft", "vehicles"});
  top.text("about");
  BossTuning t;
  const Record soldier = sub(top, "soldier");
  soldier.allow({"health", "speed", "damping", "coverTime"});
  t.soldierHealth = soldier.integer("health", 1, 100000);
  t.soldierSpeed = soldier.number("speed", 0.1f, 20.0f);
  t.damping = soldier.number("damping", 0.0f, 100.0f);
  // The cover cycle fires down to 3 s and hides 3 s more: it must reach 3.
  t.coverTime = soldier.number("coverTime", 3.0f, 600.0f);
  const Record rifle = sub(top, "rifle");
  rifle.allow({"fireDelay", "bulletSpeed", "roundLifetime", "roundDamage"});
  t.rifleDelay = rifle.number("fireDelay", 1.0f, 60.0f);
  // Goes to both the gun and the round's own mover, which keeps the two speeds equal.
  t.bulletSpeed = rifle.number("bulletSpeed", 0.0f, 1000.0f, true);
  t.roundLifetime = rifle.integer("roundLifetime", 1, 60);
  t.roundDamage = rifle.integer("roundDamage", 0, 100000);
  const Record rocket = sub(top, "rocket");
  rocket.allow({"ammo", "reloadTime", "spread"});
  // Fills the launcher's current and maximum ammo alike, so a rocket soldier starts with a full
  // magazine.
  t.rocketAmmo = rocket.integer("ammo", 1, 1000);
  t.rocketReload = rocket.number("reloadTime", 0.0f, 600.0f);
  t.rocketSpread = rocket.number("spread", 0.0f, 100.0f);
  const Record para = sub(top, "paratrooper");
  para.allow({"drag"});
  // Matters for the paratrooper alone, since the other soldiers' bodies are kinematic.
  t.paratrooperDrag = para.number("drag", 0.0f, 50.0f);
  const Record aircraft = sub(top, "aircraft");
  aircraft.allow({"name", "speed"});
  t.aircraftName = aircraft.text("name");
  t.aircraftSpeed = aircraft.number("speed", 0.0f, 1000.0f, true);
  const Record v = sub(top, "vehicles");
  v.allow({"jeep", "tank", "dropHelicopter", "fireHelicopter", "surpriseHelicopter", "miniTank", "starJeep",
           "heliWithSoldiers"});
  // These are hit points: 12 here becomes the jeep target's starting health.
  t.jeep = v.integer("jeep", 1, 100000);
  t.tank = v.integer("tank", 1, 100000);
  t.dropHelicopter = v.integer("dropHelicopter", 1, 100000);
  t.fireHelicopter = v.integer("fireHelicopter", 1, 100000);
  t.surpriseHelicopter = v.integer("surpriseHelicopter", 1, 100000);
  t.miniTank = v.integer("miniTank", 1, 100000);
  t.starJeep = v.integer("starJeep", 1, 100000);
  t.heliWithSoldiers = v.integer("heliWithSoldiers", 1, 100000);
  return t;
}

}  // namespace

// Exactly one half of the result is filled: the tuning is set only once parsing has succeeded,
// otherwise it stays null and the error says why.
BossTuningLoad loadBossTuning(const std::string& path) {
  BossTuningLoad out;
  try {
    const std::optional<std::string> text = eng::data::readFile(path);
    if (!text) throw DataError(fmt::format("{}: cannot be read", path));
    out.tuning = std::make_unique<BossTuning>(parse(path, eng::data::parse(*text, path)));
  } catch (const DataError& e) {
    out.error = e.what();
  } catch (const Json::exception& e) {
    // The JSON library's own message doesn't know the file, so the path is put in front.
    out.error = fmt::format("{}: {}", path, e.what());
  }
  return out;
}

std::shared_ptr<const ScriptableObj> defineBossTemplates(World& world) {
  auto table = std::make_shared<ScriptableObj>();
  table->name = "Boss Enemies";
  table->description = "The enemy templates of the boss waves, by kind.";
  // Sizes the table for all kinds first, so the indexed writes below are in range and a kind
  // without a template keeps an empty name.
  table->aiVehicles.assign(ScriptableObj::kKinds, std::string());
  table->aiVehicles[ScriptableObj::TroopTruck] = kTroopTruck;
  table->aiVehicles[ScriptableObj::FootSoldier] = kBossSoldierTemplate;
  table->aiVehicles[ScriptableObj::RocketSoldier] = kBossRocketSoldierTemplate;
  table->aiVehicles[ScriptableObj::Paratrooper] = kBossParatrooperTemplate;
  table->aiVehicles[ScriptableObj::ArmedJeep] = kJeep;
  table->aiVehicles[ScriptableObj::Tank] = kTank;
  table->aiVehicles[ScriptableObj::DropHelicopter] = kDropHelicopter;
  table->aiVehicles[ScriptableObj::FireHelicopter] = kFireHelicopter;
  table->aiVehicles[ScriptableObj::MiniTank] = kMiniTank;
  table->aiVehicles[ScriptableObj::StarJeep] = kStarJeep;
  table->aiVehicles[ScriptableObj::HelicopterWithSoldiers] = kHeliWithSoldiers;
  table->aiVehicles[ScriptableObj::BossShip] = kBossShip;
  table->aiVehicles[ScriptableObj::TruckHelicopter] = kTruckHelicopter;
  // The foot soldier's template stands for the whole set.
  if (!world.hasTemplate(kBossSoldierTemplate)) {
    const BossTuningLoad load = loadBossTuning(std::string(QM_CONTENT_DIR) + "/data/boss_enemies.json");
    // Thrown before anything is defined, so a failed load leaves no partial set behind.
    if (!load.tuning) throw std::runtime_error(load.error);
    defineBossSoldierTemplates(world, *load.tuning);
    defineBossVehicleTemplates(world, *load.tuning);
    defineBossAirTemplates(world, *load.tuning);
  }
  return table;
}

}  // namespace content
