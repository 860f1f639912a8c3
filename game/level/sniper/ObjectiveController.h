#pragma once
// One objective of a sniper level: a scene object under the level root. The
// first objective is active in the root; each other one is switched on by
// the one before it. An objective places the player at its post, may play a
// briefing cut-scene with a typed briefing, wakes its enemies after a
// delay, counts the kills and destroyed targets that belong to it (the
// named method "updateEnemiesKilled", which the hub's kill report, the
// damageable targets and the security cameras call), and when its count is
// reached hands over to the next objective or, for the last one, lets the
// level end. A radar objective shows a status update after a given number
// of kills, after which its radar target is the remaining goal.
//
// The active objective is the static `instance`.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class CustomDamage;
class InputControl;

class ObjectiveController : public eng::Behaviour {
 public:
  /// The active objective: set when an objective becomes active; it keeps
  /// naming a done objective until the next one becomes active.
  static inline eng::Handle<ObjectiveController> instance;

  float rocketLauncherEnemyEnablingTime = 0.0f;
  eng::Handle<eng::GameObject> rocketLauncherEnemy;
  bool changePositionAfterCutscene = false;
  bool shouldPlayEnemiesRandomVoices = false;
  bool shouldPlayEnemiesGunSounds = false;
  float delayForEnemiesVocals = 0.0f;
  float delayForEnemiesGunSounds = 0.0f;
  /// Volume of the enemy soldiers' shots while this objective is active.
  float enemyFireSfxVolume = 0.8f;
  float oceanVolume = 0.6f;
  /// A follow-up objective: the main camera stays on during its briefing
  /// and the challenge clock is not restarted.
  bool isSecondObjective = false;
  /// A mid-objective status update is still pending.
  bool hasStatusUpdate = false;
  int enemyKillsRequiredForStatusUpdate = 4;
  std::vector<eng::Handle<eng::GameObject>> gameObjectsToBedisable;
  std::vector<eng::Handle<eng::GameObject>> gameObjectsTobeEnabled;
  /// The radar target; when set, the objective is a radar objective.
  eng::Handle<CustomDamage> customDamageOfRadar;
  eng::Handle<eng::GameObject> radarObjectiveBarrels;
  eng::Handle<InputControl> ipControl;
  /// The player rides a moving carrier (a helicopter or a boat); the look
  /// re-bases on the carrier's start pose when it turns too far.
  bool attachControlWithOtherMovingObject = false;
  eng::Handle<eng::Transform> controlParent;
  /// The player's post for this objective, and the one after the briefing.
  eng::Handle<eng::Transform> playerInitPositionAndRotation;
  eng::Handle<eng::Transform> playerInitPositionAndRotation2;
  eng::Handle<eng::Transform> cameraRotationInitRef;
  /// Extra content of carrier objectives; hidden while the kill camera runs.
  eng::Handle<eng::GameObject> extraObjects;
  /// Seconds of game time before `enemies` is switched on.
  float customDelayForEnemiesActivation = 10.0f;
  eng::Handle<eng::GameObject> NextObjective;
  /// The briefing cut-scene with its PreGamePlayAnimationControler; the
  /// player takes no damage while it is shown.
  eng::Handle<eng::GameObject> preGamePlayAnimation;
  eng::Handle<eng::GameObject> enemies;
  bool isLastObjective = false;
  /// Kills and destroyed targets that complete this objective.
  int totalEnemies = 1;
  /// Soldier kills that end the level (the hub's totalSoldiers).
  int totalEnemiesOfLevel = 4;
  int enemiesKilled = 0;
  /// The last kill (and, with a status update, the last kill before it)
  /// runs the kill camera.
  bool showActionBulletOnLastEnemy = false;
  /// The kill camera of this objective shows a helicopter with its bullet.
  bool showHeliWithActionBullet = false;
  bool environmentWithDamagedRadar = false;
  eng::Handle<eng::GameObject> radarModelOk;
  eng::Handle<eng::GameObject> RadarModeldamaged;
  bool unarmAtStart = false;

  /// The objective is done: later kill reports are not counted again.
  bool completed = false;
  /// A briefing wait is running (the cut-scene's, or the status update's):
  /// only then does a skip run the game fast.
  static inline bool briefingWaitRunning = false;

  ObjectiveController();
  void onEnable() override;
  void onDisable() override;
  void start() override;

  void gamePlayInit();
  /// One kill or destroyed target for the active objective.
  static void updateEnemiesKilled();
  void objectiveCompleted();
  eng::Routine ObjectiveUpdateInMiddleOfObjective();
  eng::Routine objectiveBreifingCoroutine();
  void objectiveBreifingMethod();
  /// Real time: the environment switches, one every 0.02 s.
  eng::Routine environmentObjectsInit();
  void playerStandby();

 private:
  eng::Routine enemyWakeUp();
  eng::Routine lateEnemy();
  eng::Routine playStart();
  void countKill();
  void holdBriefingWait(bool on);
  /// This objective's briefing wait is the one running.
  bool holdsBriefingWait_ = false;
};
