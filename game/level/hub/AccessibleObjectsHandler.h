#pragma once
// The per-level hub. For now it holds the statics that the advert facade,
// the boss mode and the player share with it, and the few fields the player
// reads; the class grows with the level code.
//
// The player reaches the hub's operations by name: "ZoomToggle" (bool),
// "updateHealthBar" (float health), "ShowSaveLifeUI" (int reward kind),
// "preFailedMethod" and "SetSprintButtonScale" (bool). The weapon inventory
// reaches "SwapGun" (bool: true = next), "AssignWeapon" (int gun index),
// "SwapGunImage" (int gun index), "showGetGrenadePanel" and "setAmmo" the
// same way.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/menus/GunSelectionManager.h"

namespace eng {
class Animator;
class Camera;
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace eng

class FPSPlayer;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponCustomScript;

class AccessibleObjectsHandler : public eng::Behaviour {
 public:
  static inline eng::Handle<AccessibleObjectsHandler> Instance;
  /// Coins for completing the level: the level record's reward, 9000 in
  /// boss levels.
  static inline int currentLevelReward = 5000;
  /// The player aims through iron sights or a scope (written by ZoomToggle).
  static inline bool isZoomed = false;

  // Pending rewarded-video results; the hub applies and clears them one per
  // frame, in this order, while no advert is on screen.
  static inline bool healthKitReward = false;
  static inline bool grenadeReward = false;
  static inline bool lifeSavedBool = false;
  static inline bool skipLevelRewardBool = false;
  static inline bool doubleRewardBool = false;

  // --- What the player's hit resolution reads and writes (the kill counts
  // and slow-motion rules of the level; the hub's own code grows later). ---
  /// The hit just resolved may end in a slow-motion kill: a headshot from
  /// more than 3 m in a level that allows slow motion.
  static inline bool slowmo = true;
  /// Slow-motion kills are enabled in this level.
  bool thereShouldBeSlomo = true;
  /// Soldiers killed in this level; soldiers to kill.
  int aiDeathCount = 0;
  int totalSoldiers = 1;
  /// Length factor of a slow-motion kill (blood waits slomoDelay x 0.25 s).
  float slomoDelay = 0.5f;
  /// While set, hits other than headshots leave a soldier's health unchanged.
  /// Constructed true; the gameplay template decides.
  bool enemyHealthUneffectedCheck = true;

  // --- The kill report and the kill camera, as the soldiers reach them. ---
  /// Every enemy death in the first-person modes: counts kills and
  /// headshots and moves the level on. `wasEnemy` and `killedEnemyIndex`
  /// matter only in team deathmatch (the dead one was on the opposing team;
  /// its slot in that team's list).
  void DeathCountUpdate(bool isHeadShot, bool wasEnemy, int killedEnemyIndex);
  /// Whether the kill camera can take the last soldier of the level.
  bool IsActionCamAvailable();
  /// Starts the kill camera; the target is not used (the camera aims at the
  /// weapon's last hit point).
  void StartActionCamera(eng::Handle<eng::Transform> target);
  /// The weapon camera's kick and reload animator (bool "fire").
  eng::Handle<eng::Animator> weaponCameraParentAnimator;

  /// Auto-fire is shooting: the input sampler holds the trigger for it.
  bool isAutoFiring = false;
  /// The weapons' own shot sounds are muted in favour of the looping gun sound.
  bool turnOffVektShootingSounds = false;
  /// The use-health-kit button; its animator pulses while health is low.
  eng::Handle<eng::GameObject> healthReviveButton;
  /// Shown while sprint is held.
  eng::Handle<eng::GameObject> sprintLockImage;
  /// The swipe tutorial's pointer.
  eng::Handle<eng::GameObject> SwipePointer;
  /// The sniper fire-button hint's pointers.
  eng::Handle<eng::GameObject> fireButtonLeftPointer;
  eng::Handle<eng::GameObject> fireButtonRightPointer;
  /// A reload is running (written by the weapon's reload).
  bool isChangingMag = false;
  /// The player may fire while sprinting.
  bool shootWhileSprint = true;

  // --- What the weapon inventory, the view and the gun sounds share with
  // the hub (held on the hub; its own code grows with the level code). ----
  /// The HUD is on; set only by enableHud.
  bool isgamestarted = false;
  /// Gun type of the selected gun: "Pistol_Gun", "Rifle_Gun", "Shot_Gun" or
  /// "Sniper_Gun".
  std::string selectedGunType = "Rifle_Gun";
  /// Owned gun indices in gun-index order; gunIndex is the selected gun's
  /// position in it.
  std::vector<int> unlockedGuns;
  int gunIndex = 0;
  /// The position of the selected gun (GunSelectionManager::weaponSelected)
  /// in unlockedGuns, the last one when it occurs more than once; 0 when it
  /// is absent.
  int getCurrentGunIndexInAvailableGuns() const;
  /// The last gun index chosen through weapon selection.
  int currentSelectedGun = 0;
  int lastGunSelected = 0;
  /// The look of the player rig.
  eng::Handle<SmoothMouseLook> smoothCamComponent;
  /// The per-gun weapon-camera records.
  eng::Handle<WeaponCustomScript> weaponCustomScript;
  /// The crosshair.
  eng::Handle<eng::CanvasGroup> crossHairCG;
  /// HUD buttons that weapon selection hides while a gun is drawn: zoom,
  /// reload and the first grenade button; the second grenade button shows
  /// meanwhile.
  eng::Handle<eng::GameObject> zoomButton;
  eng::Handle<eng::GameObject> reloadButton;
  eng::Handle<eng::GameObject> grenadeButton;
  eng::Handle<eng::GameObject> grenadeButton2;

  struct UIPanels {
    /// The in-play HUD.
    eng::Handle<eng::CanvasGroup> gameplayUIPanel;
    /// Offer of grenades for a rewarded video.
    eng::Handle<eng::GameObject> getGrenadePanel;
  };
  UIPanels uIPanels;
  struct TextData {
    /// Name of the selected gun.
    eng::Handle<eng::Text> gunNameText;
    /// Bullets left in the magazine, on the reload button.
    eng::Handle<eng::Text> bulletsLeftTextInReloadButton;
  };
  TextData textData;
  struct PlayerData {
    /// The weapon inventory.
    eng::Handle<PlayerWeapons> playerWeaponScript;
    /// The first-person player.
    eng::Handle<FPSPlayer> fpsPlayerScript;
    /// The player's view camera and the camera that draws the held weapon.
    eng::Handle<eng::Camera> mainCamera;
    eng::Handle<eng::Camera> weaponCamera;
    /// HUD image per gun index of the selected gun; weapon selection shows
    /// the image's name as the gun's name.
    std::vector<eng::Handle<eng::GameObject>> gunImages;
  };
  PlayerData playerData;
};

inline int AccessibleObjectsHandler::getCurrentGunIndexInAvailableGuns() const {
  int position = 0;
  for (size_t i = 0; i < unlockedGuns.size(); ++i)
    if (unlockedGuns[i] == GunSelectionManager::weaponSelected) position = static_cast<int>(i);
  return position;
}
