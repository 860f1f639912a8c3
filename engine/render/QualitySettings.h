#pragma once
// The graphics quality levels and the settings a level brings with it.
// Changing the level applies that level's anti-aliasing, shadow distance and
// v-sync; each can still be changed on its own afterwards.

#include <string>
#include <vector>

namespace eng {

struct QualityLevel {
  std::string name;
  int antiAliasing = 0;  ///< MSAA samples
  float shadowDistance = 40.0f;
  int vSyncCount = 0;
};

struct QualitySettings {
  std::vector<QualityLevel> levels{{"Low", 0, 15.0f, 0}, {"Medium", 0, 20.0f, 0}, {"High", 2, 40.0f, 0}};
  int level = 2;
  int antiAliasing = 2;  ///< sample count; kept as set (the game writes 1 for "off")
  float shadowDistance = 40.0f;
  int vSyncCount = 0;

  static QualitySettings& current();

  int qualityLevel() const { return level; }
  /// Moves to a level and applies its settings. A level outside the table is
  /// bad data: logged, and the nearest level is used.
  void setQualityLevel(int index);
  std::vector<std::string> names() const;
  const std::string& levelName() const;
};

}  // namespace eng
