/*
 * Gives dependency statuses and events their text; describe() takes the parameters in order and
 * lets ValueText format each one by the type its variant holds.
 */
#include "engine/kits/Analytics.h"

#include <fmt/format.h>

namespace eng::kits {

std::string_view toString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "?";
}

namespace {

struct ValueText {
  std::string operator()(const std::string& s) const { return fmt::format("\"{}\"", s); }
  std::string operator()(int64_t i) const { return fmt::format("{}", i); }
  std::string operator()(double d) const {
    std::string s = fmt::format("{}", d);
    // A whole double such as 3.0 is formatted as "3" and gets its ".0" here. Text with a point or
    // an exponent is left alone, and so are "inf" and "nan", which the "n" in the set catches.
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";  // keep doubles apart from integers
    return s;
  }
};

}  // namespace

std::string describe(const AnalyticsEvent& event) {
  // Each parameter brings its own leading space, so an event without parameters is just its name.
  std::string out = event.name;
  for (const AnalyticsParameter& p : event.parameters)
    out += fmt::format(" {}={}", p.name, std::visit(ValueText{}, p.value));
  return out;
}

}  // namespace eng::kits
