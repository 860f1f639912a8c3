#pragma once
// The persistent advertising manager behind the advert facade: it fills the
// facade's slots (on devices of tier 2 or more), loads and shows banners,
// interstitials and rewarded videos through the advertising kit, owns the
// confirmation panel shown before a rewarded video and the notice that no
// video is available, keeps the facade's advert flags up to date, and sends
// the analytics events.
//
// Nothing reaches the advertising kit before the player has accepted the
// privacy terms: until then every request and show is refused and logged.
// A full-screen advert that fails to present clears the display flags, turns
// the gameplay cameras back on, resumes sound and grants nothing.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/kits/Advertising.h"
#include "engine/kits/Analytics.h"

namespace eng {
class Text;
}

class adsManager : public eng::Behaviour {
 public:
  adsManager();

  /// The first manager of the run; later copies are destroyed.
  static inline eng::Handle<adsManager> Instance;
  /// The start-up event is already scheduled in this run.
  static inline bool gameStartedLogged = false;

  // --- settings (set on the scene object) -----------------------------------
  std::string AdmobAppID;
  eng::kits::AdPosition BannerAdPosition = eng::kits::AdPosition::Top;
  std::string BannerAdID;
  std::string InterstitialAdID;
  std::string InterstitialAdID2;
  std::string RewardedVideoAdID;
  std::string RectBannerAdID;
  std::string NativeAdvanceAdID;
  /// Use the kit's published test ids instead of the settings' ids.
  bool IsShowTestAds = false;
  bool ShowDebugLogs = false;

  // --- held adverts -------------------------------------------------------
  std::shared_ptr<eng::kits::Ad> myBannerView;
  std::shared_ptr<eng::kits::Ad> myRectBannerView;
  std::shared_ptr<eng::kits::Ad> myInterstitialAd;
  std::shared_ptr<eng::kits::Ad> myInterstitialAd2;
  std::shared_ptr<eng::kits::Ad> rewardBasedVideo;

  // --- panels -------------------------------------------------------------
  /// The confirmation panel shown before a rewarded video; the facade hides
  /// it when the video's reward is granted.
  eng::Handle<eng::GameObject> preWatchVideoPanel;
  eng::Handle<eng::Text> headingOfPreWatchVideo;
  eng::Handle<eng::Text> discOfPreWatchVideo;
  /// The notice that no rewarded video is available (1.5 s, real time).
  eng::Handle<eng::GameObject> videoNotAvailable;

  // --- analytics ----------------------------------------------------------
  eng::kits::DependencyStatus dependencyStatus = eng::kits::DependencyStatus::UnavailableOther;
  std::shared_ptr<const eng::kits::AnalyticsApp> app;

  /// Whether adverts may be requested and shown: the privacy terms were
  /// accepted (in this run, or stored from an earlier one).
  static bool privacyAccepted();

  void awake() override;
  void start() override;
  void onApplicationFocus(bool focus) override;
  void onApplicationPause(bool paused) override;

  void delegatesAssignmentToBeInvoked();

  // Advertising kit.
  void AdmobSdkInit();
  void AdmobSdkInitToBeInvoked();

  // Banners.
  void RequestBannerAd();
  void RequestRectBannerAd();
  void ShowBannerAd();
  void HideBannerAd();
  void ShowRectBannerAd();
  void HideRectBannerAd();
  /// Requests both banners once per run (the gun screen's start).
  void ReqBannerAdsInvokeCall();
  void ReqBannerAdsCall();

  // Interstitials.
  void RequestInterstitialAd();
  void ShowInterstitialAd();
  void HandleOnInterstatialAdClosed();
  void RequestInterstitialAd2();
  void ShowInterstitialAd2();

  // Rewarded videos.
  void RequestRewardedVideoAd();
  void ShowRewardedVideoAd();
  void showPreRewardedVideoAdPanel(const std::string& title, const std::string& disc);
  void cancelButtonPreRewardedVideoAdPanel();
  void HandleRewardBasedVideoFailedToLoad();
  /// Would start the check for a rewarded video closed before its end; the
  /// game grants on every close, so nothing calls it.
  void OnRewardedVideoSkipped();

  void destroyAllAds();

  // Analytics.
  void initializeFirebase();
  void LogEvent(const std::string& name);
  void LogLevelLoaded(int level, const std::string& modeName);
  void LogLevelCompleted(int level, const std::string& modeName);
  void LogLevelFailed(int level, const std::string& modeName);

 private:
  bool refused(const char* what) const;
  void onInterstitialClosed();
  void onRewardedClosed();
  void onFullScreenFailedToPresent(const char* what, const eng::kits::AdError& error);
  eng::Routine videoNotAvailableNotice();
  eng::Routine gameStartedEvent();
  void logLevelEvent(const char* event, int level, const std::string& modeName);
};
