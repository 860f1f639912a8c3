#pragma once
// The team-deathmatch match. For now the class carries its static instance
// and the match state the player's death reads and writes; it grows with the
// team-deathmatch mode.
//
// The player reaches the manager's operations by name:
// "increaseTeamMateDeaths", "ActivateFailedCompletePanel" (bool) and
// "respawnPlayer".

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/level/tdm/TDMPlayerInfo.h"

namespace eng {
class GameObject;
}

class TDMManager : public eng::Behaviour {
 public:
  static inline eng::Handle<TDMManager> Instance;

  /// Kills that win the match; the template sets the real target.
  int TargetKills = 2;
  /// The two teams in slot order; slot 3 of the player's team is the player.
  std::vector<eng::Handle<TDMPlayerInfo>> playerTeamInfoList;
  std::vector<eng::Handle<TDMPlayerInfo>> enemyTeamInfoList;
  /// Kills made by the player's team and by the opposing team.
  int enemyDeathCount = 0;
  int playerDeathCount = 0;
  /// The end sequence has started.
  bool matchEnded = false;
  /// The player's health in a match (the template sets the real value).
  float playerHealthTDMMode = 100.0f;
  /// The match score canvas, shown with the HUD.
  eng::Handle<eng::GameObject> tdmScoreCanvas;
  /// HUD parts that follow the count-down: the team mates' health, the
  /// match objective.
  eng::Handle<eng::GameObject> teammateHealthStatus;
  eng::Handle<eng::GameObject> objectiveUI;
};
