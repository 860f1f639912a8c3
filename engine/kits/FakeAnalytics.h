#pragma once
// The in-process analytics kit. The dependency check answers the status a
// test sets (default: available) on the kit's task queue; events are
// recorded and traced (kind "analytics"):
//   check-dependencies · dependencies Available · level_loaded level=3 mode_name="sniper_mode"

#include <optional>
#include <string>

#include "engine/kits/Analytics.h"

namespace eng::kits {

class FakeAnalytics final : public Analytics {
 public:
  void checkDependencies(std::function<void(DependencyStatus)> done) override;
  std::shared_ptr<const AnalyticsApp> defaultApp() const override { return app_; }
  void logEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {}) override;

  // --- behaviour a test sets ----------------------------------------------
  void setDependencyStatus(DependencyStatus status) { status_ = status; }
  /// Starting the check throws std::runtime_error with this message.
  void setCheckThrows(std::optional<std::string> message) { throws_ = std::move(message); }

  // --- what happened ------------------------------------------------------
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  /// How many events of that name were sent.
  int count(std::string_view name) const;

 private:
  DependencyStatus status_ = DependencyStatus::Available;
  std::optional<std::string> throws_;
  std::shared_ptr<const AnalyticsApp> app_;
  std::vector<AnalyticsEvent> events_;
};

}  // namespace eng::kits
