#pragma once
// The single door between the game and the advertising, analytics and
// frame-rate services: static entries that forward to delegate slots, the
// advert flags that per-frame code polls, and the dispatch of a completed
// rewarded video's reward by reward kind (UIHandlerV2::rewardIndex).
//
// The slots are filled at run time by the advertising manager, the app-open
// advert manager and the low-frame-rate switch; every entry is safe while
// its slot is empty, so the game runs unchanged where no advertising is
// bound. A slot that throws is caught and logged; play goes on.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

using AdsDelegate = std::function<void()>;
using AdsDelegateWithParameters = std::function<void(const std::string& title, const std::string& desc)>;
using FirebaseLogDelegate = std::function<void(const std::string& eventName)>;
using FirebaseEventLogsDelegate = std::function<void(int levelNumber, const std::string& modeName)>;

class AdsAdopter : public eng::Behaviour {
 public:
  // --- Advert flags (they live for the whole run; no scene load resets them)
  /// A skip-level or double-reward video was shown; the interstitial scene
  /// then skips its interstitial once.
  static inline bool rewardedVideoAdDisplayedRecently = false;
  static inline bool interstitial2InitDone = false;
  static inline bool interstitialInitDone = false;
  static inline bool rewardedInitDone = false;
  /// Skip the app-open advert at the next return to the foreground.
  static inline bool dontShowAppOpenAd = false;
  /// An interstitial or rewarded video is open: no app-open advert.
  static inline bool interstitialDisplaying = false;
  /// A full-screen advert is on screen: per-frame game code stands still.
  static inline bool adDisplaying = false;
  /// A revive video (kind 1) is showing.
  static inline bool revivingPlayer = false;
  static inline bool preCompleteRewardedClosed = true;
  /// An interstitial was requested from the pause menu; its close is not a
  /// reward.
  static inline bool gamePaused = false;

  // --- Slots (empty = nothing bound) ---------------------------------------
  static inline AdsDelegate bannerDel;
  static inline AdsDelegate reqBannerDel;
  /// Filled but called by no entry.
  static inline AdsDelegate reqRectBannerDel;
  static inline AdsDelegate showRectBannerDel;
  static inline AdsDelegate InterstitialDel;
  static inline AdsDelegate reqInterstitialDel;
  static inline AdsDelegate Interstitial2Del;
  static inline AdsDelegate reqInterstitial2Del;
  static inline AdsDelegate rewardedDel;
  static inline AdsDelegate reqRewardedDel;
  static inline AdsDelegate hideBannerDel;
  static inline AdsDelegate hideRectBannerDel;
  static inline AdsDelegate initializeFirebaseDel;
  static inline AdsDelegate loadAppOpenAdDel;
  static inline AdsDelegate showAppOpenAdDel;
  static inline AdsDelegate destroyAllAdsDel;
  static inline AdsDelegate lowFPSSettingDel;
  static inline AdsDelegate checkAndsetDeviceForLowFPSDel;
  static inline AdsDelegate admobSdkInitDel;
  /// Opens the confirmation panel before a rewarded video (heading, text).
  static inline AdsDelegateWithParameters preRewardPanelDel;
  static inline FirebaseLogDelegate firebaseLogDel;
  static inline FirebaseEventLogsDelegate firebaseLogLevelLoadDel;
  static inline FirebaseEventLogsDelegate firebaseLogLevelFailDel;
  static inline FirebaseEventLogsDelegate firebaseLogLevelCompleteDel;

  /// The banners were requested once in this run.
  static inline bool bannerAdsRequestDone = false;
  /// The adverts were re-requested after the frame rate rose again.
  static inline bool adsBoolsResetDone = false;
  /// The frame rate rose back and the adverts were re-requested; the hub's
  /// Next and Home then return to the main menu screen and clear it.
  static inline bool shouldReInitializeAds = false;

  // --- Entries ("online only": silent without a network connection) --------
  static void showBanner();            ///< online only
  static void hideBanner();
  static void reqBanner();             ///< online only
  static void showRectBanner();
  static void hideRectBanner();
  static void showInterstitial();      ///< online only
  static void showInterstitial2();     ///< online only
  static void reqInterstitial();       ///< online only
  static void reqInterstitial2();      ///< online only
  /// Online only. Kinds 6, 9 and 10 show the video at once; every other kind
  /// opens the confirmation panel first.
  static void showRewarded();
  static void showPreRewardedPanel();  ///< online only
  static void reqRewarded();           ///< online only
  static void admobSdkInit();
  static void destroyAllAds();
  static void lowFPSSetting();
  static void checkAndsetDeviceForLowFPS();
  static void loadAppOpenAd();         ///< online only
  static void showAppOpenAd();         ///< online only
  static void log(const std::string& s);
  static void LogLevelLoad(int n, const std::string& s);
  static void LogLevelCompleted(int n, const std::string& s);
  static void LogLevelFailed(int n, const std::string& s);
  static void initializeFirebase();

  /// Grants the reward of the rewarded video that just closed, by kind.
  static void rewardedVideoComplete();
  /// Re-requests adverts after the frame rate rose again: the device tier is
  /// computed again and the advertising manager refills the slots.
  static void SetAdsBoolsForRerequest();
  /// Empties the show slots (the low-frame-rate switch); request, hide,
  /// analytics, destroy, start-up and frame-rate slots stay filled.
  static void clearAllDelsForLowFPS();
  static void print1();

  void awake() override;
};
