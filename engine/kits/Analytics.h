#pragma once
// The analytics kit: a dependency check, then events with typed parameters.
// The check completes on the kit's task queue (KitTasks), not inside the
// call. Every event is a trace line of kind "analytics":
//   level_completed level=7 mode_name="classic_mode"
// (strings quoted, integers bare, doubles with a decimal point).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng::kits {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdateRequired,
  /// Also the status before any check has completed.
  UnavailableOther,
};
std::string_view toString(DependencyStatus status);

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

/// The text an event is traced as: name, then name=value per parameter.
std::string describe(const AnalyticsEvent& event);

/// The kit's application object, kept by the game once the check passes.
struct AnalyticsApp {
  std::string name;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  /// Checks (and fixes) what the kit needs; `done` gets the result.
  virtual void checkDependencies(std::function<void(DependencyStatus)> done) = 0;
  /// The default application; none until a check has found the kit available.
  virtual std::shared_ptr<const AnalyticsApp> defaultApp() const = 0;
  virtual void logEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {}) = 0;
};

}  // namespace eng::kits
