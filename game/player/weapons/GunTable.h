#pragma once
// The per-gun table (content/data/guns.json): the numbers a designer tunes
// for every gun of the gun index (damage, rates, magazine and reserve,
// range, pellets, fire mode, reload, zoom, recoil, gun type and the weapon
// camera's poses) and for the melee and unarmed entries. The table is
// authored for this project; only the gun order and names, the sniper rifle
// at 14 and the rules checked below are the game's own.
//
// Loading checks every field: a missing, mistyped, out-of-range or unknown
// field is an error naming the file, the record and the field.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/player/weapons/WeaponCustomScript.h"

class WeaponBehavior;

struct GunRecord {
  int index = 0;
  /// The weapon object's name, which is also the gun's stored key.
  std::string name;
  std::string gunType;
  int damage = 10;
  float fireRate = 0.097f;  ///< seconds between shots
  std::string fireMode;     ///< "auto", "semi" or "burst"
  int burstShots = 3;
  int magazine = 30;
  int reserve = 150;
  int maxAmmo = 999;
  float range = 100.0f;  ///< metres
  int pellets = 1;
  float spread = 0.0f;
  std::string reload;  ///< "magazine" (whole magazine) or "cartridge" (one at a time)
  float reloadTime = 1.75f;  ///< seconds (per cartridge for "cartridge")
  float readyTime = 0.6f;
  float zoomFOV = 55.0f;  ///< degrees
  float zoomSensitivity = 0.3f;
  bool scope = false;
  float kickUp = 7.0f;
  float kickSide = 2.0f;
  bool pistolSprintAnim = false;
  /// The camera animation its reload plays.
  std::string reloadCamera;
  weaponCameraSetting camera;
};

struct MeleeRecord {
  int index = 16;
  std::string name;
  bool unarmed = false;
  int damage = 0;
  float range = 1.0f;
  float fireRate = 0.5f;
  /// Seconds from the swing's start to its hit; 0 only for the empty hands.
  float swingDelay = 0.0f;
};

struct GunLoad;

class GunTable {
 public:
  /// Guns 0..15: fourteen guns with a stored key, the sniper rifle at 14
  /// and one further slot at 15.
  static constexpr int kGunCount = 16;
  /// The unarmed entry and the melee weapons, 16..19.
  static constexpr int kFirstMelee = 16;
  static constexpr int kMeleeCount = 4;
  /// The sniper mode's only gun.
  static constexpr int kSniperRifle = 14;

  std::string file;
  std::vector<GunRecord> guns;     ///< by gun index 0..15
  std::vector<MeleeRecord> melee;  ///< gun indices 16..19

  static GunLoad load(const std::string& path);
  /// Parses table text; `file` names it in error messages.
  static GunLoad parse(std::string_view text, const std::string& file);

  /// The record of a gun index; null outside 0..15.
  const GunRecord* gun(int index) const;
  /// The weapon-camera records by gun index (0..15).
  std::vector<weaponCameraSetting> cameraSettings() const;

  /// Writes a gun's numbers into a weapon record (magazine full).
  static void apply(const GunRecord& gun, WeaponBehavior& weapon);
  static void apply(const MeleeRecord& melee, WeaponBehavior& weapon);
  /// The reload camera animation the weapon code plays for a gun.
  static std::string expectedReloadCamera(int index, const std::string& reload, bool pistolSprintAnim);
};

struct GunLoad {
  std::optional<GunTable> table;
  std::string error;  ///< "file: record: field ...: what is wrong" when table is empty
};
