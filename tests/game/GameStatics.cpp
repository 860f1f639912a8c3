// Every game test starts from the game's statics as a fresh process has
// them, so the suite passes run one test per process (ctest) and all tests
// in one process alike. The listener puts them back before each test; a
// static the tests touch belongs in the list below with its program-start
// value. Handles need no entry: they read empty once their world is gone.

#include <gtest/gtest.h>

#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/flow/LevelSelection.h"
#include "game/boss/player/PlayerWapon.h"
#include "game/core/AdsAdopter.h"
#include "game/core/CalculateFPS.h"
#include "game/core/CheckMemory.h"
#include "game/core/SplashSceneController.h"
#include "game/core/deviceinfo.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/hub/giftGunsProgress.h"
#include "game/level/killcam/ActionCamController.h"
#include "game/level/killcam/CameraShaking.h"
#include "game/level/sniper/ChallengeController.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/level/tdm/MakeItInvincible.h"
#include "game/level/waves/EnemySpawner.h"
#include "game/menus/CheckTutorial.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/SocialNetworks.h"
#include "game/menus/UIHandlerV2.h"
#include "game/player/body/CameraShake1.h"
#include "game/player/body/InputControl.h"
#include "game/player/body/LookAtEnemy.h"
#include "game/player/body/MissedEffect.h"
#include "game/player/body/TapToFocus.h"
#include "game/player/weapons/AmmoText.h"
#include "game/player/weapons/MachineGunFire.h"
#include "game/player/weapons/PerspectiveSwitcher.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/race/BotSelector.h"
#include "game/race/ChkManager.h"
#include "game/race/ChkTrigger.h"
#include "game/race/LapSelector.h"
#include "game/race/LapTimeManager.h"
#include "game/services/AdDisplayEmptyScene.h"
#include "game/services/AdsProtocol.h"
#include "game/services/CloudClockBuilder.h"
#include "game/services/DailyRewardsManager.h"
#include "game/services/FireBaseInitialization.h"
#include "game/services/adsManager.h"

namespace {

// Writes a start value into a list of game statics before each test begins, so that what an
// earlier test left in them does not reach the next one. Five plain functions hold the values,
// grouped by area of the game, and a gtest listener calls them one after another from OnTestStart.
// The listener is put in place by a constant whose initialiser runs before the tests do. The
// functions overwrite without looking at the old value, and a static that is missing from them
// simply carries over from test to test.
void resetAdverts() {
  using A = AdsAdopter;
  A::rewardedVideoAdDisplayedRecently = A::interstitial2InitDone = A::interstitialInitDone = false;
  A::rewardedInitDone = A::dontShowAppOpenAd = A::interstitialDisplaying = A::adDisplaying = false;
  A::revivingPlayer = A::gamePaused = false;
  // Starts true, unlike the flags in the chains above, so it needs a line of its own.
  A::preCompleteRewardedClosed = true;
  // The loop runs over addresses because a braced list of the delegates themselves would hold
  // copies, and clearing a copy would leave the static bound. A delegate still bound from an
  // earlier test could call into objects whose world is gone.
  for (AdsDelegate* slot :
       {&A::bannerDel, &A::reqBannerDel, &A::reqRectBannerDel, &A::showRectBannerDel, &A::InterstitialDel,
        &A::reqInterstitialDel, &A::Interstitial2Del, &A::reqInterstitial2Del, &A::rewardedDel, &A::reqRewardedDel,
        &A::hideBannerDel, &A::hideRectBannerDel, &A::initializeFirebaseDel, &A::loadAppOpenAdDel,
        &A::showAppOpenAdDel, &A::destroyAllAdsDel, &A::lowFPSSettingDel, &A::checkAndsetDeviceForLowFPSDel,
        &A::admobSdkInitDel})
    *slot = nullptr;
  A::preRewardPanelDel = nullptr;
  A::firebaseLogDel = nullptr;
  A::firebaseLogLevelLoadDel = A::firebaseLogLevelFailDel = A::firebaseLogLevelCompleteDel = nullptr;
  A::bannerAdsRequestDone = A::adsBoolsResetDone = A::shouldReInitializeAds = false;
  AdDisplayEmptyScene::showInterstitial2 = false;
  // Emptied because entries added by one test would otherwise pile up over a run in one process.
  AdsProtocol::protocolTargetsFinalList.clear();
  DailyRewardsManager::shouldShowDailyReward = true;
  Harrowby::CloudClockBuilder::reset();
  adsManager::gameStartedLogged = false;
  FireBaseInitialization::CanFireBase = true;
}

void resetStartUp() {
  deviceinfo::deviceLevel = 0;
  CheckMemory::availableRam = 0;
  CalculateFPS::_isLowFPS = CalculateFPS::checkIfFPSImproved = false;
  SplashSceneController::isPrivacyAccepted = false;
}

void resetMenusAndLevel() {
  LevelSelectionHandlerV2::modeSelected = 1;
  LevelSelectionHandlerV2::levelSelected = 0;
  LevelSelectionHandlerV2::sniperModeLevelSelected = 0;
  GunSelectionManager::weaponSelected = 1;
  GunSelectionManager::gunRewardBool = GunSelectionManager::lessCashWatchVideoRewardBool = false;
  GunSelectionManager::rewardedVideoLoadAttemptDone = false;
  UIHandlerV2::_currentScreen = "MAIN_MENU";
  UIHandlerV2::shouldUpdateDailyRewardUI = UIHandlerV2::shouldInteract = true;
  UIHandlerV2::rewardIndex = 0;
  UIHandlerV2::sensitivityMultiplier = 0.0f;
  UIHandlerV2::sensitivityScopeMultiplier = 1.0f;
  CheckTutorial::comingFromNextBtn = false;
  GunSelectionManager::_gun_Specs_accessible.clear();
  UIHandlerV2::_gun_Specs_accessible.clear();
  SocialNetworks::pluginClass.clear();
  SocialNetworks::jObject.clear();

  using H = AccessibleObjectsHandler;
  H::currentLevelReward = 5000;
  H::isZoomed = false;
  H::healthKitReward = H::grenadeReward = H::lifeSavedBool = H::skipLevelRewardBool = H::doubleRewardBool = false;
  H::slowmo = true;
  H::deathCountforPlayerLevel = 0;
  EnemySpawner::previousRandom = 0;
  giftGunsProgress::clearedLevelsCounter = 0;
  ActionCamController::actionCamStarted = false;
  CameraShaking::hitAI = CameraShaking::fullSpeedTravel = false;
  SniperModeManager::swipeTutorialDone = SniperModeManager::fireButtonTutorialDone = false;
  SniperModeManager::zoomSliderTutorialDone = false;
  ObjectiveController::briefingWaitRunning = false;
  ChallengeController::resetStatics();
  // BossLevel also sets these two to false in its destructor; doing it here covers tests that
  // change them without that fixture.
  BossModeOrganizer::bossModePaused = BossModeOrganizer::bossModeStopped = false;
  MakeItInvincible::playerUndessolveTime = 6.5f;
  // BossLevel writes this in its constructor, after the listener has run, so the boss index a test
  // passes in replaces the 0 set here.
  LevelSelection::levelNumb = 0;
  PlayerWapon::FOV = false;
  PlayerWapon::damage = 15;
  PlayerWapon::range = 5000.0f;
  PlayerWapon::reloadTime = 0.0f;
}

// The chained assignments join only flags that share a start value. When the start value of one
// flag changes, take it out of its chain, or its neighbours change with it.
void resetPlayer() {
  InputControl::isFiring = InputControl::isMoving = false;
  InputControl::tempX = InputControl::tempY = 0.0f;
  LookAtEnemy::AimAssist = true;
  LookAtEnemy::canShoot = LookAtEnemy::enemyCaptured = false;
  TapToFocus::settingFocus = false;
  CameraShake1::shakeDuration = 0.0f;
  CameraShake1::shakeAmount = 0.7f;
  MissedEffect::isHeliMode = false;
  AmmoText::grenadeTextInitialized = false;
  WeaponBehavior::autoShoot = WeaponBehavior::aimAssist = false;
  WeaponBehavior::useKickUp = true;
  MachineGunFire::firstFireSound = false;
  PerspectiveSwitcher::orthoSizeMoreAccessable = 0.1f;
}

void resetRace() {
  BotSelector::nBots = 1;
  LapSelector::nLaps = 2;
  // ChkManager and LapTimeManager have functions of their own for this, so a static added to
  // either class needs a place in that function or a line here.
  ChkManager::clearStatics();
  ChkTrigger::startDis = false;
  LapTimeManager::resetTimer();
  LapTimeManager::MilliDisplay.clear();
}

// Overrides a single callback, since EmptyTestEventListener supplies empty bodies for the others.
// It holds no state, so one instance serves the whole run.
class ResetGameStatics : public ::testing::EmptyTestEventListener {
  // gtest calls this before it constructs the test object, so values set in a fixture constructor,
  // in SetUp or in the test body come later and stand.
  void OnTestStart(const ::testing::TestInfo&) override {
    resetAdverts();
    resetStartUp();
    resetMenusAndLevel();
    resetPlayer();
    resetRace();
  }
};

// Static initialisation appends the listener, ahead of RUN_ALL_TESTS in main. Append takes
// ownership, so the new has no matching delete here. No other file can refer to this constant, so
// the object file has to be linked directly into the test program: a linker may drop it from a
// static library, and the resets would silently stop.
const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetGameStatics);
  // The value is not read; the lambda returns something only so that it can initialise a constant.
  return true;
}();

}  // namespace
