/*
 * Connects the game's AdsAdopter facade to the advertising and analytics kits. Once started, the
 * manager binds its methods to the facade's slots, and game code reaches it through those. Loading
 * and showing adverts passes a privacy check first, and each full-screen advert reports back
 * through close and fail handlers. Those handlers undo the shared state that showing set: the
 * display flags on AdsAdopter, the cameras and the sound. Kit callbacks hold a handle to the
 * manager rather than a pointer, because they may arrive after it is gone.
 */
#include "game/services/adsManager.h"

#include <exception>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/kits/Kits.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/PrefKeys.h"
#include "game/core/SplashSceneController.h"
#include "game/core/deviceinfo.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/UIHandlerV2.h"
#include "game/services/AdsOptimizationHandling.h"
#include "game/services/AppsFlyerManager.h"

namespace {

using eng::Log;
using eng::kits::Ad;
using eng::kits::AdError;
using eng::kits::AdFormat;
using eng::kits::AdPosition;

// Values of UIHandlerV2::rewardIndex, which says what the current rewarded video is for; whoever
// offers a video sets it before the show.
constexpr int kRevive = 1;
constexpr int kSkipLevel = 2;
constexpr int kDoubleReward = 5;
constexpr int kSpinWheel = 10;
constexpr float kNoticeSeconds = 1.5f;
constexpr float kGameStartedDelaySeconds = 5.0f;

eng::kits::Advertising& kit() { return eng::kits::advertising(); }

// Banner work and destroying adverts never stop play.
template <class Fn>
void safely(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::info(std::string("exception caught safely: ") + e.what());
  }
}

// Ends the advert explicitly, because the reset gives up just this owner's share and another
// holder could keep the object alive. An empty pointer is fine.
void destroyAd(std::shared_ptr<Ad>& ad) {
  if (ad) ad->destroy();
  ad.reset();
}

void setCameras(bool on) { AdsOptimizationHandling::SetGamePlayCameraStatus(on); }

}  // namespace

adsManager::adsManager() {
  method("delegatesAssignmentToBeInvoked", [this] { delegatesAssignmentToBeInvoked(); });
  method("AdmobSdkInitToBeInvoked", [this] { AdmobSdkInitToBeInvoked(); });
  method("ReqBannerAdsCall", [this] { ReqBannerAdsCall(); });
  method("RequestRectBannerAd", [this] { RequestRectBannerAd(); });
  method("ShowRewardedVideoAd", [this] { ShowRewardedVideoAd(); });
  method("cancelButtonPreRewardedVideoAdPanel", [this] { cancelButtonPreRewardedVideoAdPanel(); });
}

// Either the flag of this run or the stored status is enough; with no stored status the default
// reads as not accepted.
bool adsManager::privacyAccepted() {
  return SplashSceneController::isPrivacyAccepted ||
         eng::Prefs::getString(PrefKeys::PrivacyStatus, "NotAccepted") == "Accepted";
}

// True means the caller has to stop; `what` goes into the log to show which step was held back.
bool adsManager::refused(const char* what) const {
  if (privacyAccepted()) return false;
  Log::info(std::string("advert refused before privacy acceptance: ") + what);
  return true;
}

void adsManager::awake() {
  // The manager outlives scene changes, so a scene that brings its own copy would make a second
  // one. The newcomer removes its own object and returns before it touches any shared state.
  if (adsManager* live = Instance.get(); live && live != this) {
    world().destroy(&gameObject());
    return;
  }
  Instance = this;
  world().dontDestroyOnLoad(gameObject());
  // Replaces the configured ids before any request can use them. Both banner kinds and the native
  // unit share the kit's banner test unit.
  if (IsShowTestAds) {
    AdmobAppID = kit().testApplicationId();
    BannerAdID = RectBannerAdID = kit().testUnitId(AdFormat::Banner);
    InterstitialAdID = InterstitialAdID2 = kit().testUnitId(AdFormat::Interstitial);
    RewardedVideoAdID = kit().testUnitId(AdFormat::Rewarded);
    NativeAdvanceAdID = kit().testUnitId(AdFormat::Banner);
  }
}

// Until this delay has passed, the facade's slots are not yet bound to this manager.
void adsManager::start() { invoke("delegatesAssignmentToBeInvoked", 0.5f); }

// A full-screen advert takes the focus: the sound it paused comes back with
// the focus (and with the close handlers, should the focus never leave).
void adsManager::onApplicationFocus(bool focus) { eng::AudioListener::setPaused(!focus); }
void adsManager::onApplicationPause(bool paused) { eng::AudioListener::setPaused(paused); }

void adsManager::delegatesAssignmentToBeInvoked() {
  // Returning here leaves all slots below unbound, the analytics ones included.
  if (!deviceinfo::adsOn()) return;
  // The slots hold a handle: a slot of a manager that is gone does nothing.
  const eng::Handle<adsManager> self(this);
  // Wraps a member function as a slot: the handle is looked up at the time of the call, and the
  // arguments are passed on if the manager still exists.
  const auto bind = [self](auto fn) {
    return [self, fn](auto&&... args) {
      if (adsManager* m = self.get()) (m->*fn)(args...);
    };
  };
  using A = AdsAdopter;
  using M = adsManager;
  A::initializeFirebaseDel = bind(&M::initializeFirebase);
  A::firebaseLogDel = bind(&M::LogEvent);
  A::firebaseLogLevelLoadDel = bind(&M::LogLevelLoaded);
  A::firebaseLogLevelFailDel = bind(&M::LogLevelFailed);
  A::firebaseLogLevelCompleteDel = bind(&M::LogLevelCompleted);
  A::reqRewardedDel = bind(&M::RequestRewardedVideoAd);
  A::rewardedDel = bind(&M::ShowRewardedVideoAd);
  A::preRewardPanelDel = bind(&M::showPreRewardedVideoAdPanel);
  A::reqBannerDel = bind(&M::RequestBannerAd);
  A::reqRectBannerDel = bind(&M::RequestRectBannerAd);
  A::showRectBannerDel = bind(&M::ShowRectBannerAd);
  A::hideRectBannerDel = bind(&M::HideRectBannerAd);
  A::reqInterstitialDel = bind(&M::RequestInterstitialAd);
  A::reqInterstitial2Del = bind(&M::RequestInterstitialAd);
  A::bannerDel = bind(&M::ShowBannerAd);
  A::InterstitialDel = bind(&M::ShowInterstitialAd);
  A::Interstitial2Del = bind(&M::ShowInterstitialAd);
  A::hideBannerDel = bind(&M::HideBannerAd);
  A::destroyAllAdsDel = bind(&M::destroyAllAds);
  A::admobSdkInitDel = bind(&M::AdmobSdkInit);
}

// --- the advertising kit ------------------------------------------------

void adsManager::AdmobSdkInit() { invoke("AdmobSdkInitToBeInvoked", 0.0f); }

void adsManager::AdmobSdkInitToBeInvoked() {
  Log::info("pre mobile ads initialized");
  // Needs a device level of 2 or more; at 1 or below the kit is not started from here.
  if (deviceinfo::deviceLevel <= 1) return;
  if (refused("start of the advertising kit")) return;
  // The app-open advert is asked for inside the callback because the kit has to be ready before it
  // can load one.
  kit().initialize([] {
    // The kit's ready notice arrives on the main thread.
    if (deviceinfo::deviceLevel > 1) AdsAdopter::loadAppOpenAd();
  });
  Log::info("mobile ads initialized");
}

// --- banners --------------------------------------------------------------

void adsManager::RequestBannerAd() {
  if (refused("banner request")) return;
  safely([&] {
    // The old banner goes first, so a repeated request does not leave two banners alive.
    destroyAd(myBannerView);
    BannerAdPosition = AdPosition::Top;
    myBannerView = kit().load(AdFormat::Banner, BannerAdID, {}, BannerAdPosition);
    myBannerView->events.clicked = [] {
      Log::info("Banner view was clicked.");
      AdsAdopter::dontShowAppOpenAd = true;
    };
    // Hidden straight away, so the banner loads in the background and appears when ShowBannerAd is
    // called.
    myBannerView->hide();
  });
}

void adsManager::RequestRectBannerAd() {
  if (refused("medium rectangle request")) return;
  safely([&] {
    destroyAd(myRectBannerView);
    myRectBannerView = kit().load(AdFormat::MediumRectangle, RectBannerAdID, {}, AdPosition::BottomLeft);
    myRectBannerView->events.clicked = [] {
      Log::info("Rect Banner view was clicked.");
      AdsAdopter::dontShowAppOpenAd = true;
    };
    myRectBannerView->hide();
  });
}

void adsManager::ShowBannerAd() {
  if (refused("banner show")) return;
  safely([&] {
    if (myBannerView) myBannerView->show();
  });
}

void adsManager::HideBannerAd() {
  // Hiding has no privacy check: it has to work whatever the player has agreed to.
  safely([&] {
    if (myBannerView) myBannerView->hide();
  });
}

void adsManager::ShowRectBannerAd() {
  if (refused("medium rectangle show")) return;
  safely([&] {
    if (myRectBannerView) myRectBannerView->show();
  });
}

void adsManager::HideRectBannerAd() {
  safely([&] {
    if (myRectBannerView) myRectBannerView->hide();
  });
}

void adsManager::ReqBannerAdsInvokeCall() {
  if (AdsAdopter::bannerAdsRequestDone) return;
  invoke("ReqBannerAdsCall", 1.0f);
  // Set when the request is scheduled, so further calls within the delay do not schedule another.
  AdsAdopter::bannerAdsRequestDone = true;
}

void adsManager::ReqBannerAdsCall() {
  if (!eng::Platform::networkReachable()) return;
  RequestBannerAd();
  // The rectangle follows a second after the banner, so the two loads do not start together.
  invoke("RequestRectBannerAd", 1.0f);
}

// --- interstitials --------------------------------------------------------

void adsManager::RequestInterstitialAd() {
  if (refused("interstitial request")) return;
  // From here until the load answers there is no interstitial, and ShowInterstitialAd takes its
  // "not ready" path.
  destroyAd(myInterstitialAd);
  eng::Handle<adsManager> self(this);
  kit().load(AdFormat::Interstitial, InterstitialAdID,
             [self](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
               // The manager may be gone by now. The flags below are static and are cleared
               // regardless; `m` is tested later, just before the advert is stored.
               adsManager* m = self.get();
               if (error) {
                 Log::info("Interstitial ad failed to load with error: " + error->message);
                 // No pause interstitial will open: the pause flag is not left standing.
                 AdsAdopter::gamePaused = false;
                 return;
               }
               if (!ad) {
                 Log::info("Interstitial ad failed to load.");
                 AdsAdopter::gamePaused = false;
                 return;
               }
               Log::info("Interstitial ad loaded.");
               if (!m) return;
               m->myInterstitialAd = ad;
               // The handlers hold the manager's handle and not `ad`: an advert whose own events
               // held its shared pointer would keep itself alive.
               ad->events.closed = [self] {
                 if (adsManager* mm = self.get()) mm->onInterstitialClosed();
               };
               ad->events.failedToPresent = [self](const AdError& e) {
                 if (adsManager* mm = self.get()) mm->onFullScreenFailedToPresent("Interstitial", e);
               };
             });
}

void adsManager::ShowInterstitialAd() {
  if (refused("interstitial show")) {
    AdsAdopter::gamePaused = false;
    return;
  }
  // An empty pointer means not loaded yet; canShow also turns away an advert that is there but
  // cannot be opened.
  if (!myInterstitialAd || !myInterstitialAd->canShow()) {
    Log::info("Interstitial ad is not ready yet.");
    // The pause menu's interstitial did not open: nothing stands paused.
    AdsAdopter::gamePaused = false;
    return;
  }
  // Set before show(), so that the close and fail handlers, whenever they run, have the last word
  // on these flags.
  AdsAdopter::dontShowAppOpenAd = true;
  AdsAdopter::interstitialDisplaying = true;
  AdsAdopter::adDisplaying = true;
  setCameras(false);
  myInterstitialAd->show();
}

void adsManager::onInterstitialClosed() {
  Log::info("Interstitial ad closed.");
  HandleOnInterstatialAdClosed();
}

void adsManager::HandleOnInterstatialAdClosed() {
  try {
    AdsAdopter::adDisplaying = false;
    eng::AudioListener::setPaused(false);
    AdsOptimizationHandling* handler = AdsOptimizationHandling::instance.get();
    // Three cases: outside the pause menu the cameras come back at once; in the pause menu with a
    // loading cover, the handler's delayed routine takes over and gamePaused stays set here; in
    // the pause menu without a cover, both are settled right here.
    if (!AdsAdopter::gamePaused) {
      setCameras(true);
    } else if (handler && handler->showLoadingOnPauseAdClose) {
      handler->PostPauseAdDelayCoroutineCall();
    } else {
      // No cover: the game comes back at once.
      setCameras(true);
      AdsAdopter::gamePaused = false;
    }
    // Asks for the next interstitial through the facade, which leads to RequestInterstitialAd and
    // there drops the one just closed.
    AdsAdopter::reqInterstitial();
  } catch (const std::exception& e) {
    Log::info(std::string("exception caught Safely: ") + e.what());
  }
  // Stands outside the try block so that it is cleared even if a step above threw.
  AdsAdopter::interstitialDisplaying = false;
}

// The second interstitial: its unit is never loaded on the live path (the
// facade's second entries act on the first interstitial).
void adsManager::RequestInterstitialAd2() {
  if (refused("interstitial request")) return;
  destroyAd(myInterstitialAd2);
  eng::Handle<adsManager> self(this);
  kit().load(AdFormat::Interstitial, InterstitialAdID2,
             [self](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
               // Unlike the first interstitial, a failure here leaves gamePaused alone, and no
               // close handlers are attached to the loaded advert.
               if (error || !ad) {
                 Log::info("Interstitial ad 2 failed to load.");
                 return;
               }
               if (adsManager* m = self.get()) m->myInterstitialAd2 = ad;
             });
}

void adsManager::ShowInterstitialAd2() {
  if (refused("interstitial show")) return;
  if (!myInterstitialAd2 || !myInterstitialAd2->canShow()) {
    Log::info("Interstitial ad is not ready yet.");
    return;
  }
  myInterstitialAd2->show();
}

// --- rewarded videos ------------------------------------------------------

void adsManager::RequestRewardedVideoAd() {
  if (refused("rewarded video request")) return;
  // The previous video is dropped first, so ShowRewardedVideoAd shows the "not available" notice
  // until the new one has loaded.
  destroyAd(rewardBasedVideo);
  Log::info("Loading the rewarded ad.");
  eng::Handle<adsManager> self(this);
  kit().load(AdFormat::Rewarded, RewardedVideoAdID, [self](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
    adsManager* m = self.get();
    if (error || !ad) {
      // An answer may carry neither advert nor error; the message then ends in an empty text
      // instead of reading a missing error.
      Log::info("Rewarded ad failed to load an ad with error : " + (error ? error->message : std::string()));
      if (m) m->HandleRewardBasedVideoFailedToLoad();
      return;
    }
    Log::info("Rewarded ad loaded with response : " + ad->responseInfo());
    if (!m) return;
    m->rewardBasedVideo = ad;
    // The reload handler: every close grants (the earned notice is not used).
    ad->events.closed = [self] {
      if (adsManager* mm = self.get()) mm->onRewardedClosed();
    };
    ad->events.failedToPresent = [self](const AdError& e) {
      if (adsManager* mm = self.get()) mm->onFullScreenFailedToPresent("Rewarded", e);
    };
  });
}

// No video means no revival, so the flag that ShowRewardedVideoAd sets for one is taken back.
void adsManager::HandleRewardBasedVideoFailedToLoad() { AdsAdopter::revivingPlayer = false; }

void adsManager::ShowRewardedVideoAd() {
  if (refused("rewarded video show")) return;
  if (!rewardBasedVideo || !rewardBasedVideo->canShow()) {
    startRoutine(videoNotAvailableNotice(), "videoNotAvailableNotice");
    Log::info("Rewarded video ad Not Loaded");
    return;
  }
  // Read once here to set the flags; onRewardedClosed reads the index again, so it must not change
  // while the video is open.
  const int kind = UIHandlerV2::rewardIndex;
  // If the video then fails to present, onFullScreenFailedToPresent takes this flag back for the
  // same two kinds.
  if (kind == kSkipLevel || kind == kDoubleReward) AdsAdopter::rewardedVideoAdDisplayedRecently = true;
  AdsAdopter::dontShowAppOpenAd = true;
  AdsAdopter::interstitialDisplaying = true;
  AdsAdopter::adDisplaying = true;
  // A rewarded video is open, so no pause interstitial is: its close grants.
  AdsAdopter::gamePaused = false;
  if (kind == kRevive) AdsAdopter::revivingPlayer = true;
  setCameras(false);
  // The sound is paused directly here, whereas ShowInterstitialAd leaves that to the loss of
  // focus.
  eng::AudioListener::setPaused(true);
  // Left empty on purpose: the grant hangs on the close handler, and granting here too would pay
  // twice.
  rewardBasedVideo->events.rewardEarned = [](const eng::kits::AdReward&) {};
  rewardBasedVideo->show();
  Log::info("showingRewarded Video");
}

void adsManager::onRewardedClosed() {
  Log::info("=======Rewarded Ad full screen content closed.");
  eng::AudioListener::setPaused(false);
  // The next video is requested before the grant, so it is already loading while the reward is
  // handed out.
  AdsAdopter::reqRewarded();
  Log::info("user earned reward");
  // A wheel video is granted at once, as the spin happens on the menu screen; other kinds go
  // through the handler's delayed routine when there is one.
  if (UIHandlerV2::rewardIndex == kSpinWheel) {
    AdsAdopter::rewardedVideoComplete();
  } else if (AdsOptimizationHandling* handler = AdsOptimizationHandling::instance.get()) {
    handler->PostRewardDelayCoroutineCall();
  } else {
    // Without the cover the game would stay frozen: grant now.
    AdsAdopter::rewardedVideoComplete();
  }
  AdsAdopter::interstitialDisplaying = false;
}

// Serves interstitials and rewarded videos alike and puts back everything that either show method
// set, so that the game is not left frozen, dark or silent.
void adsManager::onFullScreenFailedToPresent(const char* what, const AdError& error) {
  Log::info(std::string(what) + " ad failed to present: " + error.message);
  // Nothing was seen: nothing is granted, and the game runs on.
  AdsAdopter::adDisplaying = false;
  AdsAdopter::interstitialDisplaying = false;
  AdsAdopter::revivingPlayer = false;
  AdsAdopter::gamePaused = false;
  // The string_view compares the characters; comparing the two char pointers directly would
  // compare addresses.
  if (std::string_view(what) == "Rewarded") {
    const int kind = UIHandlerV2::rewardIndex;
    if (kind == kSkipLevel || kind == kDoubleReward) AdsAdopter::rewardedVideoAdDisplayedRecently = false;
    if (eng::GameObject* panel = preWatchVideoPanel.get()) panel->setActive(false);
  }
  setCameras(true);
  eng::AudioListener::setPaused(false);
}

eng::Routine adsManager::videoNotAvailableNotice() {
  eng::GameObject* notice = videoNotAvailable.get();
  // A notice that is already up keeps its own timer, so pressing again neither restarts nor
  // shortens it.
  if (!notice || notice->activeSelf()) co_return;
  notice->setActive(true);
  // Real seconds, so the notice also goes away while game time is stopped.
  co_await eng::waitRealSeconds(kNoticeSeconds);
  // Looked up again because the object may have been destroyed during the wait.
  if (eng::GameObject* n = videoNotAvailable.get()) n->setActive(false);
}

void adsManager::showPreRewardedVideoAdPanel(const std::string& title, const std::string& disc) {
  if (eng::Text* t = headingOfPreWatchVideo.get()) t->text = title;
  if (eng::Text* t = discOfPreWatchVideo.get()) t->text = disc;
  if (eng::GameObject* panel = preWatchVideoPanel.get()) panel->setActive(true);
}

void adsManager::cancelButtonPreRewardedVideoAdPanel() {
  if (eng::GameObject* panel = preWatchVideoPanel.get()) panel->setActive(false);
  // Declining a revival lets the life countdown run on at normal speed; the other kinds have no
  // countdown to resume.
  if (UIHandlerV2::rewardIndex != kRevive) return;
  if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get())
    if (eng::Animator* countdown = hub->saveLifeSliderAnimator.get()) countdown->speed = 1.0f;
}

void adsManager::OnRewardedVideoSkipped() {
  if (AdsOptimizationHandling* handler = AdsOptimizationHandling::instance.get())
    handler->CheckPreClosedRewardCoroutineCall();
}

// Leaves the pointers empty, so later banner calls do nothing, and the interstitial and rewarded
// shows report that nothing is ready until a new request is made.
void adsManager::destroyAllAds() {
  safely([&] {
    destroyAd(myBannerView);
    destroyAd(myRectBannerView);
    destroyAd(myInterstitialAd);
    destroyAd(rewardBasedVideo);
  });
}

// --- analytics ------------------------------------------------------------

void adsManager::initializeFirebase() {
  // The analytics check and the start event are independent: with analytics off, or if the check
  // throws, game_started is still scheduled below.
  if (deviceinfo::analyticsOn()) {
    try {
      eng::Handle<adsManager> self(this);
      eng::kits::analytics().checkDependencies([self](eng::kits::DependencyStatus status) {
        adsManager* m = self.get();
        if (!m) return;
        // The status is kept for good and bad outcomes alike, while `app` is filled just when the
        // dependencies are available.
        m->dependencyStatus = status;
        if (status != eng::kits::DependencyStatus::Available) {
          Log::error("Could not resolve all Firebase dependencies: " + std::string(eng::kits::toString(status)));
          return;
        }
        m->app = eng::kits::analytics().defaultApp();
      });
    } catch (const std::exception&) {
    }
  }
  if (!gameStartedLogged) {
    // Set before the routine starts, so that a second call during the wait does not log the start
    // twice.
    gameStartedLogged = true;
    startRoutine(gameStartedEvent(), "gameStartedEvent");
  }
}

// Waits five real seconds, then reports the start twice: through the facade's log, and to the
// attribution component if there is one.
eng::Routine adsManager::gameStartedEvent() {
  co_await eng::waitRealSeconds(kGameStartedDelaySeconds);
  AdsAdopter::log("game_started");
  if (AppsFlyerManager* attribution = AppsFlyerManager::instance.get()) attribution->gameStartedAppsFlayerEvent();
}

void adsManager::LogEvent(const std::string& name) {
  // Device level 0 or below sends no plain events. A failure in the kit is swallowed, and shows up
  // in the log just when ShowDebugLogs is on.
  if (deviceinfo::deviceLevel <= 0) return;
  try {
    eng::kits::analytics().logEvent(name);
    if (ShowDebugLogs) Log::info("Logging an Event: " + name);
  } catch (const std::exception& e) {
    if (ShowDebugLogs) Log::info(std::string("Exception Generated") + e.what());
  }
}

// Gives the loaded, completed and failed events the same two parameters, so they can be compared
// by level and mode. The level is widened to the 64-bit integer that the parameter takes.
void adsManager::logLevelEvent(const char* event, int level, const std::string& modeName) {
  eng::kits::analytics().logEvent(event, {{"level", static_cast<int64_t>(level)}, {"mode_name", modeName}});
}

void adsManager::LogLevelLoaded(int level, const std::string& modeName) {
  if (ShowDebugLogs) Log::info("level loaded: " + std::to_string(level) + " of " + modeName);
  logLevelEvent("level_loaded", level, modeName);
  // A missing attribution component skips only its twin event.
  if (AppsFlyerManager* attribution = AppsFlyerManager::instance.get()) attribution->LogLevelLoaded(level, modeName);
}

void adsManager::LogLevelCompleted(int level, const std::string& modeName) {
  if (ShowDebugLogs) Log::info("level_completed" + std::to_string(level) + " of " + modeName);
  logLevelEvent("level_completed", level, modeName);
  if (AppsFlyerManager* attribution = AppsFlyerManager::instance.get())
    attribution->LogLevelCompleted(level, modeName);
}

// Follows the pattern of the two methods above: the analytics event goes out first, then its twin
// if the attribution component exists.
void adsManager::LogLevelFailed(int level, const std::string& modeName) {
  logLevelEvent("level_failed", level, modeName);
  if (AppsFlyerManager* attribution = AppsFlyerManager::instance.get()) attribution->LogLevelFailed(level, modeName);
}
