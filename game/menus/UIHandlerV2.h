#pragma once
// The main menu's controller: one screen at a time, each on a canvas of its
// own, with modal panels over them; the hand-over to the gun screen
// ("Guns And Inapps") and to gameplay. Its statics carry the screen to open,
// the kind of a pending rewarded video and the look-sensitivity factors
// between the menus, gameplay and the advert code.
//
// Screen transitions and panel openings are routines of game time; nothing
// refuses a second request while one runs, so the last to reach its canvas
// switch decides the screen shown. The menu animations are the
// UIAnimationHandler on the same object.
//
// Named methods (scene bindings): "activateNextScreen",
// "activatePreviousScreen", "activateProfileScreen", "activateCurrentScreen"
// (screen name), "activateCurrentPanel" (panel name), "closeCurrentPanel",
// "setInitialScreen", "disableAllCanvases", "updateALLTopBarText",
// "checkProfileCreatedOrNot", "showDailyReward", "LoadGamePlay",
// "gotoGamePlay", "showRectBannerWithHalfSecondDelay", "UpdateSliderText",
// "StartGame", "setModeButtons", "selectMode" (mode), "GameQuit",
// "disableCustomUISettingPanel", "protectVulnerableButtons", and the empty
// "INClickVol", "GunCustomizationHandler", "StartSoundsCheck", "ClickSFX",
// "ShadowsHandler", "provideResourcesForTesting"; the coin extras and spec
// bars (UIHandlerV2Extras.cpp): "ExtrasObjectsUIHandler" (product),
// "BuyExtraProducts", "GiveReward", "LessCashWatchVideoReward",
// "SpecsHandler" (gun); the links and menu adverts (UIHandlerV2Links.cpp):
// "UrlHandler" (button name), "cpLinkOpening", "RewardedVideo",
// "showRewardedVideo" (kind), "LessCashWatchVideo", "showInterstitialAd",
// "CheckInterstitialInit", "showMorePanel", "showRateUs", "hideRateUs".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/menus/shop/GunStats.h"

namespace eng {
class Button;
class AudioMixer;
class Canvas;
class Image;
class Slider;
class Text;
}  // namespace eng

class PurchaseAbleItem;
class Rate;
class UIAnimationHandler;

class UIHandlerV2 : public eng::Behaviour {
 public:
  // --- Screen and panel names ---------------------------------------------
  static constexpr std::string_view MAIN_MENU = "MAIN_MENU";
  static constexpr std::string_view GUN_SELECTION = "GUN_SELECTION";
  static constexpr std::string_view LEVEL_SELECTION = "LEVEL_SELECTION";
  static constexpr std::string_view LEVEL_SELECTION_CLASSIC = "LEVEL_SELECTION_CLASSIC";
  static constexpr std::string_view LEVEL_SELECTION_TDM = "LEVEL_SELECTION_TDM";
  static constexpr std::string_view PROFILE_SELECTION_SCREEN = "PROFILE_SELECTION_SCREEN";
  static constexpr std::string_view QUIT_PANEL = "QUIT_PANEL";
  static constexpr std::string_view SETTING_PANEL = "SETTING_PANEL";
  static constexpr std::string_view MORE_PANEL = "MORE_PANEL";
  static constexpr std::string_view STORE_PANEL = "STORE_PANEL";
  static constexpr std::string_view LESS_CASH_PANEL = "LESS_CASH_PANEL";
  static constexpr std::string_view RATE_US_PANEL = "RATE_US_PANEL";
  static constexpr std::string_view PROFILE_PANEL = "PROFILE_PANEL";

  // --- Statics --------------------------------------------------------------
  /// The menu's controller, set when it wakes.
  static inline eng::Handle<UIHandlerV2> instance;
  /// The daily-rewards panel must refresh itself once; set when the menu wakes.
  static inline bool shouldUpdateDailyRewardUI = true;
  /// Set by the menu animations; nothing depends on it.
  static inline bool shouldInteract = true;
  /// The screen the main menu opens on: "MAIN_MENU", "GUN_SELECTION",
  /// "LEVEL_SELECTION", "LEVEL_SELECTION_CLASSIC", "LEVEL_SELECTION_TDM",
  /// "PROFILE_SELECTION_SCREEN".
  static inline std::string _currentScreen = "MAIN_MENU";
  /// Reward kind of the rewarded video about to be shown: 0 nothing,
  /// 1 revive, 2 skip level, 3 resume without health, 5 double reward,
  /// 6 extra coins in the gun shop, 7 health kit, 8 grenades, 9 the selected
  /// gun, 10 spin-wheel video.
  static inline int rewardIndex = 0;
  /// Look-speed factor, unzoomed; 0 until the settings or the hub set it.
  static inline float sensitivityMultiplier = 0.0f;
  /// Look-speed factor while zoomed.
  static inline float sensitivityScopeMultiplier = 1.0f;

  // --- Scene fields -----------------------------------------------------------
  /// A hint on the profile button, hidden once a profile exists.
  eng::Handle<eng::GameObject> profileButtonToDoTeaserImage;
  /// The dark fade shown before the gun screen loads.
  eng::Handle<eng::GameObject> darkFadeOut;
  /// Element 7 is the gameplay entry's loading pop-up.
  std::vector<eng::Handle<eng::GameObject>> popUpUIPanels;
  eng::Handle<eng::Text> playerCashText;
  eng::Handle<eng::Text> rateUsPlayerCashText;
  /// The gun handed to gameplay by gotoGamePlay.
  int shopCounter = 0;
  eng::Handle<eng::Slider> loadingSlider;
  eng::Handle<eng::Text> sliderText;
  eng::Handle<eng::Text> Name;
  eng::Handle<eng::Text> Level;
  eng::Handle<eng::GameObject> dailyRewardGameObject;
  eng::Handle<eng::GameObject> quitButton;
  eng::Handle<eng::GameObject> backButton;
  /// The classic mode button's progress text.
  eng::Handle<eng::Text> mode1ButtonLevelsInfo;
  /// The panel opened last.
  std::string _currentPanel = "QUIT_PANEL";
  std::vector<eng::Handle<eng::Canvas>> allCanvases;
  eng::Handle<eng::Canvas> mainMenuCanvas;
  eng::Handle<eng::Canvas> modeLevelsSelectionCanvas;
  eng::Handle<eng::Canvas> panelsCanvas;
  eng::Handle<eng::Canvas> profileCanvas;
  eng::Handle<eng::Canvas> dailyRewardCanvas;
  eng::Handle<eng::Canvas> levelSelectionClassicCanvas;
  eng::Handle<eng::Canvas> levelSelectionTDMCanvas;
  /// Every text that shows the coin total.
  std::vector<eng::Handle<eng::Text>> topBarTexts;
  /// The touch-control layout editor panel.
  eng::Handle<eng::GameObject> customizableUIRef;
  eng::Handle<eng::GameObject> mainMenuJeep;
  /// No further use.
  int uICounter = 1;
  /// Cleared by protectVulnerableButtons for half a second of real time.
  bool canUseEscape = true;

  // --- Coin extras and spec bars ---------------------------------------------
  using GunSpecs = ::GunSpecs;
  /// The extras purchase panel: what is on display and its price.
  struct ExtraObjectUIProperties {
    eng::Handle<eng::Text> titleText, quantityText, descriptionText, priceText;
    /// Price in coins of the product on display.
    int price = 0;
    /// "Bullets", "Grenade" or "HealthKit"; empty before any was displayed.
    std::string productSelected;
    eng::Handle<eng::Image> descriptionImage;
    /// Sprites: 0 bullets, 1 grenades, 2 health kit.
    std::vector<std::string> descriptionSprites;
    eng::Handle<eng::Button> weaponButton;
  };
  /// A copy of gun_Specs, made when the menu starts.
  static inline std::vector<GunSpecs> _gun_Specs_accessible;
  ExtraObjectUIProperties extraPurchaseableObject;
  /// The gun whose bullet packs the extras shop sells; its object's name is
  /// the gun's key.
  eng::Handle<PurchaseAbleItem> selectedItem;
  /// Markers of the product on display; marker 0 is never shown.
  std::vector<eng::Handle<eng::GameObject>> selectorImages;
  eng::Handle<eng::Text> lessCashPanelText;
  std::vector<GunSpecs> gun_Specs;
  GunSpecBars specBars;

  // --- Links, share and menu adverts -------------------------------------------
  eng::Handle<eng::GameObject> moreGamesPanel;
  eng::Handle<eng::GameObject> backButtonForQuit;
  /// The rate-us dialog; its object carries an animator with triggers "in" and "out".
  eng::Handle<Rate> ratePanel;
  /// Store addresses (settings of the build).
  std::string gameStorePageUrl, developerPageUrl, crossPromoGame1Url, crossPromoGame2Url;
  // --- Settings panel (UIHandlerV2Settings.cpp) -------------------------------
  eng::Handle<eng::Slider> sensitivitySlider;
  eng::Handle<eng::Slider> sensitivityScopeSlider;
  /// Pairs of on/off buttons: exactly one of each pair is shown.
  eng::Handle<eng::GameObject> aimONButton;
  eng::Handle<eng::GameObject> aimOFFButton;
  eng::Handle<eng::GameObject> fpsOnButton;
  eng::Handle<eng::GameObject> fpsOffButton;
  eng::Handle<eng::GameObject> antiAliasingOnButton;
  eng::Handle<eng::GameObject> antiAliasingOffButton;
  /// The frame-rate display; may be absent.
  eng::Handle<eng::GameObject> fpsText;
  /// Entries 0 to 2 mark the chosen graphics level.
  std::vector<eng::Handle<eng::GameObject>> qualityImages;
  // The device information section.
  eng::Handle<eng::Text> gameVersion;
  eng::Handle<eng::Text> bundleVersion;
  eng::Handle<eng::Text> deviceModel;
  eng::Handle<eng::Text> Os;
  eng::Handle<eng::Text> graphicsApi;
  eng::Handle<eng::Text> ram;
  eng::Handle<eng::Text> memTotal;
  eng::Handle<eng::Text> memAllocated;
  /// The music mixer and the sounds mixer, each exposing "MusicVol" in dB.
  std::shared_ptr<eng::AudioMixer> mixer;
  std::shared_ptr<eng::AudioMixer> soundsMixer;
  /// Music volume.
  eng::Handle<eng::Slider> audioSlider;
  /// Sound-effects volume.
  eng::Handle<eng::Slider> soundsSlider;

  UIHandlerV2();
  void awake() override;
  void start() override;
  void onDestroy() override;

  void activateNextScreen();
  void activatePreviousScreen();
  void activateProfileScreen();
  /// The timed screen transition toward `target`.
  void activateCurrentScreen(std::string target);
  /// The timed panel opening.
  void activateCurrentPanel(std::string panel);
  /// Closes `_currentPanel` and re-enters the current screen.
  void closeCurrentPanel();
  /// Shows the screen named by `_currentScreen` without changing it.
  void setInitialScreen();
  void disableAllCanvases();
  void updateALLTopBarText();
  void checkProfileCreatedOrNot();
  void showDailyReward();
  void LoadGamePlay();
  /// The gameplay entry through the advert scene.
  void gotoGamePlay();
  void showRectBannerWithHalfSecondDelay();
  void UpdateSliderText();
  /// Straight to the loading scene, without the advert scene.
  void StartGame();
  void setModeButtons();
  void selectMode(int mode);
  void GameQuit();
  void disableCustomUISettingPanel();
  void protectVulnerableButtons();

  // Coin extras and spec bars.
  /// Fills the extras panel for "Bullets", "Grenade" or "HealthKit".
  void ExtrasObjectsUIHandler(const std::string& product);
  /// Buys one unit of the product on display; the coins must exceed its price.
  void BuyExtraProducts();
  void GiveReward();
  void LessCashWatchVideoReward();
  void SpecsHandler(int gunIndex);

  // Links, share and menu adverts.
  /// "More", "Share", "RateUS", "Cp1", "Cp2"; any other name does nothing.
  void UrlHandler(const std::string& buttonName);
  void cpLinkOpening();
  void RewardedVideo();
  void showRewardedVideo(int kind);
  void LessCashWatchVideo();
  void showInterstitialAd();
  void CheckInterstitialInit();
  void showMorePanel();
  void showRateUs();
  void hideRateUs();

  // --- Settings panel: each sets its controls, applies the value and stores it.
  /// Graphics level 0, 1 or 2 ("graphicsQuality"); a level hub follows it.
  void QualitySettingsHandler(int level);
  /// "sensitivity"; the multiplier never goes below 0.2.
  void SensitivityHandler(float value);
  /// "sensitivityScope"; the multiplier never goes below 0.2.
  void SensitivityScopeHandler(float value);
  void ControlDefaultButton();
  /// "AimAssistStatus": non-zero on.
  void AimAssistController(int status);
  void soundsDefaultButton();
  /// Sound effects: the sounds mixer at 20 log10(volume + 0.0001) dB, "GameSoundsPref".
  void Sounds_Controller(float volume);
  /// Music: the music mixer at 20 log10(volume + 0.0001) dB, "GameMusicPref".
  void Volume_Controller(float volume);
  void soundOnOff(bool on);
  void musicOnOff(bool on);
  /// Optional effects; forced off below device tier 3 ("VFXStatus").
  void VFXController(bool off);
  /// "fpsDispStatus": non-zero shows the frame-rate display.
  void EnableFps(int status);
  /// "AntiAliasingStatus": non-zero is 2 samples, zero 1.
  void antiAliasing(int status);
  void deviceInfo();
  /// Forgets everything stored and restarts the menu on defaults.
  void resetAll();

 private:
  void bindExtras();
  void bindLinks();
  void rateUsIn();
  eng::Routine rateUsOut();
  eng::Routine rateUsCoins();
  void registerSettingsMethods();
  /// Replays the stored settings into the handlers, 0.05 s apart.
  eng::Routine AllSettingInit();
  /// One log line with what the initialisation left in force.
  void logAppliedSettings() const;
  eng::Routine startSequence();
  eng::Routine screenTransition(std::string target);
  eng::Routine panelOpening(std::string panel);
  eng::Routine panelClosing();
  eng::Routine dailyRewardReveal();
  eng::Routine vulnerableButtonsGuard();
  UIAnimationHandler* animations() const;
  void enable(const eng::Handle<eng::Canvas>& canvas);
  void showQuitButton(bool on);
};
