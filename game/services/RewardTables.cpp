/*
 * Turns the JSON text of the prize tables into a RewardTables value or an error message.
 * loadRewardTables reads the file and passes its text to parseRewardTables, which checks the
 * calendar, the day-7 gifts and the wheel in that order, using readReward and readPiece for the
 * single records. A failed check throws, and the catch blocks in parseRewardTables turn that into
 * the error string. The tables are handed over after the last check, so a half-read table does not
 * come out.
 */
#include "game/services/RewardTables.h"

#include <fmt/format.h>

#include <array>

#include "engine/data/DataRecord.h"
#include "game/core/PrefKeys.h"

namespace {

using eng::data::DataError;
using eng::data::Json;
using eng::data::Record;

constexpr std::array<std::string_view, 3> kEconomyKeys{PrefKeys::PlayerCash, PrefKeys::Total_HealthKits,
                                                       PrefKeys::TotalGrenades};
constexpr int kMaxAmount = 1'000'000;

// Hands back the same reference it was given, so the check can sit inside a Record constructor
// call; the result lives no longer than `j`.
const Json& object(const std::string& file, const std::string& name, const Json& j) {
  if (!j.is_object()) throw DataError(fmt::format("{}: {}: must be an object, got {}", file, name, eng::data::shown(j)));
  return j;
}

// `units` narrows the names per call: a calendar day may use five, while gun1 of the day-7 gifts
// takes "SRS A2" alone.
Harrowby::Reward readReward(const std::string& file, const std::string& name, const Json& j,
                            std::initializer_list<std::string_view> units) {
  Record r(file, name, object(file, name, j));
  r.allow({"unit", "reward", "sprite"});
  Harrowby::Reward out;
  out.unit = r.oneOf("unit", units);
  out.reward = r.integer("reward", 0, kMaxAmount);
  out.sprite = r.text("sprite");
  return out;
}

WheelPiece readPiece(const std::string& file, int position, const Json& j) {
  const std::string name = fmt::format("wheel piece {}", position + 1);
  Record r(file, name, object(file, name, j));
  r.allow({"rewardType", "icon", "ItemPlayerPref", "Amount", "Chance"});
  WheelPiece p;
  const std::string type = r.oneOf("rewardType", {"Grenades", "Coins", "HealthKits", "Tags", "Gems"});
  // These lines mirror the list given to oneOf: a name added there without a line here would leave
  // rewardType at its starting value.
  if (type == "Grenades") p.rewardType = RewardType::Grenades;
  if (type == "Coins") p.rewardType = RewardType::Coins;
  if (type == "HealthKits") p.rewardType = RewardType::HealthKits;
  if (type == "Tags") p.rewardType = RewardType::Tags;
  if (type == "Gems") p.rewardType = RewardType::Gems;
  p.Icon = r.text("icon");
  p.ItemPlayerPref = r.text("ItemPlayerPref");
  // Type and key are checked apart, so a "Tags" or "Gems" piece still has to name one of the three
  // stored stocks.
  if (!RewardTables::isEconomyKey(p.ItemPlayerPref))
    r.fail("ItemPlayerPref", fmt::format("\"{}\" is not an economy key (PlayerCash, Total_HealthKits, TotalGrenades)",
                                         p.ItemPlayerPref));
  // The lower bound of 1 agrees with SpinWheelManager::restoreHeldPrizes, which drops a stored
  // prize whose amount is below 1.
  p.Amount = r.integer("Amount", 1, kMaxAmount);
  p.Chance = r.number("Chance", 0.0f, 1000.0f);
  return p;
}

}  // namespace

bool RewardTables::isEconomyKey(std::string_view key) {
  for (std::string_view k : kEconomyKeys)
    if (k == key) return true;
  return false;
}

RewardTablesLoad parseRewardTables(const std::string& text, const std::string& file) {
  RewardTablesLoad out;
  try {
    const Json doc = eng::data::parse(text, file);
    Record top(file, "table", object(file, "table", doc));
    top.allow({"about", "daily", "day7Gifts", "wheel"});
    top.text("about");
    RewardTables t;

    const Json& daily = top.require("daily");
    if (!daily.is_array() || daily.size() != 7)
      top.fail("daily", fmt::format("must be a list of the 7 days' prizes, got {}", eng::data::shown(daily)));
    for (size_t i = 0; i < daily.size(); ++i)
      t.daily.push_back(readReward(file, fmt::format("day {}", i + 1), daily[i],
                                   {"Coins", "Health Kits", "Grenades", "SRS A2", "AM Rifle"}));

    const Json& gifts = object(file, "day7Gifts", top.require("day7Gifts"));
    Record g(file, "day7Gifts", gifts);
    g.allow({"gun1", "gun2", "healthkits", "grenades"});
    t.day7.gun1 = readReward(file, "day7Gifts.gun1", g.require("gun1"), {"SRS A2"});
    t.day7.gun2 = readReward(file, "day7Gifts.gun2", g.require("gun2"), {"AM Rifle"});
    t.day7.healthkits = readReward(file, "day7Gifts.healthkits", g.require("healthkits"), {"Health Kits"});
    t.day7.grenades = readReward(file, "day7Gifts.grenades", g.require("grenades"), {"Grenades"});

    const Json& wheel = top.require("wheel");
    if (!wheel.is_array() || wheel.size() < 2 || wheel.size() > 12)
      top.fail("wheel", fmt::format("must be a list of 2 to 12 pieces, got {}", eng::data::shown(wheel)));
    float chances = 0;
    for (size_t i = 0; i < wheel.size(); ++i) {
      t.wheel.push_back(readPiece(file, static_cast<int>(i), wheel[i]));
      chances += t.wheel.back().Chance;
    }
    // The chances need no fixed total, just a sum above zero: 0, 0 and 5 pass, 0 and 0 do not.
    if (chances <= 0) top.fail("wheel", "every piece has chance 0: the wheel could land nowhere");
    out.tables = std::move(t);
  } catch (const DataError& e) {
    out.error = e.what();
  } catch (const Json::exception& e) {
    out.error = fmt::format("{}: {}", file, e.what());
  }
  return out;
}

RewardTablesLoad loadRewardTables(const std::string& path) {
  const std::optional<std::string> text = eng::data::readFile(path);
  if (!text) {
    RewardTablesLoad out;
    out.error = fmt::format("{}: cannot be read", path);
    return out;
  }
  return parseRewardTables(*text, path);
}
