/*
 * Switches the menu between named screens and panels. _currentScreen says which screen is up: a
 * transition coroutine animates the old one out, waits, turns off the canvases, stores the new
 * name and brings its canvas and animation in. Opening a panel leaves _currentScreen alone, so
 * closing it can run the transition back to the same screen. The gun screen and the store live in
 * another scene, which is loaded after a dark fade. UIAnimationHandler on the same object does the
 * moving.
 */
#include "game/menus/UIHandlerV2.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/AudioManager.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SplashSceneController.h"
#include "game/core/deviceinfo.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/UIAnimationHandler.h"
#include "game/services/AdDisplayEmptyScene.h"
#include "game/services/DailyRewardsManager.h"

namespace {

constexpr const char* kGunScene = "Guns And Inapps";
constexpr const char* kAdsScene = "Ads Scene";
constexpr const char* kLoadingScene = "GamePlayData Loading Scene";
// A zero-based index into popUpUIPanels, so the list needs eight entries to have this one.
constexpr int kLoadingPopUp = 7;

bool isLevelScreen(std::string_view s) {
  return s == UIHandlerV2::LEVEL_SELECTION || s == UIHandlerV2::LEVEL_SELECTION_CLASSIC ||
         s == UIHandlerV2::LEVEL_SELECTION_TDM;
}

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

}  // namespace

UIHandlerV2::UIHandlerV2() {
  // Calls by name depend on these strings: gotoGamePlay invokes showRectBannerWithHalfSecondDelay
  // through one, so a rename has to change both.
  method("activateNextScreen", [this] { activateNextScreen(); });
  method("activatePreviousScreen", [this] { activatePreviousScreen(); });
  method("activateProfileScreen", [this] { activateProfileScreen(); });
  method("activateCurrentScreen", [this](const eng::Arg& a) { activateCurrentScreen(eng::argString(a)); });
  method("activateCurrentPanel", [this](const eng::Arg& a) { activateCurrentPanel(eng::argString(a)); });
  method("closeCurrentPanel", [this] { closeCurrentPanel(); });
  method("setInitialScreen", [this] { setInitialScreen(); });
  method("disableAllCanvases", [this] { disableAllCanvases(); });
  method("updateALLTopBarText", [this] { updateALLTopBarText(); });
  method("checkProfileCreatedOrNot", [this] { checkProfileCreatedOrNot(); });
  method("showDailyReward", [this] { showDailyReward(); });
  method("LoadGamePlay", [this] { LoadGamePlay(); });
  method("gotoGamePlay", [this] { gotoGamePlay(); });
  method("showRectBannerWithHalfSecondDelay", [this] { showRectBannerWithHalfSecondDelay(); });
  method("UpdateSliderText", [this] { UpdateSliderText(); });
  method("StartGame", [this] { StartGame(); });
  method("setModeButtons", [this] { setModeButtons(); });
  method("selectMode", [this](const eng::Arg& a) { selectMode(eng::argInt(a, 1)); });
  method("GameQuit", [this] { GameQuit(); });
  method("disableCustomUISettingPanel", [this] { disableCustomUISettingPanel(); });
  method("protectVulnerableButtons", [this] { protectVulnerableButtons(); });
  // Bound in the scenes, with nothing to do.
  for (const char* name : {"INClickVol", "StartSoundsCheck", "ClickSFX", "ShadowsHandler", "provideResourcesForTesting"})
    method(name, [] {});
  method("GunCustomizationHandler", [](const eng::Arg&) {});
  bindExtras();
  bindLinks();
  registerSettingsMethods();
}

void UIHandlerV2::awake() {
  instance = this;
  AdsAdopter::hideRectBanner();
  shouldUpdateDailyRewardUI = true;
  // The flag is static and an In animation of an earlier scene may have left it false, so a new
  // menu starts with it on.
  shouldInteract = true;
}

void UIHandlerV2::start() { startRoutine(startSequence(), "startSequence"); }

void UIHandlerV2::onDestroy() {
  // A newer menu may already have put itself in instance; the test keeps this one from clearing
  // it.
  if (instance.get() == this) instance.reset(nullptr);
}

// The screen, the cash texts and the profile mark are set before the first wait. The later steps
// follow in game time: the banner after about 0.25 s and the settings after about 0.35 s.
eng::Routine UIHandlerV2::startSequence() {
  if (DailyRewardsManager::shouldShowDailyReward) {
    show(dailyRewardGameObject, true);
    // Cleared once used, so the next menu load keeps the reward hidden until something sets it
    // again.
    DailyRewardsManager::shouldShowDailyReward = false;
  } else {
    show(dailyRewardGameObject, false);
  }
  setInitialScreen();
  updateALLTopBarText();
  checkProfileCreatedOrNot();

  co_await eng::waitSeconds(0.05f);
  AdsAdopter::rewardedVideoAdDisplayedRecently = false;
  // The settings' effects switch, when the settings are on this object.
  call("VFXController", deviceinfo::deviceLevel < 3);
  _gun_Specs_accessible = gun_Specs;
  if (AudioManager* audio = AudioManager::Instance()) {
    // Menu music that is already playing goes on without a restart; no source, a stopped one or
    // another clip makes it start.
    eng::AudioSource* music = audio->gamePlayMusicAudioSource.get();
    if (!music || !music->isPlaying() || !(music->clip() == audio->menuMusicClip)) audio->setGamePlayUIMusic();
  }
  world().setTimeScale(1.0f);

  co_await eng::waitSeconds(0.05f);
  // Only a player who accepted the privacy panel is recorded as having
  // accepted it: the splash's direct-play button reaches gameplay, and from
  // there the menu, without the panel ever showing.
  if (SplashSceneController::isPrivacyAccepted) eng::Prefs::setString(PrefKeys::PrivacyStatus, PrefValues::Accepted);

  co_await eng::waitSeconds(0.15f);
  AdsAdopter::showBanner();
  co_await eng::waitSeconds(0.1f);
  call("AllSettingInit");
}

// Null when the object has no animation component; callers test for it, and the screens then
// switch without movement.
UIAnimationHandler* UIHandlerV2::animations() const { return gameObject().getComponent<UIAnimationHandler>(); }

void UIHandlerV2::enable(const eng::Handle<eng::Canvas>& canvas) {
  if (eng::Canvas* c = canvas.get()) c->setEnabled(true);
}

void UIHandlerV2::showQuitButton(bool on) { show(quitButton, on); }

// The transitions clear the canvases first and then enable the one they need, so a canvas missing
// from allCanvases would stay on behind it.
void UIHandlerV2::disableAllCanvases() {
  for (const auto& c : allCanvases)
    if (eng::Canvas* canvas = c.get()) canvas->setEnabled(false);
}

// There is no old screen to animate out at load, so this goes straight to the canvas and the In
// animation.
void UIHandlerV2::setInitialScreen() {
  eng::Log::info("init screen in setinitScreen: " + _currentScreen);
  disableAllCanvases();
  UIAnimationHandler* anim = animations();
  const std::string& s = _currentScreen;
  if (s == LEVEL_SELECTION) {
    enable(modeLevelsSelectionCanvas);
    if (anim) anim->levelSelectionIn();
    showQuitButton(false);
  } else if (s == LEVEL_SELECTION_TDM) {
    enable(levelSelectionTDMCanvas);
    if (anim) anim->levelSelectionTDMIn();
    showQuitButton(false);
  } else if (s == LEVEL_SELECTION_CLASSIC) {
    enable(levelSelectionClassicCanvas);
    if (anim) anim->levelSelectionCLASSICIn();
    showQuitButton(false);
  } else if (s == PROFILE_SELECTION_SCREEN) {
    enable(profileCanvas);
    if (anim) anim->profileScreenIn();
  } else {
    // The main menu, and every other value ("GUN_SELECTION" included).
    enable(mainMenuCanvas);
    if (anim) anim->mainMenuIn();
    showQuitButton(true);
  }
}

// The forward path is main menu, guns, mode screen, level list; from any other screen nothing
// happens.
void UIHandlerV2::activateNextScreen() {
  eng::Log::info("current screen in activatenextscreen: " + _currentScreen);
  const std::string& s = _currentScreen;
  if (s == MAIN_MENU)
    activateCurrentScreen(std::string(GUN_SELECTION));
  else if (s == GUN_SELECTION)
    activateCurrentScreen(std::string(LEVEL_SELECTION));
  else if (s == LEVEL_SELECTION) {
    const int mode = LevelSelectionHandlerV2::modeSelected;
    activateCurrentScreen(std::string(mode == 1 || mode == 3 ? LEVEL_SELECTION_CLASSIC : LEVEL_SELECTION_TDM));
  }
}

// The way back mirrors activateNextScreen, with both level lists leading to the mode screen and
// the profile to the main menu.
void UIHandlerV2::activatePreviousScreen() {
  const std::string& s = _currentScreen;
  if (s == GUN_SELECTION || s == PROFILE_SELECTION_SCREEN)
    activateCurrentScreen(std::string(MAIN_MENU));
  else if (s == LEVEL_SELECTION)
    activateCurrentScreen(std::string(GUN_SELECTION));
  else if (s == LEVEL_SELECTION_CLASSIC || s == LEVEL_SELECTION_TDM)
    activateCurrentScreen(std::string(LEVEL_SELECTION));
}

void UIHandlerV2::activateProfileScreen() {
  activateCurrentScreen(std::string(PROFILE_SELECTION_SCREEN));
  // Opening the screen counts as creating the profile; it is saved before the check, which then
  // hides the teaser.
  PlayerPrefManager::saveProfileCreated();
  checkProfileCreatedOrNot();
}

void UIHandlerV2::activateCurrentScreen(std::string target) { startRoutine(screenTransition(std::move(target))); }

// Taken by value: the coroutine outlives the call that starts it, and a reference could dangle
// after the first wait.
eng::Routine UIHandlerV2::screenTransition(std::string target) {
  const std::string c = _currentScreen;
  eng::Log::info("activate current screen(), _currentScreen: " + c + "invoked with parameter: " + target);
  UIAnimationHandler* anim = animations();
  if (c == MAIN_MENU) {
    // The profile screen shows the character as well, so it is not hidden on the way there.
    if (anim && target != PROFILE_SELECTION_SCREEN) anim->showMenuCharacter(false);
    if (anim) anim->mainMenuOut();
    if (target == GUN_SELECTION) {
      show(darkFadeOut, true);
      // Set before the load, because this path returns without reaching the common assignment
      // below.
      _currentScreen = GUN_SELECTION;
      co_await eng::waitSeconds(0.4f);
      world().loadScene(kGunScene);
      co_return;
    }
  } else if (c == GUN_SELECTION) {
    // The gun screen is a scene of its own: nothing here to animate out.
  } else if (c == LEVEL_SELECTION) {
    if (target == GUN_SELECTION) {
      show(darkFadeOut, true);
      _currentScreen = GUN_SELECTION;
      if (anim) anim->levelSelectionOut();
      co_await eng::waitSeconds(0.35f);
      world().loadScene(kGunScene);
      co_return;
    }
    // On the way to the classic list, levelSelectionCLASSICIn itself puts this screen's centre
    // off-screen.
    if (anim && target != LEVEL_SELECTION_CLASSIC) anim->levelSelectionOut();
  } else if (c == LEVEL_SELECTION_CLASSIC) {
    if (anim) anim->levelSelectionCLASSICOut();
  } else if (c == LEVEL_SELECTION_TDM) {
    if (anim) anim->levelSelectionTDMOut();
  } else if (c == PROFILE_SELECTION_SCREEN) {
    if (anim && target == MAIN_MENU) anim->profileScreenOut();
  } else if (anim) {
    anim->mainMenuOut();
  }
  // From the mode screen the switch happens in the same frame.
  if (c != LEVEL_SELECTION) co_await eng::waitSeconds(0.2f);

  disableAllCanvases();
  // Until this point next and previous still act on the old screen, so a second request during the
  // wait starts from the same place.
  _currentScreen = target;
  eng::Log::info("active current screen pre sec switch" + target);
  anim = animations();
  if (target == MAIN_MENU) {
    enable(mainMenuCanvas);
    if (anim) {
      anim->showMenuCharacter(true);
      anim->mainMenuIn();
    }
    showQuitButton(true);
  } else if (target == LEVEL_SELECTION) {
    enable(modeLevelsSelectionCanvas);
    if (anim) anim->levelSelectionIn();
    showQuitButton(false);
  } else if (target == LEVEL_SELECTION_CLASSIC) {
    enable(levelSelectionClassicCanvas);
    if (anim) anim->levelSelectionCLASSICIn();
    showQuitButton(false);
  } else if (target == LEVEL_SELECTION_TDM) {
    enable(levelSelectionTDMCanvas);
    if (anim) anim->levelSelectionTDMIn();
    showQuitButton(false);
  } else if (target == PROFILE_SELECTION_SCREEN) {
    enable(profileCanvas);
    show(mainMenuJeep, false);
    if (anim) {
      show(anim->mainMenuJeep, false);
      anim->profileScreenIn();
    }
  } else if (target == GUN_SELECTION) {
    // Reached only by the canvas switch; the gun screen is its own scene.
  } else {
    enable(mainMenuCanvas);
    if (anim) anim->mainMenuIn();
    showQuitButton(true);
    show(backButton, false);
  }
}

void UIHandlerV2::activateCurrentPanel(std::string panel) { startRoutine(panelOpening(std::move(panel))); }

eng::Routine UIHandlerV2::panelOpening(std::string panel) {
  _currentPanel = panel;
  UIAnimationHandler* anim = animations();
  const std::string s = _currentScreen;
  // Worked out before the wait, so the store branch goes by the screen the panel was opened from.
  const bool fromLevelScreen = isLevelScreen(s);
  if (s == MAIN_MENU) {
    if (anim) {
      anim->showMenuCharacter(false);
      anim->mainMenuOut();
    }
  } else if (s == GUN_SELECTION) {
  } else if (fromLevelScreen) {
    if (anim) anim->levelSelectionOut();
    show(darkFadeOut, true);
  } else if (s == PROFILE_SELECTION_SCREEN) {
    if (anim) anim->profileScreenOut();
  } else if (anim) {
    anim->mainMenuOut();
  }
  co_await eng::waitSeconds(0.3f);

  disableAllCanvases();
  enable(panelsCanvas);
  anim = animations();
  if (panel == QUIT_PANEL) {
    if (anim) anim->quitIn();
  } else if (panel == SETTING_PANEL) {
    if (anim) anim->settingIn();
  } else if (panel == STORE_PANEL) {
    // The dark fade gets 0.4 s either way: from a level screen it has been on for the 0.3 s wait
    // above and needs 0.1 s more, from elsewhere it starts here.
    if (fromLevelScreen) {
      enable(levelSelectionClassicCanvas);
      co_await eng::waitSeconds(0.1f);
    } else {
      show(darkFadeOut, true);
      co_await eng::waitSeconds(0.4f);
    }
    world().loadScene(kGunScene);
  } else if (panel == MORE_PANEL) {
    if (anim) anim->moreGamesIn();
  } else if (panel == PROFILE_PANEL) {
    enable(profileCanvas);
    if (anim) anim->profilePanelIn();
  } else if (anim) {
    anim->rateUsIn();
  }
}

void UIHandlerV2::closeCurrentPanel() { startRoutine(panelClosing()); }

// The names are matched as in panelOpening, where any unknown one means the rate-us panel, so a
// new panel needs a branch in both.
eng::Routine UIHandlerV2::panelClosing() {
  if (UIAnimationHandler* anim = animations()) {
    const std::string& p = _currentPanel;
    if (p == QUIT_PANEL)
      anim->quitOut();
    else if (p == SETTING_PANEL)
      anim->settingOut();
    else if (p == STORE_PANEL) {
    } else if (p == MORE_PANEL)
      anim->moreGamesOut();
    else if (p == PROFILE_PANEL)
      anim->profilePanelOut();
    else
      anim->rateUsOut();
  }
  co_await eng::waitSeconds(0.1f);
  // Going to the screen that is already current runs its exit and entry again and turns its canvas
  // back on. From the main menu the canvases change about 0.3 s after the close, 0.1 s here and
  // 0.2 s in the transition.
  activateCurrentScreen(_currentScreen);
}

void UIHandlerV2::updateALLTopBarText() {
  const std::string cash = std::to_string(PlayerPrefManager::PlayerCashTotal());
  for (const auto& t : topBarTexts)
    if (eng::Text* text = t.get()) text->text = cash;
}

void UIHandlerV2::checkProfileCreatedOrNot() {
  if (PlayerPrefManager::isProfileCreated()) show(profileButtonToDoTeaserImage, false);
}

void UIHandlerV2::showDailyReward() {
  show(dailyRewardGameObject, true);
  startRoutine(dailyRewardReveal(), "dailyRewardReveal");
}

eng::Routine UIHandlerV2::dailyRewardReveal() {
  co_await eng::waitSeconds(0.5f);
  if (eng::Canvas* c = dailyRewardCanvas.get()) {
    // The canvas needs both its component and its object on to be drawn.
    c->setEnabled(true);
    c->gameObject().setActive(true);
  }
}

void UIHandlerV2::LoadGamePlay() { gotoGamePlay(); }

void UIHandlerV2::gotoGamePlay() {
  // The choice goes over in a static member, which outlives the scene change below.
  GunSelectionManager::weaponSelected = shopCounter;
  // What is about to be played, for the run's log.
  eng::Log::info(fmt::format("gotoGamePlay: mode {} level {}", LevelSelectionHandlerV2::modeSelected,
                             LevelSelectionHandlerV2::levelSelected));
  if (kLoadingPopUp < static_cast<int>(popUpUIPanels.size())) show(popUpUIPanels[kLoadingPopUp], true);
  // The bar is a 2 s tween and not a measure of loading: the scene load starts when it is full.
  // The link ties the tween to this object, since its callback uses this.
  if (eng::Slider* s = loadingSlider.get()) {
    eng::tween::value(*s, 1.0f, 2.0f).setLink(*this).onComplete([this] {
      AdDisplayEmptyScene::showInterstitial2 = false;
      world().loadScene(kAdsScene);
    });
  } else {
    // Without its bar the entry still goes on after the bar's 2 s.
    eng::tween::floatValue(0.0f, 1.0f, 2.0f, [](float) {}).setLink(*this).onComplete([this] {
      AdDisplayEmptyScene::showInterstitial2 = false;
      world().loadScene(kAdsScene);
    });
  }
  invoke("showRectBannerWithHalfSecondDelay", 0.5f);
}

void UIHandlerV2::showRectBannerWithHalfSecondDelay() { AdsAdopter::showRectBanner(); }

void UIHandlerV2::UpdateSliderText() {
  // Rounded to a whole percent: 0.256 shows as 26%.
  if (eng::Text* t = sliderText.get())
    if (eng::Slider* s = loadingSlider.get()) t->text = fmt::format("{:.0f}%", s->value() * 100.0f);
}

void UIHandlerV2::StartGame() { world().loadScene(kLoadingScene); }

void UIHandlerV2::setModeButtons() {
  // The stored number is one above the count shown: the default 1 gives 0/60 and 13 gives 12/60.
  const int maxLevel = eng::Prefs::getInt(PrefKeys::maxLevelClearedKey(1), 1);
  if (eng::Text* t = mode1ButtonLevelsInfo.get()) t->text = std::to_string(maxLevel - 1) + "/60";
  selectMode(PlayerPrefManager::currentMode());
}

void UIHandlerV2::selectMode(int mode) {
  // The static value steers this session's screens, and the saved one lets setModeButtons restore
  // the choice.
  LevelSelectionHandlerV2::modeSelected = mode;
  PlayerPrefManager::saveCurrentMode(mode);
}

void UIHandlerV2::GameQuit() { eng::Log::info("quit"); }

void UIHandlerV2::disableCustomUISettingPanel() { show(customizableUIRef, false); }

// Escape is held off for 0.5 s of real time, which passes even at time scale 0. The old guard is
// stopped first: calls at 0 s and 0.3 s would otherwise free escape at 0.5 s instead of 0.8 s.
void UIHandlerV2::protectVulnerableButtons() {
  canUseEscape = false;
  stopRoutine("vulnerableButtonsGuard");
  startRoutine(vulnerableButtonsGuard(), "vulnerableButtonsGuard");
}

eng::Routine UIHandlerV2::vulnerableButtonsGuard() {
  co_await eng::waitRealSeconds(0.5f);
  canUseEscape = true;
}
