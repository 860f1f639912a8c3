#pragma once
// The analytics kit's remote-configuration service: defaults, a fetch of
// the service's values (with a cache age), and their activation. Readers
// get the activated values, else the defaults, else the empty value.
// Completions run on the analytics task queue (KitTasks). Calls are traced
// (kind "analytics") as "remote-config ...".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng::kits {

enum class FetchStatus { NoFetchYet, Success, Failure, Pending };
std::string_view toString(FetchStatus status);

enum class ValueSource { Static, Default, Remote };

/// One value as read: its text and where it came from. The empty value
/// (no default, nothing fetched) is "" from the static source.
class RemoteValue {
 public:
  RemoteValue() = default;
  RemoteValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}
  const std::string& stringValue() const { return text_; }
  /// "1", "true", "t", "yes", "y", "on" (any case) are true.
  bool boolValue() const;
  /// 0 when the text is not a whole number.
  int64_t longValue() const;
  /// 0 when the text is not a number.
  double doubleValue() const;
  ValueSource source() const { return source_; }

 private:
  std::string text_;
  ValueSource source_ = ValueSource::Static;
};

using DefaultValue = std::variant<bool, int64_t, double, std::string>;

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  virtual void setDefaults(std::vector<std::pair<std::string, DefaultValue>> defaults, std::function<void()> done) = 0;
  /// Fetches unless a successful fetch is younger than `cacheAgeSeconds`
  /// (0: always); `done` gets the fetch's status.
  virtual void fetch(double cacheAgeSeconds, std::function<void(FetchStatus)> done) = 0;
  virtual FetchStatus lastFetchStatus() const = 0;
  /// Makes the fetched values the ones readers get; `done` is told whether
  /// anything changed.
  virtual void activate(std::function<void(bool changed)> done) = 0;
  virtual RemoteValue value(std::string_view key) const = 0;
};

}  // namespace eng::kits
