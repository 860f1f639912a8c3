#pragma once
// The optional challenges of a sniper level: the record `Challenges`, the
// per-level list holder `ChallengesContainer` (on each level root) and the
// scene's `ChallengeController`, which shows the list on the HUD, tests it
// again after every kill of the active objective, strikes cleared lines
// through, fills the result panels with ticks and crosses, and pays 500
// coins per cleared challenge when the level is completed.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

enum class ChallengeType : int {
  killsInTime = 0,
  damagelessFirst = 1,
  SingleBulletForEach = 2,
  TwoEnemiesABullet = 3,
  cameraDestruction = 4,
  killEnemies = 5,
  radarDestruction = 6,
  destroyAllTargets = 7,
};

struct Challenges {
  ChallengeType challengeType = ChallengeType::killsInTime;
  /// Once true it stays true for the level.
  bool cleared = false;
  /// When true the challenge is never tested.
  bool failed = false;
  /// Authored; the bonus is a flat 500 per cleared challenge.
  float reward = 0.0f;
  int kills = 0;
  float time = 0.0f;

  /// Tests the challenge against the active objective (nothing once it is
  /// cleared or failed).
  void setChallengeStatus();
  std::string getChallengeDiscription() const;
};

class ChallengesContainer : public eng::Behaviour {
 public:
  std::vector<Challenges> challenges;
  /// Hands the list to the scene's controller when the root first wakes.
  void awake() override;
};

class ChallengeController : public eng::Behaviour {
 public:
  static inline eng::Handle<ChallengeController> instance;
  /// Game time when play of the level's first objective started.
  static inline float missionStartTime = 0.0f;
  /// Game time of the player's last shot.
  static inline float lastBulletFireTime = 0.0f;
  /// Kills made by the shot counted in `shotOfLastKill` (the check of
  /// TwoEnemiesABullet); the shot is the manager's shot count at the kill.
  static inline int killsOfLastShot = 0;
  static inline int shotOfLastKill = -1;
  /// Coins per cleared challenge.
  static constexpr int kRewardPerChallenge = 500;

  eng::Handle<eng::GameObject> inGamePlayChallengesUI;
  std::vector<Challenges> currentLevelchallenges;
  std::vector<eng::Handle<eng::Text>> challengeTexts;
  std::vector<eng::Handle<eng::Text>> challengesTextsCompletePanel;
  std::vector<eng::Handle<eng::Text>> challengesTextsFailedPanel;
  std::vector<eng::Handle<eng::GameObject>> challengeDoneCutImage;
  std::vector<eng::Handle<eng::Image>> challengesStatusIconsCompletePanel;
  std::vector<eng::Handle<eng::Image>> challengesStatusIconsFailedPanel;
  std::string crossSprite = "cross";
  std::string tickMarkSprite = "tick";

  ChallengeController();
  /// Publishes itself and starts the level's challenge clocks afresh.
  void awake() override;
  void start() override;

  /// Game time: 2 s, then the HUD lines and the list shown.
  eng::Routine setChallengesTexts();
  void checkAndSetChallengesStatus();
  int getChallengesRewardValue() const;
  void setChallengesTextsAndStatusInCompletePanel();
  void setChallengesTextsAndStatusInFailedPanel();
  void dummyChallengeCheck();

  static bool _killsInTimeStatusCheck(int kills, float time);
  static bool _damageLessFirst();
  static bool _ZeroBulletLoss(int kills);
  static bool _twoEnemiesABullet(int kills);
  static bool _Destroy4Cameras();
  static bool _killAllEnemies();
  static bool _DestroyRadarAfterEnemies();
  static bool _DestroyAllTargets();

  /// Resets the statics a level's challenges read.
  static void resetStatics();

 private:
  void fillPanel(const std::vector<eng::Handle<eng::Text>>& texts, const std::vector<eng::Handle<eng::Image>>& icons);
};
