#pragma once
// The sniper levels of the scene "Story and Sniper mode"
// (content/data/sniper_levels.json): one record per level root 1 to 14, in
// order. A level names its coin reward, its opening briefing, its chain of
// objectives and its challenge list. An objective names the player's post
// (position and facing), its briefing text and length, its soldiers and its
// targets (security cameras or supply crates), whether the enemy voices and
// the distant gunfire play, whether its last soldier goes to the kill
// camera, the delay before its soldiers wake and, for a radar objective,
// the radar and the kill count of its status update.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content {

struct SniperObjectiveRecord {
  eng::Vec3 post{0};
  float yaw = 0.0f;
  std::string briefing;
  float briefingTime = 0.0f;
  std::vector<eng::Vec3> soldiers;
  std::vector<eng::Vec3> targets;
  bool voices = false;
  bool gunfire = false;
  bool killCamera = false;
  /// The kill-camera bullet carries the helicopter model.
  bool killCameraHelicopter = false;
  float enemyDelay = 0.0f;
  /// A radar objective: the radar, and the kills of its status update.
  std::optional<eng::Vec3> radar;
  int statusUpdateAt = 0;
};

struct SniperChallengeRecord {
  int type = 0;
  int kills = 0;
  float time = 0.0f;
};

struct SniperLevelRecord {
  int level = 0;
  int reward = 0;
  std::string opening;
  std::vector<SniperObjectiveRecord> objectives;
  std::vector<SniperChallengeRecord> challenges;
  /// Soldiers of all objectives.
  int soldiers() const;
};

struct SniperLevelTableLoad;

struct SniperLevelTable {
  static constexpr int kLevels = 14;
  /// The levels whose own rule ends them on their last objective; the
  /// others end at their last soldier.
  static bool endsOnLastObjective(int level) { return level == 6 || level == 8; }
  std::vector<SniperLevelRecord> levels;

  static SniperLevelTableLoad load(const std::string& path);
  static SniperLevelTableLoad parse(const std::string& text, const std::string& file);
};

struct SniperLevelTableLoad {
  std::optional<SniperLevelTable> table;
  std::string error;  ///< names the file, the record and the field
};

/// The table of content/data, loaded and checked once; a bad table stops
/// the program naming the file, the record and the field.
const SniperLevelTable& sniperLevelTable();

}  // namespace content
