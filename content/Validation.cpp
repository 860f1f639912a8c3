/*
 * Runs the files under the content folder through their loaders and keeps only the error text. One
 * function walks the data folder and then the maps folder, choosing the check for a table by its
 * bare file name, and collects the messages. Another turns a non-empty list into a single
 * exception, so one start reports all the bad files found rather than just the first.
 */
#include "content/Validation.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/scenes/BossFlights.h"
#include "content/scenes/ClassicLevelTable.h"
#include "content/templates/BossGunTemplate.h"
#include "content/templates/BossTemplates.h"
#include "content/scenes/SniperLevelTable.h"
#include "content/templates/RangeProps.h"
#include "content/templates/SoldierTemplate.h"
#include "content/templates/TdmTemplate.h"
#include "engine/nav/Map.h"
#include "game/menus/shop/GunShopTable.h"
#include "game/player/weapons/GunTable.h"
#include "game/services/RewardTables.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// The loader of each data table, by file name. Each returns the error of a
// bad file, empty for a sound one.
using Check = std::function<std::string(const std::string& path)>;

const std::map<std::string, Check, std::less<>>& tableChecks() {
  static const std::map<std::string, Check, std::less<>> checks{
      {"boss_weapons.json", checkBossWeapons},
      {"guns.json",
       [](const std::string& path) {
         // One file feeds two loaders. The shop loader runs only when the gun loader finds no
         // error, so a file that is bad for both shows the gun message first and the shop message
         // after that is cured.
         std::string error = GunTable::load(path).error;
         return error.empty() ? GunShopTable::load(path).error : error;
       }},
      {"boss_enemies.json", [](const std::string& path) { return loadBossTuning(path).error; }},
      {"boss_flights.json", [](const std::string& path) { return loadBossFlights(path).error; }},
      {"range_props.json", [](const std::string& path) { return RangeProps::load(path).error; }},
      {"classic_levels.json", [](const std::string& path) { return ClassicLevelTable::load(path).error; }},
      {"soldier.json", soldierTuningError},
      {"rewards.json", [](const std::string& path) { return loadRewardTables(path).error; }},
      {"sniper_levels.json", [](const std::string& path) { return SniperLevelTable::load(path).error; }},
      {"tdm_match.json", [](const std::string& path) { return TdmMatchLoad::load(path).error; }},
  };
  return checks;
}

// A table no loader claims must at least be JSON.
std::string parses(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return path + ": cannot be read";
  // accept returns false on bad syntax instead of throwing, so one broken file does not end the
  // walk.
  return nlohmann::json::accept(in) ? std::string() : path + ": not valid JSON";
}

std::vector<fs::path> jsonFiles(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  // With the error_code overload, a folder that cannot be opened gives an empty list, not an
  // exception.
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") out.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the messages in the same order from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

fs::path contentDir() { return QM_CONTENT_DIR; }

std::vector<std::string> validate(const fs::path& dir) {
  std::vector<std::string> errors;
  const auto note = [&errors](std::string error) {
    if (!error.empty()) errors.push_back(std::move(error));
  };
  for (const fs::path& table : jsonFiles(dir / "data")) {
    const auto check = tableChecks().find(table.filename().string());
    // The key is the full file name: "guns.json" gets its field checks, while a name not in the
    // map gets only the syntax check.
    note(check != tableChecks().end() ? check->second(table.string()) : parses(table.string()));
  }
  for (const fs::path& map : jsonFiles(dir / "maps")) note(eng::Map::load(map.string()).error);
  return errors;
}

void validateAll() {
  const std::vector<std::string> errors = validate(contentDir());
  if (errors.empty()) return;
  std::string message;
  // The break goes before each message but the first, so "a" and "b" join as "a\nb" with none
  // trailing.
  for (const std::string& e : errors) message += (message.empty() ? "" : "\n") + e;
  throw std::runtime_error(message);
}

}  // namespace content
