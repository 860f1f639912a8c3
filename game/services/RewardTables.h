#pragma once
// The prize tables of the daily rewards and the spin wheel
// (content/data/rewards.json): the seven calendar prizes, the four day-7
// gifts of the weekly rotation and the pieces of the wheel. The numbers are
// authored for this project.
//
// Loading checks every field and stops with the file, the record and the
// field named. A wheel piece pays into one of the economy keys (coins,
// health kits, grenades); any other key is refused.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/PickerWheel.h"
#include "game/services/Reward.h"

struct Day7Gifts {
  Harrowby::Reward gun1;
  Harrowby::Reward gun2;
  Harrowby::Reward healthkits;
  Harrowby::Reward grenades;
};

struct RewardTables {
  /// Day 1 first; exactly seven.
  std::vector<Harrowby::Reward> daily;
  Day7Gifts day7;
  /// In wheel order.
  std::vector<WheelPiece> wheel;

  /// Whether a wheel prize may pay into `key`: the stored int stocks of the
  /// economy ("PlayerCash", "Total_HealthKits", "TotalGrenades").
  static bool isEconomyKey(std::string_view key);
};

struct RewardTablesLoad {
  std::optional<RewardTables> tables;
  std::string error;  ///< file, record and field, when `tables` is empty
};

RewardTablesLoad loadRewardTables(const std::string& path);
RewardTablesLoad parseRewardTables(const std::string& text, const std::string& file);
