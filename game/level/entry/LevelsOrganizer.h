#pragma once
// The level organiser of every gameplay scene (classic, sniper, team
// deathmatch), with the authored records of the scene's levels. When the
// scene starts it picks the selected level's record, builds a copy of the
// gameplay template held by the persistent holder, hands the level hub its
// spawn points, reward and start point, plays the intro camera with its skip
// button, places the player and starts the hub's level start; the HUD comes
// on 0.5 s after the player takes control. It also offers the calls by which
// the sniper mode and team deathmatch drive the player rig.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class AccessibleObjectsHandler;
class EnemySpawner;

class LevelsOrganizer : public eng::Behaviour {
 public:
  /// One level, as authored in the scene; a level start works on a copy.
  struct LevelsData {
    /// Coins for clearing the level.
    int levelReward = 0;
    /// Authored; the level start does not read it.
    eng::Handle<eng::Transform> playerPosition;
    /// The player start points (position and rotation).
    std::vector<eng::Handle<eng::Transform>> playerPositions;
    /// Draw the start point instead of taking playerPositionIndex.
    bool selectRandomSpawnPoint = false;
    /// The start point when not drawn; also picks the intro camera path.
    int playerPositionIndex = 0;
    // Authored; the level start does not read them.
    std::vector<eng::Handle<eng::GameObject>> environmentObjectsTobeEnabled;
    std::vector<eng::Handle<eng::GameObject>> environmentObjectsToBeDisabled;
    std::vector<std::string> aISoldier;
    /// Soldiers to kill in a classic level.
    int totalEnemies = 0;
    /// Element 0 is the parent whose direct children are the spawn points.
    std::vector<eng::Handle<eng::Transform>> aISpawnPoints;
    std::vector<eng::Handle<eng::GameObject>> dummySoldiers;
    eng::Handle<eng::Transform> envEnabledObjectsParent;
    eng::Handle<eng::Transform> envDisabledObjectsParent;
    /// The intro camera rig with its LevelStartActionCam; in classic levels
    /// its name also picks the minimap layer.
    eng::Handle<eng::GameObject> startCutSceneCam;
  };

  /// The organiser of the running scene.
  static inline eng::Handle<LevelsOrganizer> instance;
  /// The start point drawn last, kept across levels so that a drawn start
  /// point never repeats the previous one.
  static inline int lastPlayerPosition = 0;

  /// Classic records: record n - 1 is level n.
  std::vector<LevelsData> levelsData;
  /// The one record of a team-deathmatch map.
  LevelsData levelsDataTdmMode;
  /// Sniper records: record n - 1 is sniper level n.
  std::vector<LevelsData> levelsDataStoryMode;
  /// levelSelected - 1, set at the start.
  int currentLevel = 0;
  /// The hub of the template copy, and the copy.
  eng::Handle<AccessibleObjectsHandler> accessibleObjectsHandler;
  eng::Handle<eng::GameObject> temp;
  /// The start point chosen for this level.
  eng::Handle<eng::Transform> playerPosition;
  /// The scene's spawn-point selector.
  eng::Handle<EnemySpawner> enemySpawner;
  /// The level's enemy spawn points, in child order, for the spawner.
  std::vector<eng::Handle<eng::Transform>> enemySpawnPoints;
  /// Skip the intro camera (the test switch's, in test mode).
  bool instantGamePlay = false;
  eng::Handle<eng::GameObject> loadingToSynceWithSplashLoading;
  /// The loading cover of classic levels, hidden when the intro begins.
  eng::Handle<eng::GameObject> LoadingPanel;
  eng::Handle<eng::GameObject> skipButton;
  eng::Handle<eng::GameObject> tdmEnvironmentGameObject;
  eng::Handle<eng::GameObject> customizableUIRef;
  /// Detail objects shown only on the strongest devices.
  eng::Handle<eng::GameObject> environmentDetails;

  LevelsOrganizer();
  void awake() override;
  void start() override;
  void update() override;

  /// The level start sequence, on its own copy of the record.
  eng::Routine levelsOrganizerCoroutine(LevelsData record);
  /// Places the player and starts the hub's level start.
  void enableControl();
  /// Sniper stand-by: cameras off, the copy on, the hub's level start.
  void playerStandBy();
  void hibernatePlayerAndDisableUI();
  void fullyActivateThePlayerAndUI();
  void setPlayerPosition(eng::Transform& pos);
  void attachControlWithOtherMovingObject(eng::Transform& parent);
  void deAttachControlFromAnyObject();
  void unarm(bool trueFalse);
  /// The number of classic records, or 60 when no organiser exists.
  static int getTotalNumberOfLevels();
  /// The skip button: the intro runs fifteen times faster.
  void skipCutScene();
  void tdmMenu();
  void checkVFX();
  void qualitySetting();
  void enableCustomUISettingPanel();
  void disableCustomUISettingPanel();
  void disableUiWhileCountDown(bool trueFalse);
  static std::vector<eng::Transform*> getListofChildren(eng::Transform& parent);
  eng::Routine enableCameraControlCoroutine();

  /// The start point of a record: drawn (never the previous draw) or the
  /// record's own; updates lastPlayerPosition and the record when drawn.
  /// `draw` is a draw from 0 to count - 1.
  static int chooseStartPoint(LevelsData& record, int draw);

 protected:
  /// The start step: the record of the mode and level, then the level start.
  eng::Routine startStep();

 private:
  /// A level without a usable record: logs `why` and goes back to the menu.
  void leaveForMissingRecord(const std::string& why);
  /// Starts the level start with a record that has a usable start point.
  void runRecord(LevelsData record);
};
