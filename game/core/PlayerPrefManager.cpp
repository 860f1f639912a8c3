/*
 * Maps typed getters and setters onto single keys of the preference store, with no cached copy, so
 * a getter sees what was last stored. Most setters overwrite; the coin record, the match counter
 * and the cash balance read the stored value first. The defaults passed here decide what a new
 * player starts with, so changing one changes a fresh install.
 */
#include "game/core/PlayerPrefManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/prefs/Prefs.h"
#include "game/menus/LevelSelectionHandlerV2.h"

using eng::Prefs;

namespace {
// Upper limit for the level that setCurrentSelectedLevel() may select.
constexpr int kLastClassicLevel = 60;
}

int PlayerPrefManager::clearedLevelsforGiftProg() { return Prefs::getInt(clearedLvlCounterForGiftProgPref, 0); }
void PlayerPrefManager::saveClearedLevelsForGiftProg(int numberOfLevels) {
  Prefs::setInt(clearedLvlCounterForGiftProgPref, numberOfLevels);
}

int PlayerPrefManager::playerLevel() { return Prefs::getInt(playerLevelPref, 0); }
void PlayerPrefManager::savePlayerLevel(int playerlevelNum) { Prefs::setInt(playerLevelPref, playerlevelNum); }

int PlayerPrefManager::getCoinsEarnedForLevel(int levelNo) { return Prefs::getInt(coinsEarnedForLevelKey(levelNo), 0); }
void PlayerPrefManager::setCoinsEarnedForLevel(int levelNo, int coins) {
  const std::string key = coinsEarnedForLevelKey(levelNo);
  // With 50 stored, 40 is ignored and 60 replaces it. An absent record reads as 0, so a result of
  // 0 writes nothing.
  if (coins > Prefs::getInt(key, 0)) Prefs::setInt(key, coins);
}

int PlayerPrefManager::TotalMatchesPlayed() { return Prefs::getInt(totalMatchesPlayed, 0); }
// A read followed by a write, so the count goes up by one per call.
void PlayerPrefManager::addInTotalMatches() { Prefs::setInt(totalMatchesPlayed, TotalMatchesPlayed() + 1); }

std::string PlayerPrefManager::day7GiftLastPreviousReward() { return Prefs::getString(day7GiftLastPreviousPref, ""); }
void PlayerPrefManager::saveCurrentClamedAsPrevious(const std::string& prevReward) {
  Prefs::setString(day7GiftLastPreviousPref, prevReward);
}
int PlayerPrefManager::getDay7GiftsIndex() { return Prefs::getInt(day7GiftPref, 0); }
void PlayerPrefManager::saveDay7GiftsIndex(int index) { Prefs::setInt(day7GiftPref, index); }

// Only a stored 1 counts; an absent key or another number reads as not created.
bool PlayerPrefManager::isProfileCreated() { return Prefs::getInt(ProfileCreated, 0) == 1; }
void PlayerPrefManager::saveProfileCreated() { Prefs::setInt(ProfileCreated, 1); }

// The 5 is not written by reading it; the key stays absent until a kit count is saved.
int PlayerPrefManager::TotalHealthKits() { return Prefs::getInt(Total_HealthKits, 5); }
void PlayerPrefManager::setTotal_HealthKits(int kits) { Prefs::setInt(Total_HealthKits, kits); }

int PlayerPrefManager::currentLevel() { return Prefs::getInt(CurrentLevel, 0); }
void PlayerPrefManager::saveCurrentLevel(int level) { Prefs::setInt(CurrentLevel, level); }
// Index 2 is the default map, unlike currentLevel(), which starts from 0.
int PlayerPrefManager::currentLevelTDM() { return Prefs::getInt(CurrentLevelTDM, 2); }
void PlayerPrefManager::saveCurrentLevelTDM(int TDMlevel) { Prefs::setInt(CurrentLevelTDM, TDMlevel); }
int PlayerPrefManager::currentMode() { return Prefs::getInt(CurrentMode, 1); }
void PlayerPrefManager::saveCurrentMode(int mode) { Prefs::setInt(CurrentMode, mode); }
int PlayerPrefManager::currentGraphicsLevel() { return Prefs::getInt(GraphicsQuality, 2); }
void PlayerPrefManager::setCurrentGraphicsLevel(int level) { Prefs::setInt(GraphicsQuality, level); }
float PlayerPrefManager::currentSensitivityLevel() { return Prefs::getFloat(Sensitvity, 0.71f); }
void PlayerPrefManager::setCurrentSensitivityLevel(float level) { Prefs::setFloat(Sensitvity, level); }
// Kept under its own key, so changing the normal sensitivity leaves the scoped one alone, though
// both start at 0.71.
float PlayerPrefManager::currentSensitivityScopeLevel() { return Prefs::getFloat(SensitvityScope, 0.71f); }
void PlayerPrefManager::setCurrentSensitivityScopeLevel(float level) { Prefs::setFloat(SensitvityScope, level); }

int PlayerPrefManager::PlayerCashTotal() { return Prefs::getInt(PlayerCash, 0); }

void PlayerPrefManager::setPlayerCash(int cash) {
  // The sum is taken in 64 bits because int addition could overflow before the clamp saw it. A
  // balance of 2147483600 plus 100 is stored as 2147483647, and a negative amount lowers the
  // balance.
  const int64_t sum = static_cast<int64_t>(PlayerCashTotal()) + cash;
  const int64_t lo = std::numeric_limits<int>::min();
  const int64_t hi = std::numeric_limits<int>::max();
  Prefs::setInt(PlayerCash, static_cast<int>(std::clamp(sum, lo, hi)));
}

void PlayerPrefManager::setPlayerCash() {}

void PlayerPrefManager::setCurrentSelectedLevel() {
  // A stored 0 or below (an edited or damaged save) selects the first level.
  LevelSelectionHandlerV2::levelSelected = std::clamp(Prefs::getInt(maxLevelClearedKey(1), 1), 1, kLastClassicLevel);
}
