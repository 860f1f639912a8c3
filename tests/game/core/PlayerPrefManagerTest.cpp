/*
 * These tests pin down the save format and the rules of the preference accessors. Two tables pair
 * each simple accessor with its literal key and its value on an empty store, and the tests loop
 * over them to check defaults, round trips and the state after a full delete. Accessors with rules
 * of their own, such as the cash balance, the coins per level and the selected level, have
 * separate tests. The tests often write or read the store directly, so that a getter and setter
 * sharing the same wrong key cannot pass.
 */
#include "game/core/PlayerPrefManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/support/SimHarness.h"

namespace {

using eng::Prefs;
using P = PlayerPrefManager;

// Keys are written as literals here, not through the constants, so a
// misspelled constant shows up as a save-format change.
struct IntAccessor {
  const char* key;
  int (*read)();
  void (*write)(int);
  // What the getter returns while the key is absent. It also serves as the base for the test
  // values, which add 3 or 7 to it so that a written value never equals the default.
  int freshValue;
};
// A new integer accessor needs only a row here to be covered by the fresh install, round trip and
// delete tests.
const std::vector<IntAccessor> kIntAccessors{
    {"clrLvlsCntrForGiftProg", P::clearedLevelsforGiftProg, P::saveClearedLevelsForGiftProg, 0},
    {"playerLevelPref", P::playerLevel, P::savePlayerLevel, 0},
    {"day7GiftPref", P::getDay7GiftsIndex, P::saveDay7GiftsIndex, 0},
    {"Total_HealthKits", P::TotalHealthKits, P::setTotal_HealthKits, 5},
    {"CurrentLevel", P::currentLevel, P::saveCurrentLevel, 0},
    {"CurrentLevelTDM", P::currentLevelTDM, P::saveCurrentLevelTDM, 2},
    {"CurrentMode", P::currentMode, P::saveCurrentMode, 1},
    {"graphicsQuality", P::currentGraphicsLevel, P::setCurrentGraphicsLevel, 2},
};

struct FloatAccessor {
  const char* key;
  float (*read)();
  void (*write)(float);
  float freshValue;
};
const std::vector<FloatAccessor> kFloatAccessors{
    {"sensitivity", P::currentSensitivityLevel, P::setCurrentSensitivityLevel, 0.71f},
    {"sensitivityScope", P::currentSensitivityScopeLevel, P::setCurrentSensitivityScopeLevel, 0.71f},
};

// Shared by the untouched store and the store after a full delete, so both must look the same
// through the accessors.
void expectFreshInstall() {
  for (const IntAccessor& a : kIntAccessors) EXPECT_EQ(a.read(), a.freshValue) << a.key;
  for (const FloatAccessor& a : kFloatAccessors) EXPECT_FLOAT_EQ(a.read(), a.freshValue) << a.key;
  EXPECT_EQ(P::PlayerCashTotal(), 0);
  EXPECT_EQ(P::TotalMatchesPlayed(), 0);
  EXPECT_EQ(P::getCoinsEarnedForLevel(1), 0);
  EXPECT_EQ(P::day7GiftLastPreviousReward(), "");
  EXPECT_FALSE(P::isProfileCreated());
}

TEST(PlayerPrefManager, fresh_install_reads_every_accessor_default) {
  eng::test::SimHarness h;
  expectFreshInstall();
  // The getter has just returned 5 for this key, yet a direct read gives 0: the default belongs to
  // the accessor, and reading does not write it to the store.
  EXPECT_EQ(Prefs::getInt("Total_HealthKits"), 0) << "direct reads of health kits pass no default";
}

TEST(PlayerPrefManager, accessors_write_and_read_their_own_keys) {
  eng::test::SimHarness h;
  for (const IntAccessor& a : kIntAccessors) {
    a.write(a.freshValue + 7);
    // The fallback of -1 makes a missing key fail the check. For the health kits, 5 + 7 = 12 must
    // be found under the literal key.
    EXPECT_EQ(Prefs::getInt(a.key, -1), a.freshValue + 7) << a.key;
    EXPECT_EQ(a.read(), a.freshValue + 7) << a.key;
  }
  for (const FloatAccessor& a : kFloatAccessors) {
    a.write(0.3f);
    EXPECT_FLOAT_EQ(Prefs::getFloat(a.key, -1.0f), 0.3f) << a.key;
    EXPECT_FLOAT_EQ(a.read(), 0.3f) << a.key;
  }
  P::saveCurrentClamedAsPrevious("Coins");
  EXPECT_EQ(Prefs::getString("day7GiftLastPreviousPref"), "Coins");
  EXPECT_EQ(P::day7GiftLastPreviousReward(), "Coins");

  P::saveProfileCreated();
  EXPECT_EQ(Prefs::getInt("ProfileCreated"), 1);
  EXPECT_TRUE(P::isProfileCreated());

  P::addInTotalMatches();
  P::addInTotalMatches();
  EXPECT_EQ(Prefs::getInt("totalMatchesPlayed"), 2);
  EXPECT_EQ(P::TotalMatchesPlayed(), 2);
}

TEST(PlayerPrefManager, after_delete_all_every_default_applies_again) {
  eng::test::SimHarness h;
  // Each value is moved off its default first; otherwise the check after the delete would pass
  // even if nothing had been removed.
  for (const IntAccessor& a : kIntAccessors) a.write(a.freshValue + 3);
  for (const FloatAccessor& a : kFloatAccessors) a.write(0.2f);
  P::setPlayerCash(900);
  P::addInTotalMatches();
  P::setCoinsEarnedForLevel(1, 50);
  P::saveCurrentClamedAsPrevious("Grenades");
  P::saveProfileCreated();

  Prefs::deleteAll();
  expectFreshInstall();
}

TEST(PlayerPrefManager, set_player_cash_adds_to_the_balance_and_saturates) {
  eng::test::SimHarness h;
  P::setPlayerCash(500);
  // The argument is an amount to add, not a new balance: 500 and then 250 give 750, and -100
  // brings that to 650.
  P::setPlayerCash(250);
  EXPECT_EQ(Prefs::getInt("PlayerCash"), 750);
  P::setPlayerCash(-100);
  EXPECT_EQ(P::PlayerCashTotal(), 650);
  P::setPlayerCash();
  EXPECT_EQ(P::PlayerCashTotal(), 650) << "the overload without an argument does nothing";

  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // The balance is written directly to sit 10 below the limit. Adding 1000 would overflow an int,
  // so the sum must stop at the maximum; the case below does the same at the minimum.
  Prefs::setInt("PlayerCash", kMax - 10);
  P::setPlayerCash(1000);
  EXPECT_EQ(P::PlayerCashTotal(), kMax);
  Prefs::setInt("PlayerCash", kMin + 5);
  P::setPlayerCash(-1000);
  EXPECT_EQ(P::PlayerCashTotal(), kMin);
}

TEST(PlayerPrefManager, coins_earned_for_a_level_only_rise) {
  eng::test::SimHarness h;
  P::setCoinsEarnedForLevel(3, 0);
  EXPECT_FALSE(Prefs::hasKey("coinsEarnedForLevel3")) << "0 does not beat the default 0";
  P::setCoinsEarnedForLevel(3, 200);
  // A lower result is ignored and an equal one changes nothing, so 200 stands until 201 beats it.
  P::setCoinsEarnedForLevel(3, 150);
  P::setCoinsEarnedForLevel(3, 200);
  EXPECT_EQ(Prefs::getInt("coinsEarnedForLevel3"), 200);
  P::setCoinsEarnedForLevel(3, 201);
  EXPECT_EQ(P::getCoinsEarnedForLevel(3), 201);
  EXPECT_EQ(P::getCoinsEarnedForLevel(30), 0) << "level 30 is a key of its own";
}

TEST(PlayerPrefManager, current_selected_level_is_the_highest_unlocked_classic_level_between_1_and_60) {
  eng::test::SimHarness h;
  PlayerPrefManager& prefs = h.world().create("Prefs").addComponent<PlayerPrefManager>();
  EXPECT_EQ(prefs.cash, 1000);

  struct Case {
    std::optional<int> stored;  // empty: absent
    int expected;
  };
  // The absent case must come first, because the later cases leave the key in the store. Anything
  // below 1 gives 1 and anything above 60 gives 60, so 61 and 75 both end at 60.
  for (const Case& c : {Case{std::nullopt, 1}, Case{0, 1}, Case{-7, 1}, Case{std::numeric_limits<int>::min(), 1},
                        Case{17, 17}, Case{60, 60}, Case{61, 60}, Case{75, 60}}) {
    if (c.stored) Prefs::setInt("MaxLevelCleared_Mode_1", *c.stored);
    // Zero lies outside the range of 1 to 60, so a call that failed to set the level could not
    // pass on the result of the case before.
    LevelSelectionHandlerV2::levelSelected = 0;
    prefs.setCurrentSelectedLevel();
    EXPECT_EQ(LevelSelectionHandlerV2::levelSelected, c.expected) << "stored " << c.stored.value_or(-1);
  }
}

TEST(PrefKeys, misspelled_and_composed_keys_are_the_save_format) {
  EXPECT_EQ(P::Sensitvity, "sensitivity");
  EXPECT_EQ(P::SensitvityScope, "sensitivityScope");
  EXPECT_EQ(P::GraphicsQuality, "graphicsQuality");
  EXPECT_EQ(P::GoToTDM_ModeOnBoarding, "GoToTdmOnBoarding");
  EXPECT_EQ(P::clearedLvlCounterForGiftProgPref, "clrLvlsCntrForGiftProg");
  EXPECT_EQ(P::gunKeys[1], "FN Scar");
  EXPECT_EQ(P::gunKeys[4], "Kriss Vector");
  EXPECT_EQ(P::gunKeys[5], "SRS A2");
  EXPECT_EQ(P::gunKeys[14], "AM Rifle");

  EXPECT_EQ(PrefKeys::maxLevelClearedKey(3), "MaxLevelCleared_Mode_3");
  EXPECT_EQ(PrefKeys::coinsEarnedForLevelKey(12), "coinsEarnedForLevel12");
  EXPECT_EQ(PrefKeys::bulletsKey("Grenade"), "Grenade_Bullets");
  EXPECT_EQ(PrefKeys::controlKey("FireButton", PrefKeys::X_Suffix), "FireButton_X");
  EXPECT_EQ(PrefKeys::initControlKey("FireButton", PrefKeys::ScaleY_Suffix), "InitPositionAndScale_FireButton_ScaleY");
  // The layout name follows the prefix with no separator, unlike the control keys above, which
  // join their parts with underscores.
  EXPECT_EQ(PrefKeys::initPositionAndScaleSavedKey(PrefKeys::layoutNames[1]), "InitPositionAndScaleSavedtdm_Mod");
  // Index 0 uses the bare key, and index 2 gets the suffix _2.
  EXPECT_EQ(PrefKeys::calendarKey(PrefKeys::LastReward, 0), "LastReward");
  EXPECT_EQ(PrefKeys::calendarKey(PrefKeys::LastRewardTime, 2), "LastRewardTime_2");
}

}  // namespace
