#pragma once
// The one component of "GamePlayData Loading Scene": frees what the menus
// left behind, waits 1 s and loads the gameplay scene that the game mode and
// level call for: the sniper scene, one of the four team-deathmatch maps,
// the classic scene or the boss scene. It remembers the team-deathmatch map
// loaded last, so that a random map never repeats it.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

class GamePlayDataLoader : public eng::Behaviour {
 public:
  /// Build index (6 to 9) of the team-deathmatch map loaded last.
  static inline int LastTDMScene = 6;

  /// A cover styled like the start-up loading screen, shown during the
  /// first gameplay load of a run.
  eng::Handle<eng::GameObject> loadingForSplashLoadingSync;

  static constexpr const char* kClassicScene = "Map_v2_";
  static constexpr const char* kBossScene = "Map_v2_ Boss Level";
  static constexpr const char* kSniperScene = "Story and Sniper mode";
  static constexpr const char* kMenuScene = "Main Menu";
  static constexpr int kFirstTdmMap = 6;

  /// The scene a load picks: a build index (team deathmatch) or a name.
  struct Choice {
    int buildIndex = -1;
    std::string name;
  };
  /// The scene of `mode` and `level`; `mapChoice` is the stored
  /// "CurrentLevelTDM" (0-3 a map, 4 a random one), `draw` a draw from 6 to
  /// 9 for the random map. Updates LastTDMScene for team deathmatch. A mode
  /// other than 1, 2 or 3 chooses the menu.
  static Choice chooseScene(int mode, int level, int mapChoice, int draw);

  GamePlayDataLoader();
  void awake() override;
  void start() override;

  /// Destroys the persistent holder, so that the next scene's takes over.
  void Destroyit();

 private:
  eng::Routine loadSequence();
};
