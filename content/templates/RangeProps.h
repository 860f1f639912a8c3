#pragma once
// The tuning of the firing range's props (content/data/range_props.json),
// checked when it is loaded: a bad table names the file, the record and the
// field.

#include <optional>
#include <string>

struct RangePropsLoad;

struct RangeExplosive {
  float hitPoints = 100.0f;
  float explosionDamage = 200.0f;
  float radius = 7.0f;
  float blastForce = 15.0f;
  float damageDelay = 0.2f;
};

struct RangeProps {
  float crateHitPoints = 60.0f;
  float witnessHitPoints = 1000.0f;
  RangeExplosive barrel;
  RangeExplosive grenade;
  /// Unpulled fuse of a thrown grenade; its launch speed, m/s.
  float fuseTime = 2.0f;
  float throwSpeed = 9.0f;
  float mineDamage = 200.0f;
  float mineRadius = 1.5f;
  float mineDelay = 0.2f;
  int ammoWeapon = 0;
  int ammoToAdd = 24;
  float characterHitPoints = 100.0f;
  float headMultiplier = 3.0f;

  static RangePropsLoad load(const std::string& path);
  static RangePropsLoad parse(const std::string& text, const std::string& file);
};

struct RangePropsLoad {
  std::optional<RangeProps> props;
  std::string error;  ///< "file: record: field ...: what is wrong" when props is empty
};
