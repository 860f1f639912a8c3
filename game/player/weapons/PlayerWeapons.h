#pragma once
// The weapon inventory, on the weapon object that follows the main camera.
// The position of a weapon object in weaponOrder is the game's gun index:
//
//   0 "Pistol"  1 "FN Scar"  2 "AK47"  3 "Armsel"  4 "Kriss Vector"
//   5 "SRS A2"  6 "M64"  7 "MP6"  8 "Slugger"  9 "PDR"  10 "M416"
//   11 "Blaster"  12 "CQ16"  13 "HMG"  14 "AM Rifle" (the sniper mode's gun)
//   15 a further gun slot without a stored key
//   16 unarmed  17 sword  18 knife  19 pan
//
// A weapon object's name is its stored key ("Purchased" under it = owned).
// Indices above 15 and the unarmed index hide the crosshair and leave the
// HUD gun name, the selected gun and the saved gun alone.
//
// SelectWeapon runs the selection sequence: the old weapon switches away,
// 0.2 s later the new one is drawn; the HUD, the zoom, the machine-gun loop
// and the stored "LastSelectedGun" follow. The inventory also handles the
// grenades (selection and the off-hand throw), dropping and the touch inputs
// for cycling, which ask the hub to swap to its next owned gun.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class AudioSource;
class GameObject;
}  // namespace eng

class AccessibleObjectsHandler;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class WeaponBehavior;

class PlayerWeapons : public eng::Behaviour {
 public:
  /// Guns 0, 3, 5, 13, 14, 15 and the knife and pan (18, 19) play their own
  /// shot sounds; every other index uses the machine-gun loop.
  static bool playsOwnFireSound(int gunIndex);
  /// The stored "LastSelectedGun", `fallback` when none is stored. A stored
  /// value that is not a gun of the gun table is logged and read as gun 1.
  static int readLastSelectedGun(int fallback);

  /// The gun index list (scene data).
  std::vector<eng::Handle<eng::GameObject>> weaponOrder;
  /// Grenades; currentGrenade indexes it. The first is the "Frag Grenade".
  std::vector<eng::Handle<eng::GameObject>> grenadeOrder;
  int currentGrenade = 0;
  /// Every weapon under this object, found at start.
  std::vector<eng::Handle<WeaponBehavior>> weaponBehaviors;
  /// Selected at start when owned.
  int firstWeapon = 0;
  int unarmedIndex = 16;
  /// Never droppable, not counted in totalWeapons.
  int backupWeapon = 1;
  /// Capacity read by the pickups.
  int maxWeapons = 10;
  /// Gun index of the current grenade.
  int grenadeWeapon = 0;
  /// Owned weapons from index 1 up that count toward the total.
  int totalWeapons = 0;
  int currentWeapon = 0;
  eng::Handle<WeaponBehavior> CurrentWeaponBehaviorComponent;
  eng::Handle<WeaponBehavior> GrenadeWeaponBehaviorComponent;
  /// Game time of the last selection; switching for 0.87 s after it.
  float switchTime = 0.0f;
  bool switching = false;
  /// sprintSwitching for 0.44 s after sprintSwitchTime.
  float sprintSwitchTime = 0.0f;
  bool sprintSwitching = false;
  /// A grenade shown by selection; cleared 2 s after grenDisplayTime.
  float grenDisplayTime = 0.0f;
  bool displayingGrenade = false;
  /// The weapon to return to after a grenade.
  int prevWepToGrenIndex = 0;
  bool pullGrenadeState = false;
  /// Set by the grenade weapon when its throw is done.
  bool grenadeThrownState = false;
  bool offhandThrowActive = false;
  /// A drop asks for the next weapon.
  bool dropWeapon = false;
  /// The weapon was dropped at death.
  bool deadDropped = false;
  bool allowGrenadeWhileFiring = false;
  /// The switch sound.
  eng::AudioClip changesnd;
  /// Added to the player object at start: 2D, no play on start.
  eng::Handle<eng::AudioSource> aSource;
  /// The weapon object's second audio source was paused by a zero time scale.
  bool audioPaused = false;
  /// Colour (red, green, blue) of a muzzle flash under water; its alpha
  /// comes from the shot. Authored for this project: a murky blue-green.
  eng::Vec3 waterMuzzleFlashColor{0.45f, 0.65f, 0.7f};
  /// Seconds an ejected shell rides with the weapon: normally, while
  /// fired dead-zone aiming, and in bullet time.
  float shellParentTime = 0.5f;
  float shellDzParentTime = 0.1f;
  float shellBtParentTime = 0.2f;
  /// Weapon shading inputs the weapons copy when they start.
  eng::Vec4 shadeColor{0};
  eng::Handle<eng::GameObject> sunLightObj;
  /// The running HUD-button sequence of the last selection.
  eng::RoutineHandle selectingWeaponCorObject;
  eng::Handle<AccessibleObjectsHandler> accessibleObjectsHandlerComponent;

  PlayerWeapons();

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void lateUpdate() override;

  /// Starts the selection sequence for a gun index.
  void SelectWeapon(int index, bool isOffhandThrow = false, bool endOffhandThrow = false);
  /// True selects the unarmed index; false the sniper rifle in the sniper
  /// mode, else the stored last gun.
  void unArm(bool trueFalse);
  /// After a respawn: the weapon dropped at death is owned again.
  void undoDeadDrop();
  /// Level start: every weapon owned with a full reserve (grenades follow
  /// the stored count through the hub).
  void GiveAllWeaponsAndAmmo();
  void DropWeapon(int weapon);
  void UpdateTotalWeapons();
  eng::Routine DisplayGrenadeSwitch();

  /// The weapon record at a gun index; null when there is none.
  WeaponBehavior* weaponAt(int index) const;

 private:
  eng::Routine SelectWeaponSequence(int index, bool isOffhandThrow, bool endOffhandThrow);
  eng::Routine HudButtons(int index);
  /// The zoom, reload and first grenade buttons, with the second grenade
  /// button the other way round.
  void showDrawButtons(bool zoomReloadGrenade) const;
  void findLinks();
  AccessibleObjectsHandler* hub() const;
  void callHub(const char* method, const eng::Arg& arg = {}) const;
  float levelTime() const;
  bool anotherCyclableWeapon() const;
  void stepInputs();
  void selectNextGrenade();
  void throwOffhand();

  eng::Handle<CameraControl> cameraControl_;
  eng::Handle<eng::GameObject> playerObj_;
  eng::Handle<InputControl> input_;
  eng::Handle<FPSRigidBodyWalker> walker_;
  eng::Handle<FPSPlayer> player_;
  eng::Handle<Ironsights> ironsights_;
  float startTime_ = 0.0f;
};
