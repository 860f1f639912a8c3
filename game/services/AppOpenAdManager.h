#pragma once
// The app-open advert: loaded once the advertising kit is ready, shown when
// the game comes back to the foreground (unless another advert or a banner
// click caused the leave, or a level is running) and at start-up after the
// privacy panel. A loaded advert expires after 4 hours on the calendar clock.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Calendar.h"
#include "engine/kits/Advertising.h"

class AppOpenAdManager : public eng::Behaviour {
 public:
  AppOpenAdManager();

  bool isTestAd = false;
  std::string AppOpenAdId;
  std::shared_ptr<eng::kits::Ad> ad;
  bool isShowingAd = false;
  eng::Calendar::Instant loadTime{};
  bool showOnAppStateChanged = true;

  /// Hours after its load that an app-open advert may still be shown.
  static constexpr double kExpiryHours = 4.0;

  void start() override;
  void onDestroy() override;

  void LoadAd();
  void ShowAdIfAvailable();
  /// An advert is held and was loaded less than 4 hours ago.
  bool IsAdAvailable() const;
  void OnAppStateChanged(eng::kits::AppState state);

 private:
  int subscription_ = 0;
};
