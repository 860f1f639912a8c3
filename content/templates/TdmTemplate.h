#pragma once
// The team-deathmatch template the persistent holder keeps ("TDM Match"):
// the match manager with its target, names and avatar pictures, the eight
// participant records (the player's side under "PlayerTeam", the player's
// record last), the match-making screen, the match HUD (score bar, team
// names and health bars, the player's kill count, the countdown), the kill
// feed, the kill badges and the result screens (victory and defeat
// banners, statistics, best-player pose, the defeat panel). Beside it the
// soldier templates of the two sides ("TDM Team Mate", tagged "Player", on
// team 0 with its slot markers; "TDM Enemy" on team 1), both with respawn
// protection, and the kill-feed row ("TDM Feed Row").
//
// The root is built inactive: a copy wakes when the level organiser
// switches it on. The numbers are content/data/tdm_match.json.

#include <optional>
#include <string>
#include <vector>

namespace eng {
class World;
struct HudSceneConfiguration;
}  // namespace eng

namespace content {

inline constexpr const char* kTdmTemplate = "TDM Match";
inline constexpr const char* kTdmTeamMate = "TDM Team Mate";
inline constexpr const char* kTdmEnemy = "TDM Enemy";
inline constexpr const char* kTdmFeedRow = "TDM Feed Row";
/// Names of the four maps, build indices 6 to 9.
inline constexpr const char* kTdmMapNames[] = {"TDM Map 1", "TDM Map 2", "TDM Map 3", "TDM Map 4"};
/// Object names scenarios address in the template's copy.
inline constexpr const char* kTdmContinueButton = "TDM Continue";
inline constexpr const char* kTdmMenuButton = "TDM Menu";

struct TdmMatchData {
  int targetKills = 12;
  float invincibilityTime = 5.5f;
  float playerHealth = 1500.0f;
  float matchLength = 240.0f;
  std::vector<std::string> names;
  std::vector<std::string> avatars;
  /// Avatar pictures the profile screen offers (stored indices 0 to n - 1).
  int profileAvatars = 10;
  std::vector<std::string> badges;
};

struct TdmMatchLoad {
  std::optional<TdmMatchData> data;
  /// "file: record: field ...: what is wrong", empty for a sound table.
  std::string error;
  static TdmMatchLoad load(const std::string& path);
};

/// The match table of the build (content/data/tdm_match.json), read once;
/// a bad table throws with its message.
const TdmMatchData& tdmMatchData();

/// Defines the match template, the two soldier templates and the feed row.
void defineTdmTemplates(eng::World& world);

/// The minimap profiles of the four maps, in map order: the HUD takes
/// entry LastTDMScene - 5 of its scene configurations, after the classic
/// map's entry 0.
std::vector<eng::HudSceneConfiguration> tdmMinimapConfigurations();

}  // namespace content
