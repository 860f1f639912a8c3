#pragma once
// The team-deathmatch match: four against four, the player and three
// computer-controlled team mates against four computer-controlled
// opponents. One live manager runs a match: it is a copy of the
// team-deathmatch template the persistent holder keeps, made by the level
// organiser and switched on once its environment is set.
//
// Set-up and spawning (TDMManager.cpp): the match-making screen with the
// drawn names, pictures and levels, the pre-play countdown, the first
// spawns, the respawns of team mates, opponents and the player at spawn
// points chosen by distance from the player, and the kill feed.
// Scores and the match's end (TDMManagerResults.cpp): the two scores, the
// player's kill count, the end sequence with its victory or defeat screens,
// the ranking by damage and the best player, the count of matches played
// and the ways out of a finished match.
//
// The player, the hit code and the kill report reach the manager by name:
// "increaseTeamMateDeaths", "increaseEnemyDeaths", "ActivateFailedCompletePanel"
// (bool: true = victory), "respawnPlayer", "respawnPlayerTeamMember" and
// "respawnEnemyTeamMember" (int slot), "playkillsDisplayMethod" (int kills),
// "timeOutCheck", "TDMPause" (bool), "remove321Asources", "tdmRestart",
// "mainMenuTDM"; scene buttons reach "continueMethod",
// "gotoMainMenuAutomatically", "sceneLoad" (int build index) and
// "activateProtocol".

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/level/tdm/TDMPlayerInfo.h"

namespace eng {
class AudioSource;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

class BadgesActivater;
namespace Marlowen {
class HealthScript;
}

class TDMManager : public eng::Behaviour {
 public:
  using Points = std::vector<eng::Handle<eng::Transform>>;
  using Records = std::vector<eng::Handle<TDMPlayerInfo>>;

  /// The manager of the current match (the last one made).
  static inline eng::Handle<TDMManager> Instance;

  /// Participants per side; slot 3 of the player's side is the player.
  static constexpr int kSideSize = 4;
  /// Names and pictures a match draws from: the player's and seven more.
  static constexpr int kLeastNames = 8;
  /// Spawn points a match needs: the player respawns past the 7 nearest
  /// points, on one of the next 4.
  static constexpr int kLeastSpawnPoints = 11;

  // --- settings, authored in the template ----------------------------------
  /// Spawn points come from the level's list sorted by distance from the
  /// player; false: the authored short lists are used unchanged.
  bool lahoreMode = true;
  /// Seconds of respawn protection.
  float invincibilityTime = 5.5f;
  bool prePlayCountDownOn = true;
  /// Kills that win the match; the template sets the real target.
  int TargetKills = 2;
  /// The player's health and maximum health in a match.
  float playerHealthTDMMode = 1500.0f;
  /// Names of the computer-controlled participants and their pictures,
  /// paired by position; the player's stored avatar choice indexes them.
  std::vector<std::string> nameList;
  std::vector<std::string> avatarList;
  /// Soldier templates of the two sides (by name).
  std::string teamMate;
  std::string enemy;
  /// The soldier health of the team-mate template: a team mate's HUD bar
  /// shows its soldier's health divided by this.
  float teamMateHealth = 100.0f;
  /// Current spawn-point short lists (rewritten at every spawn when
  /// lahoreMode is set).
  Points playerSpawnPoints;
  Points enemySpawnPoints;
  /// The kill-feed row template (by name) and the container of the rows.
  std::string whwElement;
  eng::Handle<eng::Transform> whwGrid;
  /// Sounds of the pre-play countdown.
  std::vector<eng::Handle<eng::AudioSource>> ASources321;
  eng::Handle<BadgesActivater> badgeActivater;
  /// The map's environment objects of this mode (set by the level organiser).
  eng::Handle<eng::GameObject> tdmModeEnv;
  /// The environment of the best-player pose, spared by the advert clean-up.
  eng::Handle<eng::GameObject> envForMVP;

  // --- match-making screen ---------------------------------------------------
  eng::Handle<eng::GameObject> matchMakingScreen;
  eng::Handle<eng::GameObject> postMatchMadeDetails;
  std::vector<eng::Handle<eng::Text>> matchScreenPlayerNames;
  std::vector<eng::Handle<eng::Text>> matchScreenEnemyNames;
  std::vector<eng::Handle<eng::Image>> playerAvatarsForMatchScreen;
  std::vector<eng::Handle<eng::Image>> enemyAvatarsForMatchScreen;
  std::vector<eng::Handle<eng::Text>> playersLevelNumbers;
  std::vector<eng::Handle<eng::Text>> enemiesLevelNumbers;

  // --- match HUD ---------------------------------------------------------------
  /// The score bar, shown with the HUD.
  eng::Handle<eng::GameObject> tdmScoreCanvas;
  eng::Handle<eng::Text> targetKills;
  std::vector<eng::Handle<eng::Text>> teamMateNamesInHud;
  std::vector<eng::Handle<eng::Text>> playerTeamLiveScores;
  /// One bar per slot of the player's side; entry 3 is the player's.
  std::vector<eng::Handle<eng::Image>> teammateHealthsInHud;
  eng::Handle<eng::Text> playerKillsText;
  /// HUD parts that follow the countdown: the team mates' health, the
  /// match objective.
  eng::Handle<eng::GameObject> teammateHealthStatus;
  eng::Handle<eng::GameObject> objectiveUI;
  eng::Handle<eng::GameObject> PrePlayCountDown;
  /// The best-player screen's level text; first the player's stored level.
  eng::Handle<eng::Text> mvpLvlText;

  // --- scores and results --------------------------------------------------------
  eng::Handle<eng::Text> playerKillsScore;
  eng::Handle<eng::Text> enemyKillsScore;
  eng::Handle<eng::Image> playerKillsFillImage;
  eng::Handle<eng::Image> enemyKillsFillImage;
  eng::Handle<eng::GameObject> victoryImage;
  eng::Handle<eng::GameObject> defeatImage;
  eng::Handle<eng::GameObject> victoryEffect;
  eng::Handle<eng::GameObject> preDefeatFadeCanvas;
  eng::Handle<eng::GameObject> tdmCompleteFailedPanel;
  eng::Handle<eng::GameObject> MvpPoseAnimationObject;
  std::string mvpSkyboxMat;
  std::string defaultSkyBoxMaterial;
  std::vector<eng::Handle<eng::Text>> myNames, kills, damages;
  std::vector<eng::Handle<eng::Image>> playerAvatarsForStatScreen;
  std::vector<eng::Handle<eng::Text>> CharScrMyNames, CharScrKills, CharScrDamages;
  std::vector<eng::Handle<eng::Text>> enemyNames, enemyKills, enemyDamages;
  std::vector<eng::Handle<eng::Image>> enemyAvatarsForStatScreen;
  eng::Handle<eng::Text> mvpName, mvpkills, mvpDamages;
  eng::Handle<eng::Image> mvpAvatarForMvpScreen;
  eng::Handle<eng::Text> playerTeamTotalKillText;
  eng::Handle<eng::Text> enemyTeamTotalKillText;

  // --- match state -------------------------------------------------------------
  /// Names and pictures still free; the draws remove what they use.
  std::vector<std::string> tempNameList;
  std::vector<std::string> tempAvatarList;
  /// The two sides in slot order; slot 3 of the player's side is the player.
  Records playerTeamInfoList;
  Records enemyTeamInfoList;
  /// Kills made by the player's side (its score) and by the opposing side.
  int enemyDeathCount = 0;
  int playerDeathCount = 0;
  /// The end sequence has started: no kill, death or respawn changes the
  /// match from here on.
  bool matchEnded = false;
  /// The controls came on after the countdown: the match clock runs.
  bool playStarted = false;
  /// Working copy of the level's spawn points, nearest to the player first.
  Points tempSpawnPoints;
  eng::RoutineHandle playerKillTextDisplayCorObject;
  /// The two sides in damage order, once the match has ended.
  Records playerRankingList;
  Records enemyRankingList;
  /// How the match ended, once it has been counted as played.
  enum class MatchResult { None, Victory, Defeat };
  MatchResult matchResult = MatchResult::None;
  /// Soldiers spawned in this match so far.
  int spawnCount = 0;
  /// The authored lists were short and were padded at the start.
  bool setUpRefused = false;

  TDMManager();
  void awake() override;
  void start() override;
  void update() override;

  // --- set-up and spawning (TDMManager.cpp) -----------------------------------
  void respawnPlayerTeamMember(int playerIndex);
  void respawnEnemyTeamMember(int enemyIndex);
  void respawnPlayer();
  /// One kill-feed row: the killer's and the victim's names.
  void instantiatWhwElement(TDMPlayerInfo* killer, TDMPlayerInfo* victom, bool enemyKilled);
  void disableUiWhileCountDown(bool trueFalse);
  void remove321Asources();
  /// Hides the score bar while paused, shows it again on resume.
  static void TDMPause(bool trueFalse);
  void setPlayerLevel();
  void assignLevelNumbersInMatchMakingScreen();
  static std::string firstLetterCap(const std::string& s);
  /// A draw from the free names: 0 to count - 2, or 0 with one left.
  static int drawFreeEntry(int count);

  eng::Routine postOrganizerCoroutine();
  eng::Routine matchMakingCoroutine();
  eng::Routine selectRandomPlayers();
  eng::Routine selectRandomEnemies();
  eng::Routine initialPlayerSpawn();
  eng::Routine initialEnemySpawn();
  eng::Routine respawnPlayerTeamMemberCoroutine(int playerIndex);
  eng::Routine respawnEnemyTeamMemberCoroutine(int enemyIndex);
  eng::Routine respawnPlayerCoroutine();

  /// Spawn points past the `drop` nearest to the player: the next four, from
  /// a fresh distance-sorted copy of the level's points (lahoreMode).
  Points chooseCandidates(int drop);
  /// One of four candidates drawn uniformly; null when there is none.
  static eng::Transform* drawPoint(const Points& candidates);
  /// A soldier of `templ` for `record` at `at`; null when it cannot be made.
  eng::GameObject* spawnSoldier(const std::string& templ, eng::Transform& at, TDMPlayerInfo& record);

  // --- scores and the match's end (TDMManagerResults.cpp) -------------------------
  void increaseEnemyDeaths();
  void increaseTeamMateDeaths();
  void playkillsDisplayMethod(int kills);
  /// Ends the match once: true = victory. A second end does nothing.
  void ActivateFailedCompletePanel(bool trueFalse);
  /// The match time is up: victory at equal or better score, else defeat.
  void timeOutCheck();
  /// Sorts by damage, highest first; participants of equal damage keep
  /// their order.
  static void getArrangedListByBuiltInSort(Records& list);
  void MvpPoseAnimation();
  void MvpStatsAnimation() {}
  void allTeamPoseAnimation() {}
  void finalStatsAnimation() {}
  void DeActivateAllPlayers();
  void mainMenuTDM();
  void continueMethod();
  void gotoMainMenuAutomatically();
  void tdmRestart();
  void activateProtocol();
  /// The shortest decimal form of a damage figure (300, 37.5).
  static std::string damageText(float damage);
  /// The fill of a score bar: score / target, 0 for a target of 0.
  static float scoreFill(int score, int target);

  eng::Routine playerKillTextDisplay();
  eng::Routine failedCompleteCoroutine(bool trueFalse);
  eng::Routine gotoMainMenuAutomaticallyCoroutine();
  eng::Routine sceneLoad(int index);

 private:
  /// Refuses short authored lists with a log line and pads them safely.
  void checkAuthoredLists();
  /// Team mates' HUD bars follow their soldiers' health.
  void followTeamMateHealth();
  void registerMethods();

  /// The live soldier of each team-mate slot, whose health its HUD bar shows.
  std::array<eng::Handle<Marlowen::HealthScript>, kSideSize - 1> teamMateSoldiers_;
};
