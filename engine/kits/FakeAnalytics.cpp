/*
 * Answers dependency checks with a preset status through the task queue, and records each event
 * immediately, in call order.
 */
#include "engine/kits/FakeAnalytics.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/kits/KitTasks.h"

namespace eng::kits {
namespace {
void trace(std::string_view text) { Trace::emit("analytics", text); }
}  // namespace

void FakeAnalytics::checkDependencies(std::function<void(DependencyStatus)> done) {
  trace("check-dependencies");
  // Thrown inside the call, before anything is queued, so `done` never runs in this case.
  if (throws_) throw std::runtime_error(*throws_);
  const DependencyStatus status = status_;
  KitTasks::post([this, status, done = std::move(done)] {
    // Created once and before `done`, so the callback can use defaultApp(). A later unavailable
    // answer doesn't remove it.
    if (status == DependencyStatus::Available && !app_)
      app_ = std::make_shared<const AnalyticsApp>(AnalyticsApp{"[DEFAULT]"});
    trace(fmt::format("dependencies {}", toString(status)));
    if (done) done(status);
  });
}

void FakeAnalytics::logEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  AnalyticsEvent& e = events_.emplace_back(AnalyticsEvent{std::string(name), std::move(parameters)});
  // Uses the stored event because `parameters` has been moved from.
  trace(describe(e));
}

int FakeAnalytics::count(std::string_view name) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AnalyticsEvent& e) { return e.name == name; }));
}

}  // namespace eng::kits
