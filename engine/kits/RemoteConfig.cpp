/*
 * Reads a configuration value's text as a bool, a whole number or a double on demand, giving false
 * or zero for unusable text instead of an error.
 */
#include "engine/kits/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace eng::kits {

std::string_view toString(FetchStatus status) {
  switch (status) {
    case FetchStatus::NoFetchYet: return "NoFetchYet";
    case FetchStatus::Success: return "Success";
    case FetchStatus::Failure: return "Failure";
    case FetchStatus::Pending: return "Pending";
  }
  return "?";
}

bool RemoteValue::boolValue() const {
  std::string lower = text_;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (std::string_view yes : {"1", "true", "t", "yes", "y", "on"})
    if (lower == yes) return true;
  return false;
}

int64_t RemoteValue::longValue() const {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), v);
  // The end check refuses trailing text: "12abc" parses as 12 but stops at the "a", so the result
  // is 0. A number too large for the type sets ec and gives 0 too.
  return ec == std::errc() && end == text_.data() + text_.size() ? v : 0;
}

double RemoteValue::doubleValue() const {
  double v = 0;
  const auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), v);
  return ec == std::errc() && end == text_.data() + text_.size() ? v : 0.0;
}

}  // namespace eng::kits
