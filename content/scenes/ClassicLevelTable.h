#pragma once
// The records of the classic levels (content/data/classic_levels.json): one
// per level 1 to 60, in order. A boss level (every fifth) keeps an empty
// slot: it plays in its own scene. A classic level names its reward, its
// enemy total, whether its start point is drawn among the map's
// "playerStarts" (else its startIndex), the map's spawn-point set of its
// soldiers and its intro rig.

#include <optional>
#include <string>
#include <vector>

namespace content {

struct ClassicLevelRecord {
  int level = 0;
  bool boss = false;
  int reward = 0;
  int enemies = 0;
  bool randomStart = false;
  int startIndex = 0;
  std::string spawns;
  int intro = 0;
};

struct ClassicLevelTableLoad;

struct ClassicLevelTable {
  static constexpr int kLevels = 60;
  /// Intro rigs of the classic scene, by the record's "intro".
  static constexpr int kIntroRigs = 4;
  std::vector<ClassicLevelRecord> levels;

  static ClassicLevelTableLoad load(const std::string& path);
  static ClassicLevelTableLoad parse(const std::string& text, const std::string& file);
  /// The enemy totals by level (0 for boss slots).
  std::vector<int> enemyTotals() const;
};

struct ClassicLevelTableLoad {
  std::optional<ClassicLevelTable> table;
  std::string error;  ///< names the file, the record and the field
};

/// The classic table of content/data, loaded and checked once; a bad table
/// stops the program naming the file, the record and the field.
const ClassicLevelTable& classicLevelTable();

}  // namespace content
