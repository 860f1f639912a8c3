#pragma once
// The in-process remote-configuration service. A test sets the values the
// service holds and how the next fetches end (default: success).
// Trace lines (kind "analytics"), for example:
//   remote-config set-defaults enable_app_open_ad=false · remote-config defaults-set ·
//   remote-config fetch 0 · remote-config fetched Success ·
//   remote-config activate · remote-config activated true

#include <map>
#include <string>

#include "engine/kits/RemoteConfig.h"

namespace eng::kits {

class FakeRemoteConfig final : public RemoteConfig {
 public:
  void setDefaults(std::vector<std::pair<std::string, DefaultValue>> defaults, std::function<void()> done) override;
  void fetch(double cacheAgeSeconds, std::function<void(FetchStatus)> done) override;
  FetchStatus lastFetchStatus() const override { return lastFetch_; }
  void activate(std::function<void(bool changed)> done) override;
  RemoteValue value(std::string_view key) const override;

  // --- behaviour a test sets ----------------------------------------------
  /// A value the service holds (fetched by the next successful fetch).
  void setServiceValue(std::string key, std::string value) { service_[std::move(key)] = std::move(value); }
  /// How the next fetches end: Success, Failure or Pending.
  void setFetchOutcome(FetchStatus outcome) { outcome_ = outcome; }

  int fetches() const { return fetches_; }

 private:
  std::map<std::string, std::string, std::less<>> defaults_;
  std::map<std::string, std::string, std::less<>> service_;
  std::map<std::string, std::string, std::less<>> fetched_;
  std::map<std::string, std::string, std::less<>> active_;
  FetchStatus outcome_ = FetchStatus::Success;
  FetchStatus lastFetch_ = FetchStatus::NoFetchYet;
  bool hasFetched_ = false;
  double fetchedAt_ = 0;
  int fetches_ = 0;
};

}  // namespace eng::kits
