#pragma once
// Static accessors for the commonly shared preference keys. Each accessor is
// one store access with the key's accessor default; the key constants come
// from PrefKeys (PlayerPrefManager::PlayerCash and PrefKeys::PlayerCash are
// the same constant). Code that needs a key without an accessor reads the
// store directly with the constant.

#include <string>

#include "engine/core/Behaviour.h"
#include "game/core/PrefKeys.h"

class PlayerPrefManager : public eng::Behaviour, public PrefKeys {
 public:
  /// Set when constructed; nothing reads it.
  int cash = 1000;

  static int clearedLevelsforGiftProg();
  static void saveClearedLevelsForGiftProg(int numberOfLevels);

  static int playerLevel();
  static void savePlayerLevel(int playerlevelNum);

  static int getCoinsEarnedForLevel(int levelNo);
  /// Stores `coins` only when it beats the level's stored best.
  static void setCoinsEarnedForLevel(int levelNo, int coins);

  static int TotalMatchesPlayed();
  static void addInTotalMatches();

  static std::string day7GiftLastPreviousReward();
  static void saveCurrentClamedAsPrevious(const std::string& prevReward);
  static int getDay7GiftsIndex();
  static void saveDay7GiftsIndex(int index);

  static bool isProfileCreated();
  static void saveProfileCreated();

  /// Health kits owned; 5 on a fresh install (direct reads see 0).
  static int TotalHealthKits();
  static void setTotal_HealthKits(int kits);

  static int currentLevel();
  static void saveCurrentLevel(int level);
  static int currentLevelTDM();
  static void saveCurrentLevelTDM(int TDMlevel);
  static int currentMode();
  static void saveCurrentMode(int mode);
  static int currentGraphicsLevel();
  static void setCurrentGraphicsLevel(int level);
  static float currentSensitivityLevel();
  static void setCurrentSensitivityLevel(float level);
  static float currentSensitivityScopeLevel();
  static void setCurrentSensitivityScopeLevel(float level);

  static int PlayerCashTotal();
  /// ADDS `cash` to the stored balance (callers pass rewards; the shops
  /// subtract prices by writing the key directly). The sum saturates at the
  /// int range instead of wrapping.
  static void setPlayerCash(int cash);
  /// Does nothing; kept for the scenes that bind it without an argument.
  static void setPlayerCash();

  /// Sets LevelSelectionHandlerV2::levelSelected to the highest unlocked
  /// classic level (1 on a fresh install), between 1 and 60.
  void setCurrentSelectedLevel();
};
