/*
 * Turns the classic levels' JSON into a checked table in which level n sits at index n - 1.
 * Loading hands the file's text to parse, which reads the entries in order through readLevel. The
 * shared table is built on first use and kept for the rest of the run.
 */
#include "content/scenes/ClassicLevelTable.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/DataRecord.h"

namespace content {
namespace {

using eng::data::DataError;
using eng::data::Json;
using eng::data::Record;

// position counts from 0 and messages from 1, so a fault at position 4 is reported as "level 5".
ClassicLevelRecord readLevel(const std::string& file, int position, const Json& j) {
  if (!j.is_object()) throw DataError(fmt::format("{}: level {}: must be an object, got {}", file, position + 1, eng::data::shown(j)));
  Record r(file, fmt::format("level {}", position + 1), j);
  ClassicLevelRecord level;
  level.level = r.integer("level", 1, ClassicLevelTable::kLevels);
  if (level.level != position + 1) r.fail("level", fmt::format("must be {} (the levels stand in order)", position + 1));
  level.boss = level.level % 5 == 0;
  if (level.boss) {
    // A boss record may hold only these two keys; its other fields keep their defaults, such as 0
    // enemies.
    r.allow({"level", "boss"});
    if (!r.flag("boss")) r.fail("boss", "must be true: every fifth level is a boss level");
    return level;
  }
  r.allow({"level", "reward", "enemies", "randomStart", "startIndex", "spawns", "intro"});
  level.reward = r.integer("reward", 0, 1000000);
  level.enemies = r.integer("enemies", 1, 200);
  level.randomStart = r.flag("randomStart");
  // Checked against the map's start points when the scene is built.
  level.startIndex = r.integer("startIndex", 0, 99);
  level.spawns = r.text("spawns");
  // With four rigs the range is 0 to 3, so the scene can use the value directly as an index.
  level.intro = r.integer("intro", 0, ClassicLevelTable::kIntroRigs - 1);
  return level;
}

}  // namespace

ClassicLevelTableLoad ClassicLevelTable::parse(const std::string& text, const std::string& file) {
  return eng::data::parseTable<ClassicLevelTableLoad>(text, file, [&](const Json& doc, ClassicLevelTableLoad& out) {
    const Json& levels = eng::data::levelList(doc, file, static_cast<size_t>(kLevels));
    ClassicLevelTable table;
    for (int i = 0; i < kLevels; ++i) table.levels.push_back(readLevel(file, i, levels[static_cast<size_t>(i)]));
    out.table = std::move(table);
  });
}

ClassicLevelTableLoad ClassicLevelTable::load(const std::string& path) {
  return eng::data::loadTable<ClassicLevelTableLoad>(path, &ClassicLevelTable::parse);
}

// Boss slots stay in the list as 0, so the total of level 7 is at index 6.
std::vector<int> ClassicLevelTable::enemyTotals() const {
  std::vector<int> totals;
  for (const ClassicLevelRecord& l : levels) totals.push_back(l.enemies);
  return totals;
}

const ClassicLevelTable& classicLevelTable() {
  // A function-local static: the first call loads the file, and later calls return the same
  // object.
  static const ClassicLevelTable table = eng::data::takeTable(ClassicLevelTable::load(std::string(QM_CONTENT_DIR) + "/data/classic_levels.json"));
  return table;
}

}  // namespace content
