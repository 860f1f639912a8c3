// The level hub's result buttons: where "Next", "Home" and "Restart" lead
// (the next level through the interstitial scene, the menu screen to open, a
// reload), the doubled reward by rewarded video, the in-level rate panel
// and the smaller scene-bound buttons.

#include "game/level/hub/GamePlayButtonsHandler.h"

#include <fmt/format.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/AudioManager.h"
#include "game/core/DontDest.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/hub/ResultPanels.h"
#include "game/level/tdm/TDMManager.h"
#include "game/menus/CheckTutorial.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/UIHandlerV2.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/services/AdDisplayEmptyScene.h"
#include "game/services/AdsProtocol.h"
#include "game/services/DailyRewardsManager.h"

namespace {

constexpr int kTeamDeathmatch = 2;
constexpr int kSniper = 3;
constexpr int kBossEvery = 5;
constexpr int kLastSniperLevel = 20;
constexpr int kTdmOnBoardingLevel = 4;
/// "LevelCountForNextButton" at the gun-purchase onboarding step.
constexpr int kGunPurchaseOnBoardingStep = 3;
constexpr int kMainMenuScene = 2;
constexpr int kGunScreenScene = 3;
constexpr int kRateStars = 4;
constexpr int kDoubleRewardKind = 5;

int mode() { return LevelSelectionHandlerV2::modeSelected; }

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

AudioManager* audioManager() { return GenericSingletonClass<AudioManager>::instance.get(); }

void destroyTemplateHolder(eng::World& world) {
  if (DontDest* holder = DontDest::_Instance.get()) world.destroy(&holder->gameObject());
}

// Destroys what the list's handles still point to. The list itself is not emptied, so a later pass
// can meet handles that give nothing, which the null test skips.
void freeMemoryForAdvert(eng::World& world) {
  for (const eng::Handle<eng::GameObject>& heavy : AdsProtocol::protocolTargetsFinalList)
    if (eng::GameObject* o = heavy.get()) world.destroy(o);
}

}  // namespace

// Binds names to methods so that they can be reached by string. A name changed here must change in
// its callers too, such as the delayed DisableRateUS in StarsHandler.
void AccessibleObjectsHandler::registerResultButtons() {
  const auto flag = [](const eng::Arg& a) {
    const bool* b = std::any_cast<bool>(&a);
    return b ? *b : eng::argInt(a) != 0;
  };
  method("GamePlayButtonsHandler", [this](const eng::Arg& a) { GamePlayButtonsHandler(eng::argString(a)); });
  routine("homeButton", [this] { return homeButton(); });
  routine("nextCoroutine", [this] { return nextCoroutine(); });
  routine("restartCoroutine", [this] { return restartCoroutine(); });
  method("NextButton", [this] { NextButton(); });
  method("protectVulnerableButtons", [this] { protectVulnerableButtons(); });
  method("CpHandler", [this] { CpHandler(); });
  method("Cp2Handler", [this] { Cp2Handler(); });
  method("StarsHandler", [this](const eng::Arg& a) { StarsHandler(eng::argInt(a)); });
  method("OpenResetPanel", [this] { OpenResetPanel(); });
  method("ResetButton", [this] { ResetButton(); });
  method("skipStartingCutscene", [this] { skipStartingCutscene(); });
  method("showDoubleRewardVideo", [this] { showDoubleRewardVideo(); });
  method("EnableRateUS", [this] { EnableRateUS(); });
  method("DisableRateUS", [this] { DisableRateUS(); });
  method("unarm", [this, flag](const eng::Arg& a) { unarm(flag(a)); });
}

// Every press first triggers the press protection and is then dropped if the level is already
// being left. An unknown name falls through without further effect. nextCoroutine comes back in
// here with the Home name, so it passes the same checks.
void AccessibleObjectsHandler::GamePlayButtonsHandler(const std::string& buttonName) {
  using namespace result_buttons;
  eng::Log::info("5  levelSelectedInNextCoroutine():");
  protectVulnerableButtons();
  if (unloadingStarted) {
    eng::Log::info("5a  levelSelectedInNextCoroutine():");
    return;
  }
  const int level = LevelSelectionHandlerV2::levelSelected;
  // The stored 1 keeps EnableRateUS from opening the panel again, for Thanks as well as for
  // RateUS.
  if (buttonName == kThanks) {
    show(uIPanels.rateUSPanel, false);
    eng::Prefs::setInt(PrefKeys::RateUS, 1);
  } else if (buttonName == kRateUS) {
    show(uIPanels.rateUSPanel, false);
    eng::Prefs::setInt(PrefKeys::RateUS, 1);
    eng::Platform::openUrl(rate_Url);
  } else if (buttonName == kRestart) {
    eng::Log::info("inside restart case");
    // Restart claims the leave at the press, as restartCoroutine never looks at the flag. Home and
    // Next test and set it only after their waits.
    unloadingStarted = true;
    AdsAdopter::gamePaused = false;
    startRoutine(restartCoroutine(), "restartCoroutine");
  } else if (buttonName == kResume) {
    AdsAdopter::gamePaused = false;
    if (!call("Paused")) eng::Log::warning("resume: the hub has no pause in this build");
  } else if (buttonName == kDoubleReward) {
    showDoubleRewardVideo();
  } else if (buttonName == kHome) {
    AdsAdopter::gamePaused = false;
    if (level == kTdmOnBoardingLevel) CheckTutorial::comingFromNextBtn = true;
    startRoutine(homeButton(), "homeButton");
  } else if (buttonName == kNext) {
    if (level == kTdmOnBoardingLevel) CheckTutorial::comingFromNextBtn = true;
    AudioManager* audio = audioManager();
    if (audio) audio->stopCounterSound();
    // Before a boss level, after the sniper campaign and at the gun-purchase
    // onboarding step, Next goes Home.
    const bool home = (mode() != kSniper && (level + 1) % kBossEvery == 0) ||
                      (mode() == kSniper && level == kLastSniperLevel) ||
                      eng::Prefs::getInt(PrefKeys::LevelCountForNextButton, 0) == kGunPurchaseOnBoardingStep;
    // Outside sniper mode level 4 goes Home, because 4 + 1 is a multiple of 5, and level 5 goes
    // on. In sniper mode level 4 goes on and level 20 goes Home.
    if (home) {
      startRoutine(homeButton(), "homeButton");
      if (audio) audio->stopOceanFx();
    } else {
      startRoutine(nextCoroutine(), "nextCoroutine");
    }
  }
}

// Waits under the loading panel, then settles the level number and the menu screen before loading.
// The sounds stop and the template holder goes even when another leave got ahead during the wait;
// only level, screen and scene are guarded by the flag.
eng::Routine AccessibleObjectsHandler::homeButton() {
  DailyRewardsManager::shouldShowDailyReward = true;
  show(uIPanels.LoadingPanelForRestart, true);
  AdsAdopter::showRectBanner();
  // Real seconds, because the pause panel may have left the time scale near 0, and a scaled wait
  // would hardly end.
  co_await eng::waitRealSeconds(2.5f);

  destroyTemplateHolder(world());
  if (AudioManager* audio = audioManager()) {
    audio->stopOceanFx();
    audio->stopCounterSound();
  }
  if (eng::AudioSource* click = clickAudioSource.get()) click->playOneShot(clickSFX);
  if (eng::AudioSource* music = sfxData.musicAudioSource.get()) music->volume = 0.0f;
  // A leave already under way has chosen where it goes, and with which level.
  if (unloadingStarted) co_return;
  int& level = LevelSelectionHandlerV2::levelSelected;
  // After a win the menu offers the next level.
  const bool won = result_panels::showsWin(uIPanels.levelCompletePanel, levelResult == LevelResult::Won);
  // The number of levels caps the rise: with 20 levels, a win on 19 offers 20 and a win on 20
  // stays there.
  if (won && level < static_cast<int>(levelsData.soldiersCount.size())) ++level;
  unloadingStarted = true;

  // The later tests override the earlier ones: first the mode, then the ads set-up, then the mode
  // selection at level 6.
  std::string screen = "LEVEL_SELECTION_CLASSIC";
  if (mode() == kTeamDeathmatch) screen = "LEVEL_SELECTION_TDM";
  if (AdsAdopter::shouldReInitializeAds) {
    AdsAdopter::shouldReInitializeAds = false;
    screen = "MAIN_MENU";
  }
  // The gun-purchase step beats the screens chosen above: it names its own, loads its own scene
  // and ends before the main menu load.
  if (eng::Prefs::getInt(PrefKeys::LevelCountForNextButton, 0) == kGunPurchaseOnBoardingStep) {
    eng::Prefs::setInt(PrefKeys::GunPurchaseOnBoarding, 0);
    UIHandlerV2::_currentScreen = "GUN_SELECTION";
    world().loadScene(kGunScreenScene);
    co_return;
  }
  // The level is tested after the raise, so winning level 5 arrives here as 6. The default of 1
  // means that a pref never stored does not take this branch.
  if (level == 6 && eng::Prefs::getInt(PrefKeys::GoToTDM_ModeOnBoarding, 1) == 0) {
    eng::Log::info("Going to Mode Selection after Boss Mode");
    screen = "LEVEL_SELECTION";
    CheckTutorial::comingFromNextBtn = false;
  }
  UIHandlerV2::_currentScreen = screen;
  world().loadScene(kMainMenuScene);
}

// Clears away the complete panel and the heavy objects first, waits 2 s, then either asks for the
// ad scene and raises the level or hands over to Home.
eng::Routine AccessibleObjectsHandler::nextCoroutine() {
  show(uIPanels.LoadingPanelForRestart, true);
  AdsAdopter::showRectBanner();
  if (eng::GameObject* complete = result_panels::object(uIPanels.levelCompletePanel)) complete->setActive(false);
  freeMemoryForAdvert(world());
  co_await eng::waitRealSeconds(2.0f);

  eng::Log::info("1  levelSelectedInNextCoroutine():");
  if (eng::AudioSource* click = clickAudioSource.get()) click->playOneShot(clickSFX);
  int& level = LevelSelectionHandlerV2::levelSelected;
  const int levels = static_cast<int>(levelsData.soldiersCount.size());
  eng::Log::info(fmt::format("levelSelected: {}, levelsData.soldiersCount.Length:{}", level, levels));
  if (level < levels) {
    // The flag is left set here, since homeButton reads it to choose the main menu and clears it
    // itself.
    if (AdsAdopter::shouldReInitializeAds) {
      eng::Log::info("=====++++Going to menu from Next Functionality+++");
      GamePlayButtonsHandler(result_buttons::kHome);
      co_return;
    }
    eng::Log::info("++++Performning Next Functionality+++");
    destroyTemplateHolder(world());
    // A leave that got ahead during the wait keeps its own scene; the ad scene is requested only
    // if there was none.
    if (!unloadingStarted) {
      unloadingStarted = true;
      AdDisplayEmptyScene::showInterstitial2 = true;
      world().loadScene("Ads Scene");
    }
    ++level;
    eng::Log::info(fmt::format("Post: levelSelected: {}, levelsData.soldiersCount.Length:{}", level, levels));
  } else {
    eng::Log::info("3  levelSelectedInNextCoroutine():");
    GamePlayButtonsHandler(result_buttons::kHome);
  }
  eng::Log::info("4  levelSelectedInNextCoroutine():");
}

// Outside team deathmatch the same scene is loaded again with levelSelected unchanged. A team
// deathmatch waits 2.5 s and then 2 s more, 4.5 s in all, before the match is told by name to
// restart.
eng::Routine AccessibleObjectsHandler::restartCoroutine() {
  if (eng::AudioSource* click = clickAudioSource.get()) click->playOneShot(clickSFX);
  show(uIPanels.LoadingPanelForRestart, true);
  AdsAdopter::showRectBanner();
  if (AudioManager* audio = audioManager()) {
    audio->stopOceanFx();
    audio->stopCounterSound();
  }
  co_await eng::waitRealSeconds(2.5f);
  if (mode() != kTeamDeathmatch) {
    eng::Log::info("restart, mode selected 1");
    world().loadScene(world().activeScene().buildIndex);
    co_return;
  }
  // A match restarts in place.
  co_await eng::waitRealSeconds(2.0f);
  if (TDMManager* tdm = TDMManager::Instance.get()) tdm->call("tdmRestart");
}

// Goes straight to nextCoroutine, past the Home choice and the press protection of
// GamePlayButtonsHandler.
void AccessibleObjectsHandler::NextButton() { startRoutine(nextCoroutine(), "nextCoroutine"); }

void AccessibleObjectsHandler::protectVulnerableButtons() {
  if (!call("protectVulnerableButtonsCoroutine"))
    eng::Log::warning("result buttons: no press protection in this build");
}

void AccessibleObjectsHandler::CpHandler() {
  if (eng::AudioSource* click = clickAudioSource.get()) click->playOneShot(clickSFX);
  eng::Platform::openUrl(crossPromoGame1Url);
}

void AccessibleObjectsHandler::Cp2Handler() {
  if (eng::AudioSource* click = clickAudioSource.get()) click->playOneShot(clickSFX);
  eng::Platform::openUrl(crossPromoGame2Url);
}

// The index is a count, not a position: 3 lights stars 0 to 2, a negative count lights none, and
// one past the list lights them all. From 4 up the rate button is offered; below that the player
// is thanked and the panel closes by itself.
void AccessibleObjectsHandler::StarsHandler(int index) {
  for (const eng::Handle<eng::GameObject>& star : stars) show(star, false);
  const size_t lit = static_cast<size_t>(std::max(0, index));
  for (size_t i = 0; i < lit && i < stars.size(); ++i) show(stars[i], true);
  if (index >= kRateStars) {
    show(rateUSButton, true);
    show(thanksButton, false);
    // An earlier, lower rating may have a close pending, which would shut the panel before the
    // rate button is pressed.
    cancelInvoke("DisableRateUS");
    return;
  }
  show(starsParent, false);
  show(thanksButton, true);
  show(rateUSButton, false);
  if (eng::Text* feedback = feedBackText.get()) {
    feedback->text.clear();
    eng::tween::typeText(*feedback, "THANKS FOR YOUR FEEDBACK", 2.5f);
  }
  // The text takes 2.5 s to type, so the 3 s leave a moment to read it before the panel goes.
  invoke("DisableRateUS", 3.0f);
}

void AccessibleObjectsHandler::OpenResetPanel() { show(uIPanels.resetProgressPanel, true); }

void AccessibleObjectsHandler::ResetButton() {
  LevelSelectionHandlerV2::levelSelected = 1;
  world().loadScene(world().activeScene().buildIndex);
}

// The cutscene is run at five times the speed rather than cut off; the time scale stays there
// until other code sets it.
void AccessibleObjectsHandler::skipStartingCutscene() { eng::Time::setTimeScale(5.0f); }

void AccessibleObjectsHandler::showDoubleRewardVideo() {
  // doubleRewardDelay is compared as a point in unscaled time, not a length: with 100 stored, a
  // press at 129 is refused and one at 130 goes through.
  const double now = eng::World::current().time().unscaledTime;
  if (now - doubleRewardDelay < result_buttons::kDoubleRewardCooldown) {
    eng::Log::info("double reward: refused, the last one was granted less than 30 s ago");
    return;
  }
  UIHandlerV2::rewardIndex = kDoubleRewardKind;
  AdsAdopter::showRewarded();
}

// The panel comes up on levels 4, 8, 12 and so on, until an answer or DisableRateUS has stored
// RateUS as 1.
void AccessibleObjectsHandler::EnableRateUS() {
  if (eng::Prefs::getInt(PrefKeys::RateUS, 0) == 0 && LevelSelectionHandlerV2::levelSelected % 4 == 0)
    show(uIPanels.rateUSPanel, true);
}

void AccessibleObjectsHandler::DisableRateUS() {
  show(uIPanels.rateUSPanel, false);
  eng::Prefs::setInt(PrefKeys::RateUS, 1);
}

void AccessibleObjectsHandler::unarm(bool trueFalse) {
  if (PlayerWeapons* weapons = playerData.playerWeaponScript.get()) weapons->unArm(trueFalse);
}
