#pragma once
// The enemy template table of boss mode: a data asset shared by reference,
// whose aiVehicles names the template of each enemy kind. Every spawner of
// boss mode reads it; each director and the boss organiser hold their own
// reference, so a scene may give them different tables.

#include <algorithm>
#include <string>
#include <vector>

struct ScriptableObj {
  /// The enemy kinds, the index into aiVehicles.
  enum Kind : int {
    TroopTruck = 1,
    FootSoldier = 2,
    Paratrooper = 3,
    ArmedJeep = 4,
    Tank = 5,
    DropHelicopter = 7,
    RocketSoldier = 8,
    BossShip = 9,
    MiniTank = 10,
    StarJeep = 14,
    HelicopterWithSoldiers = 15,
    FireHelicopter = 16,
    TruckHelicopter = 17,
  };
  static constexpr int kKinds = 18;

  std::string name;
  std::string description;
  /// Template names by kind; empty for a kind the table does not fill.
  std::vector<std::string> aiVehicles;
  /// Kinds whose template is stored hidden: a spawner that keeps the
  /// template's state (the mini tank's) makes a hidden copy.
  std::vector<int> hiddenKinds;

  /// The template of a kind, or empty (kinds outside the table included).
  const std::string& templateOf(int kind) const;
  bool storedHidden(int kind) const;
};
