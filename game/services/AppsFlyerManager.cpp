#include "game/services/AppsFlyerManager.h"

#include "engine/kits/Kits.h"

// The first one stays: a later copy sits on an advertising object that is
// destroyed as it wakes, and would leave the handle empty.
void AppsFlyerManager::awake() {
  if (!instance) instance = this;
}

void AppsFlyerManager::gameStartedAppsFlayerEvent() { LogEvent("game_started", {{"game_started", "game_started"}}); }

void AppsFlyerManager::LogLevelLoaded(int level, const std::string& modeName) {
  LogEvent("level_loaded", {{"level", std::to_string(level)}, {"mode_name", modeName}});
}

void AppsFlyerManager::LogLevelCompleted(int level, const std::string& modeName) {
  LogEvent("level_completed_event", {{"level", std::to_string(level)}, {"mode_name", modeName}});
}

void AppsFlyerManager::LogLevelFailed(int level, const std::string& modeName) {
  LogEvent("level_failed_event", {{"level", std::to_string(level)}, {"mode_name", modeName}});
}

void AppsFlyerManager::LogEvent(const std::string& eventName, eng::kits::AttributionValues eventValues) {
  eng::kits::attribution().logEvent(eventName, std::move(eventValues));
}
