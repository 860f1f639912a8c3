#pragma once
// The sniper scene's manager: it sets the mode up when the scene starts
// (the stored hint flags, aim assist off, low detail on weak or slow
// devices), shows the panels between objectives, builds the level-complete
// and level-failed panels with the challenge results and the challenge
// bonus, runs the sniper pause panel, routes the sniper panels' buttons to
// the level hub, counts the player's shots and holds the scene references
// other parts take from it (level roots, kill-camera bullet templates,
// sounds). Its ambient sound loops (enemy voices, distant gunfire, siren,
// buzzer, ship horn) live in SniperModeManagerSounds.cpp.
//
// Named methods the props, the weapon, the hub and the scene call:
// "addToTotalBulletsFired", "playBuzzerSoundContinuesely", "complete",
// "Failed", "paused", "resumed", "nextObjective", the result buttons and
// the sound loops.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
class Camera;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace eng

class SniperModeManager : public eng::Behaviour {
 public:
  // --- statics --------------------------------------------------------------
  /// The first swipe of the look stick has been made (stored int
  /// "swipeTutorialDone").
  static inline bool swipeTutorialDone = false;
  /// The fire-button hint was completed (stored int "fireButtonTutorialDone").
  static inline bool fireButtonTutorialDone = false;
  /// The zoom-slider hint was completed (stored int
  /// "sniperZoomSliderTutorialDone"); the hub's zoom slider sets it.
  static inline bool zoomSliderTutorialDone = false;
  /// The manager of the running sniper level; empty elsewhere.
  static inline eng::Handle<SniperModeManager> instance;

  // --- the mode -------------------------------------------------------------
  /// The player's starting and maximum health in sniper levels.
  float playerHealth = 100.0f;
  /// The level roots: entry i is level i + 1 (at least 14).
  std::vector<eng::Handle<eng::GameObject>> storyModeLevels;
  /// An opening briefing per level: entry i is level i + 1.
  std::vector<std::string> initialBreifingText;
  /// The briefing typewriter panel; its first text in children is typed.
  eng::Handle<eng::GameObject> typeWriterObject;
  /// The objective switched on after the current one.
  eng::Handle<eng::GameObject> NextObjective;

  // --- panels -----------------------------------------------------------------
  eng::Handle<eng::GameObject> objectiveCompletePanel;
  eng::Handle<eng::GameObject> pausePanel;
  eng::Handle<eng::GameObject> completePanel;
  eng::Handle<eng::GameObject> failedPanel;
  eng::Handle<eng::GameObject> fillerPanel;
  /// Shown on the complete panel of level 20.
  eng::Handle<eng::GameObject> moreLevelsComingSoon;
  /// The complete panel's coin total, with its count-up (the hub's doubled
  /// reward counts on it too).
  eng::Handle<eng::Text> totalCashOfCompletePanel;
  eng::Handle<eng::Text> PausePanelBriefingText;
  eng::Handle<eng::Text> coinsDisplayTextInPause;
  eng::Handle<eng::Text> playerLvlText;
  eng::Handle<eng::Text> playerProgressText;
  eng::Handle<eng::Text> playerNameText;
  eng::Handle<eng::Image> playerProgressFillImageMenu;
  eng::Handle<eng::Image> playerAvatarImage;
  /// Avatar sprites by the stored "player_avatar_index".
  std::vector<std::string> avatarsList;

  // --- state and scene references -------------------------------------------
  /// Shots the player fired in this level.
  int bulletFiredCounter = 0;
  eng::Handle<eng::GameObject> lowWater;
  eng::Handle<eng::GameObject> highWater;
  /// The kill camera's bullet templates, one drawn per kill camera, and the
  /// helicopter an objective may show with it.
  std::vector<std::string> actionBulletPrefebs;
  std::string heliPrefebForActioBullet;
  /// The movement of level 2's helicopter, stopped when its intro ends.
  eng::Handle<eng::Behaviour> level2HeliMovement;
  /// The carrier the player rides (set by the objective); stopped on pause.
  eng::Handle<eng::AudioSource> playerHeliAudioSource;
  /// Metal-hit and ricochet clips that enemy misses play on helicopter
  /// levels.
  std::vector<eng::AudioClip> heliMetalBulletImpactAudioClips;
  std::vector<eng::AudioClip> bulletBounceDivertAudioClips;
  /// Filled and emptied by the scene; not read by the game.
  std::vector<eng::Handle<eng::GameObject>> enemiesAlive;
  eng::Handle<eng::Slider> slider;
  eng::Handle<eng::Camera> mainCamera;
  eng::Handle<eng::GameObject> crosshairZoom;
  eng::Handle<eng::GameObject> crosshair;
  static eng::Slider* _slider();
  static eng::Camera* _camera();
  static eng::GameObject* _crosshairZoom();
  static eng::GameObject* _crosshair();

  // --- ambient sounds ---------------------------------------------------------
  std::vector<eng::AudioClip> enemiesVocals;
  eng::Handle<eng::AudioSource> randomVocalAudioSource;
  eng::RoutineHandle randomVoiceCoroutine;
  eng::Handle<eng::AudioSource> enemyGunSoundAudioSource1;
  eng::Handle<eng::AudioSource> enemyGunSoundAudioSource2;
  eng::RoutineHandle playEnemyGunSoundCoroutineRef;
  eng::RoutineHandle playEnemyGunSound2CoroutineRef;
  eng::AudioClip sirenSoundClip;
  eng::RoutineHandle sirenAndBuzzerSoundsCoroutineRef;
  /// A buzzer routine (continuous or counted) is running.
  bool buzzerSoundCoroutineIsRunning = false;
  eng::RoutineHandle buzzerSoundContinueselyCoroutineRef;
  eng::Handle<eng::AudioSource> shipHornAudioSource;

  SniperModeManager();
  void awake() override;
  void start() override;

  // --- set-up -----------------------------------------------------------------
  void lowFpsSetting();
  /// Game time: low detail at the first of the checks at 1, 3, 6 and 9 s
  /// that finds the run slow.
  eng::Routine setQualityForLowFPSCoroutine();

  // --- objective panels ---------------------------------------------------------
  /// Game time: an objective other than the last is done; 6 s later the
  /// next one is switched on.
  eng::Routine objectiveComplete();
  /// Game time: the mid-objective status update's panel.
  eng::Routine objectiveUpdate();
  /// Game time: 1.5 s, then the typewriter types `txt` in upper case.
  eng::Routine enableTypeWriterCoroutine(std::string txt);
  void syncCameraRotationWithNextObjective();
  void nextObjective();

  // --- results ------------------------------------------------------------------
  void complete();
  void Failed();
  void totalCashCounterMethod(int cash);
  /// Real time: 0.5 s, then the complete panel's total counts to `cash`.
  eng::Routine totalCashCounterCoroutine(int cash);

  // --- pause ----------------------------------------------------------------------
  void paused();
  void resumed();

  // --- buttons ----------------------------------------------------------------------
  void mainMenu();
  void nextLevel();
  void restart();
  void DoubleReward();
  void skipLevel();
  void playClickSound();

  // --- shots and small helpers ------------------------------------------------------
  /// One more shot; the shot's game time for the challenges.
  void addToTotalBulletsFired();
  bool bulletMissedChallengeCompleted() const;
  static void addAliveEnemies(eng::GameObject& enemy);
  static void removeAliveEnemies(eng::GameObject& enemy);
  static void enableUI(bool shouldBeEnabled);
  /// The stored "player_avatar_index" (default 0).
  static int getSelectedImageSavedIndex();
  /// The stored "player_name" (default "GUEST") in upper case.
  static std::string getSavedPlayerName();
  void setPlayerAvatarImage(const std::string& sprite);
  /// The avatar shown for a stored index: an index outside the list shows
  /// avatar 0; an empty list shows none.
  std::string avatarFor(int index) const;

  // --- ambient sounds (SniperModeManagerSounds.cpp) ------------------------------------
  void startPlayingRandomVoices(float delayForEnemiesVocals);
  eng::Routine playRandomVoicesCoroutine(float delayForEnemiesVocals);
  void playRandomVoice();
  void stopPlayigRandomVoices();
  void playEnemyGunSounds(float delay);
  eng::Routine playEnemyGunSoundCoroutine(float delay);
  void playEnemyGun2Sounds(float delay);
  eng::Routine playEnemyGunSound2Coroutine(float delay);
  void stopEnemyGunSound();
  void stopEnemyGun2Sound();
  void playSirenAndBuzzer();
  eng::Routine sirenAndBuzzerSoundsCoroutine();
  void playSirenSound();
  void playBuzzerSoundContinuesely();
  eng::Routine buzzerSoundContinueselyCoroutine();
  void playBuzzerSoundMultipleTimes(int howManyTimes);
  eng::Routine buzzerSoundCoroutine(int howManyTimes);
  void playBuzzerSound();
  void stopBuzzerSoundPlayingContinuesely();
  void stopSirenAndBuzzer();
  void playShipHorn();
  void stopShipHorn();
  void playHeliSound() {}

 private:
  void registerSounds();
  void writePauseBriefing();
  void writeProfile();
  void lowerDetailForPauseAdvert();
  void restoreDetail();
};
