#pragma once
// The per-level hub of every first-person level: the references to the
// player rig, the HUD and the level's sounds, a small per-level record, and
// the statics through which weapons, enemies, cameras, menus and advert code
// share state with the level. One hub lives in the gameplay template, so
// every level starts with a fresh one.
//
// Built here: what the hub does when it becomes active, the level start
// (StartLevel with InitializePlayer), the health-kit raise, the owned-gun
// list and the first gun, the HUD switch (enableHud), auto-fire, the look
// sensitivity and graphics settings, and the small shared operations. The
// other operations (pause, zoom, rewards and revive, gun switching and
// pickups, the waves and the level's end, the kill camera) join the hub by
// concern; each registers its named method when it is built.
//
// The player reaches the hub's operations by name: "enableHud" (bool),
// "ZoomToggle" (bool), "updateHealthBar" (float health), "ShowSaveLifeUI"
// (int reward kind), "preFailedMethod" and "SetSprintButtonScale" (bool).
// The weapon inventory reaches "SwapGun" (bool: true = next), "AssignWeapon"
// (int gun index), "SwapGunImage" (int gun index), "showGetGrenadePanel" and
// "setAmmo" the same way.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/menus/GunSelectionManager.h"

namespace eng {
class Animator;
class AudioMixer;
class AudioSource;
class Button;
class Camera;
class CanvasGroup;
class GameObject;
class Image;
class Slider;
class Text;
class TouchButton;
class Transform;
}  // namespace eng

class ActionCamBullet;
class EnemySpawner;
class Footsteps;
class FPSPlayer;
class GameplayAnimator;
class HeadShotController;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponBehavior;
class WeaponCustomScript;

namespace Marlowen {
class HealthScript;
}

class AccessibleObjectsHandler : public eng::Behaviour {
 public:
  // --- statics (program-wide) --------------------------------------------
  /// The live hub: set when a hub becomes active and the field is empty or
  /// its hub destroyed. It may name a destroyed hub between levels.
  static inline eng::Handle<AccessibleObjectsHandler> Instance;
  /// Coins for completing the level: the level record's reward, 9000 in
  /// boss levels.
  static inline int currentLevelReward = 5000;
  /// The player aims through iron sights or a scope (written by ZoomToggle).
  static inline bool isZoomed = false;
  /// The hit just resolved may end in a slow-motion kill: a headshot from
  /// more than 3 m in a level that allows slow motion.
  static inline bool slowmo = true;
  /// Kills counted toward the player level, for the whole run.
  static inline int deathCountforPlayerLevel = 0;

  // Pending rewarded-video results; the hub applies and clears them one per
  // frame, in this order, while no advert is on screen.
  static inline bool healthKitReward = false;
  static inline bool grenadeReward = false;
  static inline bool lifeSavedBool = false;
  static inline bool skipLevelRewardBool = false;
  static inline bool doubleRewardBool = false;

  // --- nested records, authored in the gameplay template -----------------
  struct UIPanels {
    eng::Handle<GameplayAnimator> pausePanel;
    eng::Handle<GameplayAnimator> levelCompletePanel;
    eng::Handle<eng::GameObject> preCompletePanel;
    eng::Handle<GameplayAnimator> levelFailedPanel;
    eng::Handle<eng::GameObject> preFailedPanel;
    /// The in-play HUD; an EnableIT among its children holds in `target`
    /// the object that carries the HUD controls (the HUD switch object).
    eng::Handle<eng::CanvasGroup> gameplayUIPanel;
    eng::Handle<eng::GameObject> resetProgressPanel;
    eng::Handle<eng::GameObject> rateUSPanel;
    eng::Handle<eng::GameObject> getHealthKitPanel;
    /// Offer of grenades for a rewarded video.
    eng::Handle<eng::GameObject> getGrenadePanel;
    eng::Handle<eng::GameObject> gunRewardProgressPanel;
    eng::Handle<eng::GameObject> gunRewardPanel;
    eng::Handle<eng::GameObject> saveLifePanel;
    eng::Handle<eng::GameObject> LoadingPanelForRestart;
  };
  UIPanels uIPanels;

  struct TextData {
    /// Name of the selected gun.
    eng::Handle<eng::Text> gunNameText;
    /// Bullets left in the magazine, on the reload button.
    eng::Handle<eng::Text> bulletsLeftTextInReloadButton;
    /// Complete-panel statistics (element 3: the level's total coins) and
    /// failed-panel statistics.
    std::vector<eng::Handle<eng::Text>> statsText;
    std::vector<eng::Handle<eng::Text>> statsTextLevelFailed;
    /// "No video" notices of reward kinds 1, 2, 5 and 7.
    eng::Handle<eng::GameObject> saveLife_VideoNotFound;
    eng::Handle<eng::GameObject> fail_VideoNotFound;
    eng::Handle<eng::GameObject> doubleReward_VideoNotFound;
    eng::Handle<eng::GameObject> getHealthKit_VideoNotFound;
    eng::Handle<eng::Text> healthKitText;
    eng::Handle<eng::Text> levelText;
    /// The kill counter: kills, a slash, the total.
    eng::Handle<eng::Text> aIDeathCountText;
  };
  TextData textData;

  struct SFXData {
    /// The hub's own music source.
    eng::Handle<eng::AudioSource> musicAudioSource;
    /// Music of the level-failed panel.
    eng::AudioClip musicClip;
    eng::AudioClip headShot;
    eng::Handle<eng::AudioSource> killSound;
    std::vector<eng::AudioClip> killRandomSounds;
  };
  SFXData sfxData;

  struct PlayerData {
    /// Root of the player rig.
    eng::Handle<eng::GameObject> player;
    /// The first-person player.
    eng::Handle<FPSPlayer> fpsPlayerScript;
    /// The weapon inventory.
    eng::Handle<PlayerWeapons> playerWeaponScript;
    /// The player's view camera and the camera that draws the held weapon.
    eng::Handle<eng::Camera> mainCamera;
    eng::Handle<eng::Camera> weaponCamera;
    /// HUD image per gun index of the selected gun; weapon selection shows
    /// the image's name as the gun's name.
    std::vector<eng::Handle<eng::GameObject>> gunImages;
    /// HUD image per gun index of the next owned gun.
    std::vector<eng::Handle<eng::GameObject>> nextAvailableGunImage;
    /// The kill-camera rig and its bullet.
    eng::Handle<eng::GameObject> actionCamSystem;
    eng::Handle<ActionCamBullet> actionCamBulletComponent;
    /// Rig parts switched off while the kill camera runs.
    std::vector<eng::Handle<eng::GameObject>> vektAllComponents;
    eng::Handle<Footsteps> footstepsComponent;
  };
  PlayerData playerData;

  /// The hub's own level record (the organiser's level record is another).
  struct LevelsData {
    /// The start point the organiser chose for this level.
    eng::Handle<eng::Transform> playerPosition;
    /// Element 0 is switched on when the player is set up.
    std::vector<eng::Handle<eng::GameObject>> startCutSceneCam;
    /// Soldier template names for classic waves, one drawn per spawn.
    std::vector<std::string> aISoldier;
    /// Soldier counts per level; its length is the number of levels of the
    /// mode, the last-level bound of "Next" and "Home".
    std::vector<int> soldiersCount;
  };
  LevelsData levelsData;

  // --- state (constructor defaults) ----------------------------------------
  /// The HUD is on; set only by enableHud.
  bool isgamestarted = false;
  /// Pausing is allowed; off from level start until the HUD first comes on.
  bool canUseEscapePause = true;
  /// Soldiers to kill in a classic level (the organiser sets it from the
  /// level record); soldiers killed; headshot kills; coins picked up.
  int totalSoldiers = 1;
  int aiDeathCount = 0;
  int headShotCount = 0;
  int cashPicked = 0;
  /// Gun type of the selected gun: "Pistol_Gun", "Rifle_Gun", "Shot_Gun" or
  /// "Sniper_Gun".
  std::string selectedGunType = "Rifle_Gun";
  /// Owned gun indices in gun-index order; gunIndex is the selected gun's
  /// position in it.
  std::vector<int> unlockedGuns;
  int gunIndex = 0;
  /// The last gun index chosen through weapon selection.
  int currentSelectedGun = 0;
  int lastGunSelected = 0;
  /// Gun index of the most recent gun pickup.
  int pickupWeaponIndex = 2;
  /// Auto-fire is shooting: the input sampler holds the trigger for it.
  bool isAutoFiring = false;
  /// A reload is running.
  bool isChangingMag = false;
  /// Real time of the last double-reward grant.
  double doubleRewardDelay = -10;
  /// A scene change has been started; blocks a second one.
  bool unloadingStarted = false;
  bool shouldActivateGameplayRewardPanel = true;
  bool shouldShowRewardProgress = false;
  /// Hidden spawn points of the running classic wave; soldiers spawned.
  std::vector<eng::Handle<eng::Transform>> spawnPoints;
  int soldierIndex = 0;
  /// The weapons' own shot sounds are muted in favour of the looping gun sound.
  bool turnOffVektShootingSounds = false;
  /// While set, hits other than headshots leave a soldier's health unchanged.
  /// Constructed true; the gameplay template decides.
  bool enemyHealthUneffectedCheck = true;
  /// Length factor of a slow-motion kill (blood waits slomoDelay x 0.25 s).
  float slomoDelay = 0.5f;
  /// Slow-motion kills are enabled in this level.
  bool thereShouldBeSlomo = true;
  bool shootWhileSprint = true;

  // --- scene references of the template ------------------------------------
  /// The look of the player rig.
  eng::Handle<SmoothMouseLook> smoothCamComponent;
  eng::Handle<eng::Transform> weaponPivot;
  eng::Handle<eng::GameObject> scopeCamera;
  /// The per-gun weapon-camera records.
  eng::Handle<WeaponCustomScript> weaponCustomScript;
  /// The weapon camera's kick and reload animator (bool "fire").
  eng::Handle<eng::Animator> weaponCameraParentAnimator;
  eng::Handle<WeaponBehavior> grenade;
  eng::Handle<HeadShotController> hsc;
  /// The spawn-point selector; set by the organiser.
  eng::Handle<EnemySpawner> enemySpawner;
  /// The crosshair.
  eng::Handle<eng::CanvasGroup> crossHairCG;
  eng::Handle<eng::GameObject> sniperCrosshair;
  eng::Handle<eng::GameObject> classicCrosshair;
  eng::Handle<eng::GameObject> offscreenHud;
  eng::Handle<eng::GameObject> radarTDM;
  eng::Handle<eng::GameObject> radarClassic;
  /// HUD parts hidden during a team-deathmatch count-down; parts hidden in
  /// team deathmatch.
  std::vector<eng::Handle<eng::GameObject>> notWhileCountDownUI;
  eng::Handle<eng::GameObject> notForTDMUI;
  eng::Handle<eng::Image> healthBar;
  eng::Handle<eng::Image> playerHealthFillImageSniper;
  /// The use-health-kit button; its animator pulses while health is low.
  eng::Handle<eng::GameObject> healthReviveButton;
  eng::Handle<eng::Animator> saveLifeSliderAnimator;
  eng::Handle<eng::GameObject> fireButton;
  eng::Handle<eng::GameObject> sniperFireButton;
  eng::Handle<eng::GameObject> sniperFireButtonLeft;
  eng::Handle<eng::GameObject> autoFireToggleON;
  eng::Handle<eng::GameObject> autoFireToggleOFF;
  /// The two jump-button layouts (0 with the fire button, 1 without).
  std::vector<eng::Handle<eng::GameObject>> jumpButtons;
  eng::Handle<eng::GameObject> sprintJoystick;
  eng::Handle<eng::GameObject> normalJoyStick;
  eng::Handle<eng::TouchButton> sprintButton;
  /// Shown while sprint is held.
  eng::Handle<eng::GameObject> sprintLockImage;
  eng::Handle<eng::GameObject> sniperControl;
  eng::Handle<eng::GameObject> notForSniperControl;
  eng::Handle<eng::Slider> sniperZoomSlider;
  std::vector<float> zoomFovList;
  eng::Handle<eng::GameObject> sliderTutorialPointer;
  eng::Handle<eng::GameObject> fireButtonLeftPointer;
  eng::Handle<eng::GameObject> fireButtonRightPointer;
  /// The swipe tutorial's pointer.
  eng::Handle<eng::GameObject> SwipePointer;
  eng::Handle<eng::GameObject> gameplayParticlesForSniper;
  /// Graphics-level marks, one per level.
  std::vector<eng::Handle<eng::GameObject>> qualityImages;
  eng::Handle<eng::Slider> sensitivitySlider;
  eng::Handle<eng::Slider> sensitivityScopeSlider;
  eng::Handle<eng::Slider> soundSlider;
  eng::Handle<eng::Slider> musicSlider;
  eng::Handle<eng::GameObject> soundOnButtonDisplay;
  eng::Handle<eng::GameObject> soundOffButtonDisplay;
  eng::Handle<eng::GameObject> musicOnButtonDisplay;
  eng::Handle<eng::GameObject> musicOffButtonDisplay;
  /// Music and sound mixers (each with "MusicVol"); the mixer group that
  /// routes weapon sounds, by name.
  std::shared_ptr<eng::AudioMixer> mixer;
  std::shared_ptr<eng::AudioMixer> soundsMixer;
  std::string soundMixerMaster;
  eng::AudioClip clickSFX;
  /// The audio source on the hub's own object (found when it becomes active).
  eng::Handle<eng::AudioSource> clickAudioSource;
  /// Result-panel buttons made not interactable briefly after a press.
  std::vector<eng::Handle<eng::Button>> vulnerableButtons;
  eng::Handle<eng::Button> pauseButton;
  eng::Handle<eng::Button> skipLevelButton;
  eng::Handle<eng::GameObject> headShotObject;
  eng::Handle<eng::GameObject> respawnHintTimer;
  eng::Handle<eng::GameObject> preFailedFadeCanvas;
  eng::Handle<eng::GameObject> allCanvasParent;
  eng::Handle<eng::GameObject> actionBulletCamera;
  std::vector<eng::Handle<eng::GameObject>> stars;
  eng::Handle<eng::GameObject> starsParent;
  eng::Handle<eng::GameObject> thanksButton;
  eng::Handle<eng::GameObject> rateUSButton;
  eng::Handle<eng::Text> feedBackText;
  std::string rate_Url;
  eng::Handle<eng::Text> infoText;
  eng::Handle<eng::Text> testText;
  /// HUD buttons that weapon selection hides while a gun is drawn: zoom,
  /// reload and the first grenade button; the second grenade button shows
  /// meanwhile.
  eng::Handle<eng::GameObject> zoomButton;
  eng::Handle<eng::GameObject> reloadButton;
  eng::Handle<eng::GameObject> grenadeButton;
  eng::Handle<eng::GameObject> grenadeButton2;

  AccessibleObjectsHandler();

  /// When the hub becomes active: its click source, the weapons' last hit
  /// point marker, Instance, and the stored look, sound and graphics settings.
  void awake() override;

  // --- the level start -------------------------------------------------------
  /// The level start (game time): HUD off in classic play, beginner
  /// protection, owned guns, the player's set-up, health kits, the level and
  /// kill texts, auto-fire, and the level-load event.
  eng::Routine StartLevel();
  /// The player's set-up (game time): the first gun, the rig's activation,
  /// every weapon with full reserves, the mode's controls and health.
  eng::Routine InitializePlayer();
  /// Raises the stored health kits to 5 when fewer, and shows them.
  void initializeHealthKits();
  /// Tells every soldier's health to stagger, so frozen reactions resume.
  void resetEnemyAnimation();
  /// Waits 0.05 s, then switches the kill camera's rig parts off; on again.
  eng::Routine DisableVekt();
  void enableVekt();
  void setMainCameraPositionRotation(float px, float py, float pz, float rx, float ry, float rz, float rw);
  static void printInText(const std::string& s);
  void dspTimeDisplayToText();
  // Animation events and scene bindings that do nothing.
  void ActionVideoCompleted() {}
  void ShowUI() {}
  void VideoNotAvailble() {}
  void setInitialGunForRespawn() {}
  void TutorialHandler(int /*id*/, bool /*status*/) {}

  // --- owned guns and the first gun -------------------------------------------
  /// Appends each gun index 0-14 whose stored key reads "Purchased".
  void CreateUnlockedGunsList();
  /// The first gun from the stored "LastSelectedGun" (unless respawning).
  void setInitialGun(bool isRespawn);
  /// Sniper levels always start with gun 14.
  void setInitialGunForSniperMode();
  /// The position of the selected gun (GunSelectionManager::weaponSelected)
  /// in unlockedGuns, the last one when it occurs more than once; 0 when it
  /// is absent.
  int getCurrentGunIndexInAvailableGuns() const;

  // --- the HUD and the settings the level start applies ----------------------
  /// Switches the in-play HUD on or off (controls, crosshair, radar, pause).
  void enableHud(bool trueFalse);
  /// The intro rig's name of classic level `levelNumber` picks a minimap layer.
  void setCurrentMapLayerForClassicEnv(int levelNumber);
  /// IsON true switches auto-fire off (fire button shown), false on.
  void AutoFireToggle(bool IsON);
  void AutoShootDEnabled() { AutoFireToggle(false); }
  void SensitivityHandler(float sensitivity);
  void SensitivityScopeHandler(float sensitivity);
  void QualitySettingsHandler(int index);

  // --- the kill report and the kill camera, as the soldiers reach them -------
  /// Every enemy death in the first-person modes: counts kills and
  /// headshots and moves the level on. `wasEnemy` and `killedEnemyIndex`
  /// matter only in team deathmatch (the dead one was on the opposing team;
  /// its slot in that team's list).
  void DeathCountUpdate(bool isHeadShot, bool wasEnemy, int killedEnemyIndex);
  /// Whether the kill camera can take the last soldier of the level: it
  /// always can (a kill camera that cannot run kills at once).
  bool IsActionCamAvailable();
  /// Starts the kill camera: the player's view off, the cinematic on. The
  /// camera aims at the weapon's last hit point; `target` (a part of the
  /// soldier handed over) names the soldier to kill should the last hit's
  /// soldier be gone. Without a cinematic to run (no kill-camera system or
  /// bullet, no sniper bullet template, no last hit point) the soldier dies
  /// at once and the view stays on.
  void StartActionCamera(eng::Handle<eng::Transform> target);
  /// The kill camera's hit: the last soldier hit dies (or, when it is gone,
  /// the soldier handed over).
  void killActionCamSoldier();
  /// A kill camera that cannot go on: the soldier dies now and the player's
  /// view comes back.
  void endActionCameraAtOnce();
  /// The player's view back: the rig, the weapon and main cameras with the
  /// listener, the HUD; the kill-camera system hidden.
  void handBackPlayerView();
  /// After a sniper kill camera (game time): waits `time` s, then the rig,
  /// the cameras and the HUD come back.
  eng::Routine enableOriginalCamerasAfterActionBullet(float time);
  /// The soldier handed to the kill camera.
  eng::Handle<Marlowen::HealthScript> actionCamSoldier;

  /// The HUD switch object: the target of the EnableIT among the HUD
  /// canvas group's children; null when there is none.
  eng::GameObject* hudSwitchObject() const;


  // --- the kill report, the classic waves and the level's end ----------------
  // (AccessibleObjectsHandlerResults.cpp, game/level/waves/, and the result
  // buttons in GamePlayButtonsHandler.cpp)
  /// How the level ended, once its result panel has paid the coins.
  enum class LevelResult { None, Won, Lost };
  LevelResult levelResult = LevelResult::None;
  /// A win or loss sequence has started: the level ends once, and every
  /// later start is logged and ignored (no second award).
  bool levelEndStarted = false;
  /// The cross-promoted games' store pages, settings of the build.
  std::string crossPromoGame1Url;
  std::string crossPromoGame2Url;

  /// The classic path of a kill: sting, headshot, count, next wave or the
  /// level's end.
  void postKillMode1(bool isHeadShot);
  /// The team-deathmatch path: the match's score and respawns.
  void postKillMode2(bool isHeadShot, bool wasEnemy, int killedPlayerIndex);
  /// One random kill sting on the kill source.
  void DelayedDeathSound();
  /// The next counted kill is the last one.
  bool DeathCountCheck() const;
  /// A kill toward the player level: every 20th kill of a run, counted from
  /// the 19th, raises the stored player level.
  static void increaseDeathCount();
  /// Game time: 1.5 s, then the wave plan and its first group.
  eng::Routine initEnemiesWave();
  /// Game time: one soldier every 0.5 s at hidden points, `n` in all.
  eng::Routine SpawnSoldierWaveGroup(int numOfSoldiersForCrntWave);
  /// A soldier template name drawn from levelsData.aISoldier; empty if none.
  std::string SelectSoldier();

  /// Real time: the win sequence, from the last kill to the reward or
  /// complete panel (7.5 s, 10 s with the gift-gun progress).
  eng::Routine preCompleteCoroutine();
  void ActivateGameplayRewardPanel();
  void LevelCompleted();
  eng::Routine DelayedComplete();
  /// Real time: the win's numbers and coins.
  eng::Routine StatsHandler();
  /// The next level becomes playable; every fifth unlock raises the player level.
  void saveMaxClearedLevelAfterLevelComplete();
  /// Freezes the player rig and hides the HUD.
  void disableControl();
  void preFailedMethod();
  /// Real time: the loss sequence, to the failed panel.
  eng::Routine preFailedCoroutine();
  void LevelFailed();
  /// Real time: a loss still pays the headshots and the picked coins.
  eng::Routine StatsHandlerForLevelFailed();
  eng::Routine preCompleteCoroutine2SkipPreComplete();
  void forceComplete();
  void forceFail();

  // Gift guns (the plan itself is giftGunsProgress's).
  void shouldShowRewardProgressLastGunCheckMethod();
  void unlockNewGun();
  /// The reward panel's claim: the gift gun, then the next level with it.
  void GameplayRewardHandler();

  // The result buttons.
  /// A pause, complete or failed panel button by name: "Thanks", "RateUS",
  /// "Restart", "Resume", "DoubleReward", "Home", "Next".
  void GamePlayButtonsHandler(const std::string& buttonName);
  /// Real time: the loading cover, then the menu screen to open.
  eng::Routine homeButton();
  /// Real time: the loading cover, then the next level through "Ads Scene".
  eng::Routine nextCoroutine();
  /// Real time: the loading cover, then the level again.
  eng::Routine restartCoroutine();
  void NextButton();
  void protectVulnerableButtons();
  void CpHandler();
  void Cp2Handler();
  void StarsHandler(int index);
  void OpenResetPanel();
  void ResetButton();
  void skipStartingCutscene();
  /// A rewarded video for the doubled reward, refused within 30 s of the last.
  void showDoubleRewardVideo();
  void EnableRateUS();
  void DisableRateUS();
  void unarm(bool trueFalse);

 private:
  void setPlayerHealth(float health);
  void registerResults();
  void registerResultButtons();
  /// Starts a level-end sequence unless one has started already.
  bool beginLevelEnd(const char* which);
};
