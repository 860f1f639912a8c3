/*
 * Reads the sniper level JSON into typed records and checks each field on the way, so the scene
 * builder can use the values without testing them again. Control runs from load or parse through
 * readLevel for each list position, then readObjective for each objective, down to points and
 * point for coordinates. A failed check goes out through Record::fail or a DataError that carries
 * the file, the place and the field. The code after a fail call relies on that call not returning.
 */
#include "content/scenes/SniperLevelTable.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/DataRecord.h"

namespace content {
namespace {

using eng::data::DataError;
using eng::data::Json;
using eng::data::Record;

// Bound on the size of each coordinate, in metres. The limit itself passes: 1000 is accepted and
// 1000.5 is refused.
constexpr float kReach = 1000.0f;

// The array and length test comes first because the loop indexes exactly three entries. The error
// shows the whole value, not just the bad coordinate, so the author can find it in the file.
eng::Vec3 point(const Record& r, const Json& v, const std::string& field) {
  if (!v.is_array() || v.size() != 3) r.fail(field, fmt::format("must be [x, y, z], got {}", eng::data::shown(v)));
  eng::Vec3 p{0};
  for (int i = 0; i < 3; ++i) {
    const Json& c = v[static_cast<size_t>(i)];
    // The type test stands before the conversion, so get<float> is reached only for a number.
    if (!c.is_number() || std::abs(c.get<float>()) > kReach)
      r.fail(field, fmt::format("coordinates must be numbers within {} m, got {}", kReach, eng::data::shown(v)));
    p[i] = c.get<float>();
  }
  return p;
}

std::vector<eng::Vec3> points(const Record& r, std::string_view key) {
  const Json& list = r.require(key);
  if (!list.is_array()) r.fail(key, fmt::format("must be a list of [x, y, z], got {}", eng::data::shown(list)));
  std::vector<eng::Vec3> out;
  // Each entry gets its own field name, so the third soldier is reported as "soldiers[2]". An
  // empty list passes here and gives an empty vector; readObjective decides whether that is
  // allowed.
  for (size_t i = 0; i < list.size(); ++i) out.push_back(point(r, list[i], fmt::format("{}[{}]", key, i)));
  return out;
}

SniperObjectiveRecord readObjective(const std::string& file, const std::string& where, const Json& j) {
  // There is no Record to report through until the value is known to be an object, so this one
  // check builds its message by hand.
  if (!j.is_object()) throw DataError(fmt::format("{}: {}: must be an object, got {}", file, where, eng::data::shown(j)));
  Record r(file, where, j);
  r.allow({"post", "yaw", "briefing", "briefingTime", "soldiers", "targets", "voices", "gunfire", "killCamera",
           "killCameraHelicopter", "enemyDelay", "radar", "statusUpdateAt"});
  SniperObjectiveRecord o;
  o.post = point(r, r.require("post"), "post");
  o.yaw = r.number("yaw", -360.0f, 360.0f);
  o.briefing = r.text("briefing");
  o.briefingTime = r.number("briefingTime", 0.0f, 60.0f);
  o.soldiers = points(r, "soldiers");
  o.targets = points(r, "targets");
  o.voices = r.flag("voices");
  o.gunfire = r.flag("gunfire");
  o.killCamera = r.flag("killCamera");
  o.killCameraHelicopter = r.flagOr("killCameraHelicopter", false);
  o.enemyDelay = r.number("enemyDelay", 0.0f, 60.0f);
  // radar and statusUpdateAt come as a pair: the first requires the second, and the second alone
  // is refused below.
  if (r.find("radar")) {
    o.radar = point(r, r.require("radar"), "radar");
    o.statusUpdateAt = r.integer("statusUpdateAt", 1, 50);
    // The radar itself is left out of the count. Two soldiers and one target need statusUpdateAt
    // 3, and the radar then becomes the fourth kill of the objective.
    if (o.statusUpdateAt != static_cast<int>(o.soldiers.size() + o.targets.size()))
      r.fail("statusUpdateAt", "must be the objective's soldiers and targets: the radar is the goal after the update");
  } else if (r.find("statusUpdateAt")) {
    r.fail("statusUpdateAt", "needs a \"radar\"");
  }
  // A radar does not satisfy this check, since it only appears after other kills.
  if (o.soldiers.empty() && o.targets.empty()) r.fail("soldiers", "an objective needs a soldier or a target");
  return o;
}

SniperLevelRecord readLevel(const std::string& file, int position, const Json& j) {
  const std::string where = fmt::format("level {}", position + 1);
  if (!j.is_object()) throw DataError(fmt::format("{}: {}: must be an object, got {}", file, where, eng::data::shown(j)));
  Record r(file, where, j);
  r.allow({"level", "reward", "opening", "objectives", "challenges"});
  SniperLevelRecord level;
  level.level = r.integer("level", 1, SniperLevelTable::kLevels);
  // The position counts from 0 and levels from 1, so the entry at position 4 must say level 5.
  // Code that indexes the table by level number minus one depends on this.
  if (level.level != position + 1) r.fail("level", fmt::format("must be {} (the levels stand in order)", position + 1));
  level.reward = r.integer("reward", 0, 1000000);
  level.opening = r.text("opening");
  const Json& objectives = r.require("objectives");
  // Refusing an empty list here also keeps the back() call below valid.
  if (!objectives.is_array() || objectives.empty())
    r.fail("objectives", fmt::format("must be a list of objectives, got {}", eng::data::shown(objectives)));
  for (size_t i = 0; i < objectives.size(); ++i)
    level.objectives.push_back(readObjective(file, fmt::format("{}: objective {}", where, i + 1), objectives[i]));
  const SniperObjectiveRecord& last = level.objectives.back();
  // A level that ends at its last soldier must end its last objective on a
  // soldier's kill camera: a soldier of the last count dies no other way.
  if (!SniperLevelTable::endsOnLastObjective(level.level) && (last.soldiers.empty() || !last.killCamera || last.radar))
    r.fail("objectives", "the last objective must end on a soldier with the kill camera");
  // For the levels that end on their last objective the check above is skipped, so this line is
  // what refuses a radar there.
  if (last.radar) r.fail("objectives", "the last objective cannot be a radar objective");
  const Json& challenges = r.require("challenges");
  if (!challenges.is_array()) r.fail("challenges", fmt::format("must be a list, got {}", eng::data::shown(challenges)));
  for (size_t i = 0; i < challenges.size(); ++i) {
    const Json& c = challenges[i];
    if (!c.is_object()) r.fail("challenges", fmt::format("entry {} must be an object", i + 1));
    Record cr(file, fmt::format("{}: challenge {}", where, i + 1), c);
    cr.allow({"type", "kills", "time"});
    SniperChallengeRecord ch;
    // The scene builder casts this number straight to ChallengeType, so the range here is the only
    // check on it.
    ch.type = cr.integer("type", 0, 7);
    ch.kills = cr.integerOr("kills", 0, 0, 50);
    ch.time = cr.numberOr("time", 0.0f, 0.0f, 600.0f);
    level.challenges.push_back(ch);
  }
  return level;
}

}  // namespace

// Counts soldiers only. Targets and radars add nothing, because this total feeds the level's
// soldier count and not an objective's kill count.
int SniperLevelRecord::soldiers() const {
  int n = 0;
  for (const SniperObjectiveRecord& o : objectives) n += static_cast<int>(o.soldiers.size());
  return n;
}

SniperLevelTableLoad SniperLevelTable::parse(const std::string& text, const std::string& file) {
  return eng::data::parseTable<SniperLevelTableLoad>(text, file, [&](const Json& doc, SniperLevelTableLoad& out) {
    const Json& levels = eng::data::levelList(doc, file, static_cast<size_t>(kLevels));
    SniperLevelTable table;
    // Reads every level into a local table first. The result is assigned after the loop, so one
    // bad level leaves out.table empty instead of half filled.
    for (int i = 0; i < kLevels; ++i) table.levels.push_back(readLevel(file, i, levels[static_cast<size_t>(i)]));
    out.table = std::move(table);
  });
}

SniperLevelTableLoad SniperLevelTable::load(const std::string& path) {
  return eng::data::loadTable<SniperLevelTableLoad>(path, &SniperLevelTable::parse);
}

const SniperLevelTable& sniperLevelTable() {
  // The first call reads the file. Later calls return the same object, so references to it stay
  // valid while the program runs.
  static const SniperLevelTable table = eng::data::takeTable(SniperLevelTable::load(std::string(QM_CONTENT_DIR) + "/data/sniper_levels.json"));
  return table;
}

}  // namespace content
