/*
 * Feeds small reward documents to the parser and checks what it accepts and how it words a
 * refusal. Both tests build their text with table(), which is valid apart from the wheel key or
 * chance under test.
 */
#include "game/services/RewardTables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a full document with seven equal days, four day-7 gifts and two wheel pieces. The key
// goes into the second piece only, while the chance goes into both.
std::string table(const std::string& wheelKey, const std::string& chance = "1") {
  std::string daily;
  for (int d = 0; d < 7; ++d) daily += std::string(d ? "," : "") + R"({"unit": "Coins", "reward": 100, "sprite": "c"})";
  return R"({"about": "test", "daily": [)" + daily + R"(],
    "day7Gifts": {"gun1": {"unit": "SRS A2", "reward": 0, "sprite": "g"},
                  "gun2": {"unit": "AM Rifle", "reward": 0, "sprite": "g"},
                  "healthkits": {"unit": "Health Kits", "reward": 5, "sprite": "h"},
                  "grenades": {"unit": "Grenades", "reward": 5, "sprite": "n"}},
    "wheel": [{"rewardType": "Coins", "icon": "c", "ItemPlayerPref": "PlayerCash", "Amount": 100, "Chance": )" +
         chance + R"(},
              {"rewardType": "Gems", "icon": "g", "ItemPlayerPref": ")" + wheelKey + R"(", "Amount": 1, "Chance": )" +
         chance + "}]}";
}

TEST(RewardTables, a_wheel_piece_must_pay_into_an_economy_key) {
  for (const char* key : {"PlayerCash", "Total_HealthKits", "TotalGrenades"}) {
    const RewardTablesLoad ok = parseRewardTables(table(key), "rewards.json");
    ASSERT_TRUE(ok.tables) << ok.error;
    EXPECT_EQ(ok.tables->wheel[1].ItemPlayerPref, key);
  }
  // The match is exact: "playerCash" fails on its case alone, and "Gems" is refused although it is
  // a valid reward type.
  for (const char* key : {"PrivacyStatus", "SRS A2", "playerCash", "Gems"}) {
    const RewardTablesLoad bad = parseRewardTables(table(key), "rewards.json");
    EXPECT_FALSE(bad.tables) << key;
    // A find result of 0 means the message starts with this text. Pieces are counted from one
    // there, so wheel[1] is "piece 2".
    EXPECT_EQ(bad.error.find("rewards.json: wheel piece 2: field \"ItemPlayerPref\""), 0u) << bad.error;
  }
}

TEST(RewardTables, a_wheel_that_can_land_nowhere_is_refused) {
  const RewardTablesLoad bad = parseRewardTables(table("PlayerCash", "0"), "rewards.json");
  EXPECT_FALSE(bad.tables);
  EXPECT_NE(bad.error.find("every piece has chance 0"), std::string::npos) << bad.error;
}

}  // namespace
