#pragma once
// Every key of the preference store: the game's save format. Each constant
// names one key (or the fixed part of a composed key); its comment gives the
// value kind and the default its readers pass when the key is absent. Where
// readers of one key pass different defaults, each is listed, because a fresh
// install behaves by them. Game code names keys only through this header.
//
// Store conventions: a flag is an int, 1 set and 0 (or absent) not set; an
// item is owned when the string under its own name is "Purchased".

#include <array>
#include <string>
#include <string_view>

struct PrefKeys {
  // --- Economy and inventory ---------------------------------------------
  /// int, 0. Coin balance.
  static constexpr std::string_view PlayerCash = "PlayerCash";
  /// int; 5 through PlayerPrefManager::TotalHealthKits and the daily-reward
  /// claim, 0 in every direct read. Health kits owned.
  static constexpr std::string_view Total_HealthKits = "Total_HealthKits";
  /// int; 0, 5 in the daily-reward claim. Grenades owned.
  static constexpr std::string_view TotalGrenades = "TotalGrenades";
  /// int, 0, under item name + "_Bullets": bullets bought for a shop item.
  static constexpr std::string_view Bullets_Suffix = "_Bullets";
  /// int; 1, 0 in the player's unarm. Gun index carried into the next level.
  static constexpr std::string_view LastSelectedGun = "LastSelectedGun";

  // Guns: string under the gun's own name; the empty string, "NotPurchased"
  // in the player's weapon selection. "Purchased" = owned.
  static constexpr std::string_view Pistol = "Pistol";
  static constexpr std::string_view FN_Scar = "FN Scar";
  static constexpr std::string_view AK47 = "AK47";
  static constexpr std::string_view Armsel = "Armsel";
  static constexpr std::string_view Kriss_Vector = "Kriss Vector";
  static constexpr std::string_view SRS_A2 = "SRS A2";
  static constexpr std::string_view M64 = "M64";
  static constexpr std::string_view MP6 = "MP6";
  static constexpr std::string_view Slugger = "Slugger";
  static constexpr std::string_view PDR = "PDR";
  static constexpr std::string_view M416 = "M416";
  static constexpr std::string_view Blaster = "Blaster";
  static constexpr std::string_view CQ16 = "CQ16";
  static constexpr std::string_view HMG = "HMG";
  static constexpr std::string_view AM_Rifle = "AM Rifle";
  /// The gun keys by gun index 0..14.
  static constexpr std::array<std::string_view, 15> gunKeys{
      Pistol, FN_Scar, AK47, Armsel, Kriss_Vector, SRS_A2, M64, MP6,
      Slugger, PDR, M416, Blaster, CQ16, HMG, AM_Rifle};

  // --- Progress -----------------------------------------------------------
  /// int, under this + mode code (1, 2, 3): highest unlocked level of the
  /// mode, never lowered. Default 1 in the level list's mode selection, the
  /// next-button layout, the onboarding checks and setCurrentSelectedLevel;
  /// 0 in the hub, the menu's mode buttons, the level progress display, the
  /// profile screen, the sniper progress and the mode selection.
  static constexpr std::string_view MaxLevelCleared_Mode_ = "MaxLevelCleared_Mode_";
  /// int, 0. Written and read only by the skip-level reward.
  static constexpr std::string_view MaxClearedLevel = "MaxClearedLevel";
  /// int, 0. 1 once classic level 60 is completed.
  static constexpr std::string_view is60thLevelCleared = "is60thLevelCleared";
  /// int, 1. Last selected game mode code.
  static constexpr std::string_view CurrentMode = "CurrentMode";
  /// int, no reader. Mode code of each mode selection.
  static constexpr std::string_view LastModeSelected = "LastModeSelected";
  /// string, the empty string. "Unlocked": the mode may be entered.
  static constexpr std::string_view Mode_1 = "Mode_1";
  static constexpr std::string_view Mode_2 = "Mode_2";
  static constexpr std::string_view Mode_3 = "Mode_3";
  /// int, 2. Team-deathmatch map: 0..3 = build indices 6..9, 4 = random map.
  static constexpr std::string_view CurrentLevelTDM = "CurrentLevelTDM";
  /// int, 0. Accessor pair only; no component uses it.
  static constexpr std::string_view CurrentLevel = "CurrentLevel";
  /// int, 0. Player level of the profile, sniper and deathmatch screens.
  static constexpr std::string_view playerLevelPref = "playerLevelPref";
  /// int, 0. Levels cleared toward the next gift gun.
  static constexpr std::string_view clearedLvlCounterForGiftProgPref = "clrLvlsCntrForGiftProg";
  /// int, 0, under this + level number: best coins earned in that level.
  static constexpr std::string_view coinsEarnedForLevel = "coinsEarnedForLevel";
  /// int, 0. Team-deathmatch matches played.
  static constexpr std::string_view totalMatchesPlayed = "totalMatchesPlayed";

  // --- Onboarding and tutorials -------------------------------------------
  /// int, 0. Onboarding counter of the level-complete panel; 50 = finished.
  static constexpr std::string_view LevelCountForNextButton = "LevelCountForNextButton";
  /// int, 1. 0 = gun-purchase onboarding pending.
  static constexpr std::string_view GunPurchaseOnBoarding = "GunPurchaseOnBoarding";
  /// int, 1. 0 = onboarding toward team deathmatch pending.
  static constexpr std::string_view GoToTDM_ModeOnBoarding = "GoToTdmOnBoarding";
  /// int, 1. Never written, so tutorials always read as cleared.
  static constexpr std::string_view TutorialCleared = "TutorialCleared";
  /// int, 0. 1 after the first look movement up or to the right.
  static constexpr std::string_view swipeTutorialDone = "swipeTutorialDone";
  /// int, 0. 1 after the sniper zoom slider was first moved.
  static constexpr std::string_view sniperZoomSliderTutorialDone = "sniperZoomSliderTutorialDone";
  /// int, 0. 1 after the first shot fired in the sniper mode.
  static constexpr std::string_view fireButtonTutorialDone = "fireButtonTutorialDone";
  /// string, no reader. "Cleared" when level 1 completes.
  static constexpr std::string_view TutorialStatus = "TutorialStatus";
  /// int, no reader. 1, written by the direct-gameplay button.
  static constexpr std::string_view firstTimeGameOpenDone = "firstTimeGameOpenDone";
  /// int, no reader. Quality index chosen (0, 1, 2).
  static constexpr std::string_view QualitySelected = "QualitySelected";
  // Per-tutorial keys (int, 0) are named by the scene (CheckTutorial).

  // --- Settings -----------------------------------------------------------
  /// int, 2. Quality choice of the settings screens.
  static constexpr std::string_view GraphicsQuality = "graphicsQuality";
  /// float, 0.71. Look sensitivity.
  static constexpr std::string_view Sensitvity = "sensitivity";
  /// float, 0.71. Look sensitivity while scoped.
  static constexpr std::string_view SensitvityScope = "sensitivityScope";
  /// float, 1. Sound volume 0..1 (the mixer's "MusicVol").
  static constexpr std::string_view GameSoundsPref = "GameSoundsPref";
  /// float, 1. Music volume 0..1.
  static constexpr std::string_view GameMusicPref = "GameMusicPref";
  /// int, 1. 1 = aim assist on.
  static constexpr std::string_view AimAssistStatus = "AimAssistStatus";
  /// int, 0. 1 = anti-aliasing on.
  static constexpr std::string_view AntiAliasingStatus = "AntiAliasingStatus";
  /// int, 0. 1 = show the frame-rate label.
  static constexpr std::string_view fpsDispStatus = "fpsDispStatus";
  /// int, 0. 1 = optional visual effects on.
  static constexpr std::string_view VFXStatus = "VFXStatus";
  /// string, "Enabled" or "Disabled". "Enabled" at level start (the hub
  /// writes it when absent) and in the countdown HUD; the empty string in
  /// the weapon and the boss-mode gun.
  static constexpr std::string_view AutoShootStatus = "AutoShootStatus";
  /// int, 1. Never written: music always reads as on.
  static constexpr std::string_view MusicStatus = "MusicStatus";
  /// int, 0. Never written: its one reader always sees 0.
  static constexpr std::string_view SoundsStatus = "SoundsStatus";

  // --- Profile ------------------------------------------------------------
  /// string; "GUEST" on the profile and sniper screens, the empty string in
  /// team-deathmatch matches. "Guest" is written when the profile opens and
  /// the key is absent.
  static constexpr std::string_view player_name = "player_name";
  /// int, 0. Index of the chosen avatar image.
  static constexpr std::string_view player_avatar_index = "player_avatar_index";
  /// int, 0. 1 once the profile screen was opened from the menu.
  static constexpr std::string_view ProfileCreated = "ProfileCreated";

  // --- Touch-control layout (floats; default: the control's current value) --
  static constexpr std::string_view X_Suffix = "_X";
  static constexpr std::string_view Y_Suffix = "_Y";
  static constexpr std::string_view ScaleX_Suffix = "_ScaleX";
  static constexpr std::string_view ScaleY_Suffix = "_ScaleY";
  /// float, prefix of a control's first position and scale (used by reset).
  static constexpr std::string_view InitPositionAndScale_ = "InitPositionAndScale_";
  /// int, 0, under this + layout name: 1 once that layout's first positions
  /// were saved.
  static constexpr std::string_view InitPositionAndScaleSaved = "InitPositionAndScaleSaved";
  static constexpr std::array<std::string_view, 4> layoutNames{"Classic_Mod", "tdm_Mod", "Snipermod_Mod", "Boss_Mod"};

  // --- Consent, privacy, rating -------------------------------------------
  // The consent kit keeps its own status entry; its key is the kit's.
  /// string, "NotAccepted". "Accepted" once the privacy panel was accepted.
  static constexpr std::string_view PrivacyStatus = "PrivacyStatus";
  /// int, 0. Never written; the consent scene only prints it.
  static constexpr std::string_view AdsInitialised = "AdsInitialised";
  /// int, 0. 1 = the in-level rate-us panel is not offered again.
  static constexpr std::string_view RateUS = "RateUS";
  /// int, -1. Star rating given in the rate dialog.
  static constexpr std::string_view rating = "rating";

  // --- Rewards and side modes ---------------------------------------------
  /// int, 0. Rotation index of the day-7 gift.
  static constexpr std::string_view day7GiftPref = "day7GiftPref";
  /// string, the empty string. Unit name of the day-7 gift claimed last.
  static constexpr std::string_view day7GiftLastPreviousPref = "day7GiftLastPreviousPref";
  /// int, 0, no reader. Sum of all daily reward amounts claimed.
  static constexpr std::string_view MY_REWARD_KEY = "MY_REWARD_KEY";
  /// int, 0. Spin-wheel videos watched since the last extra spin.
  static constexpr std::string_view WatchedVideosForSpin = "WatchedVideosForSpin";
  /// string, "0". Time of the last wheel spin as a decimal tick count.
  static constexpr std::string_view LastDateSpin = "LastDateSpin";
  /// string, the empty string. The wheel's prizes won and not yet claimed,
  /// a JSON list of {"piece": index, "key": stored stock, "amount": n}.
  static constexpr std::string_view SpinWheelHeldPrizes = "SpinWheelHeldPrizes";
  // Daily-reward calendar keys; the calendar passes its own defaults and
  // adds "_" + its instance number when that number is not 0.
  /// int. Index of the daily reward claimed last.
  static constexpr std::string_view LastReward = "LastReward";
  /// string, ISO 8601 ("O" format). Claim time of that reward.
  static constexpr std::string_view LastRewardTime = "LastRewardTime";
  /// int. Hours of the calendar's test clock offset.
  static constexpr std::string_view DebugTime = "DebugTime";
  /// string. Time of the last claim in the timed-rewards calendar.
  static constexpr std::string_view TimedRewardsTime = "TimedRewardsTime";
  /// int; 1 in the boss side-mode's Next, 0 in its seventh wave system.
  static constexpr std::string_view LevelNumbers = "LevelNumbers";

  // --- Composed keys ------------------------------------------------------
  static std::string maxLevelClearedKey(int mode) { return join(MaxLevelCleared_Mode_, std::to_string(mode)); }
  static std::string coinsEarnedForLevelKey(int levelNo) { return join(coinsEarnedForLevel, std::to_string(levelNo)); }
  static std::string bulletsKey(std::string_view itemName) { return join(itemName, Bullets_Suffix); }
  /// A control's saved position or scale; `suffix` is one of the *_Suffix keys.
  static std::string controlKey(std::string_view control, std::string_view suffix) { return join(control, suffix); }
  static std::string initControlKey(std::string_view control, std::string_view suffix) {
    return join(InitPositionAndScale_, join(control, suffix));
  }
  static std::string initPositionAndScaleSavedKey(std::string_view layout) { return join(InitPositionAndScaleSaved, layout); }
  /// A calendar key: `base` alone for instance 0, else base + "_" + instance.
  static std::string calendarKey(std::string_view base, int instance) {
    // Appended piece by piece: GCC 12's optimiser misreads "_" + to_string(n).
    std::string key(base);
    if (instance != 0) {
      key += '_';
      key += std::to_string(instance);
    }
    return key;
  }

 private:
  static std::string join(std::string_view a, std::string_view b) {
    std::string s(a);
    s += b;
    return s;
  }
};

/// String values the store holds under the keys above.
struct PrefValues {
  static constexpr std::string_view Purchased = "Purchased";
  static constexpr std::string_view NotPurchased = "NotPurchased";
  static constexpr std::string_view Unlocked = "Unlocked";
  static constexpr std::string_view Accepted = "Accepted";
  static constexpr std::string_view NotAccepted = "NotAccepted";
  static constexpr std::string_view Enabled = "Enabled";
  static constexpr std::string_view Disabled = "Disabled";
  static constexpr std::string_view Cleared = "Cleared";
  static constexpr std::string_view Guest = "Guest";
};
