#pragma once
// The install-attribution kit's events: the start-up event and the three
// level events, each with string parameters.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/kits/Attribution.h"

class AppsFlyerManager : public eng::Behaviour {
 public:
  /// Set when the first component wakes.
  static inline eng::Handle<AppsFlyerManager> instance;

  void awake() override;

  void gameStartedAppsFlayerEvent();
  void LogLevelLoaded(int level, const std::string& modeName);
  void LogLevelCompleted(int level, const std::string& modeName);
  void LogLevelFailed(int level, const std::string& modeName);
  void LogEvent(const std::string& eventName, eng::kits::AttributionValues eventValues);
};
