/*
 * Simulates a configuration service whose values pass through three maps: a fetch copies service_
 * to fetched_, and activate() copies fetched_ to active_, which value() reads. A fetched value
 * therefore stays invisible until it is activated. Results and map changes are delivered through
 * the task queue.
 */
#include "engine/kits/FakeRemoteConfig.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/kits/KitTasks.h"

namespace eng::kits {
namespace {

void trace(std::string_view text) { Trace::emit("analytics", fmt::format("remote-config {}", text)); }

// Turns each type a default may have into the text form in which values are stored.
struct DefaultText {
  std::string operator()(bool b) const { return b ? "true" : "false"; }
  std::string operator()(int64_t i) const { return fmt::format("{}", i); }
  std::string operator()(double d) const { return fmt::format("{}", d); }
  std::string operator()(const std::string& s) const { return s; }
};

}  // namespace

void FakeRemoteConfig::setDefaults(std::vector<std::pair<std::string, DefaultValue>> defaults,
                                   std::function<void()> done) {
  std::string line = "set-defaults";
  std::map<std::string, std::string, std::less<>> texts;
  for (const auto& [key, value] : defaults) {
    // When a key is repeated the last value wins, though the trace line lists each occurrence.
    texts[key] = std::visit(DefaultText{}, value);
    line += fmt::format(" {}={}", key, texts[key]);
  }
  trace(line);
  KitTasks::post([this, texts = std::move(texts), done = std::move(done)] {
    // Replaces the whole set, so defaults from an earlier call don't survive.
    defaults_ = texts;
    trace("defaults-set");
    if (done) done();
  });
}

void FakeRemoteConfig::fetch(double cacheAgeSeconds, std::function<void(FetchStatus)> done) {
  trace(fmt::format("fetch {}", cacheAgeSeconds));
  const double now = Trace::now();
  // After a fetch at 100 with an allowed age of 60, a call at 130 is answered from the cache, but
  // one at 160 is not, as 60 < 60 is false. An age of 0 always asks the service. A cached answer
  // is Success even if a failure is configured.
  const bool cached = hasFetched_ && cacheAgeSeconds > 0 && now - fetchedAt_ < cacheAgeSeconds;
  const FetchStatus outcome = cached ? FetchStatus::Success : outcome_;
  if (!cached) ++fetches_;
  KitTasks::post([this, outcome, cached, now, done = std::move(done)] {
    lastFetch_ = outcome;
    if (outcome == FetchStatus::Success && !cached) {
      // The values are taken when the task runs, but their age counts from the request.
      fetched_ = service_;
      hasFetched_ = true;
      fetchedAt_ = now;
    }
    trace(fmt::format("fetched {}{}", toString(outcome), cached ? " (cached)" : ""));
    if (done) done(outcome);
  });
}

void FakeRemoteConfig::activate(std::function<void(bool changed)> done) {
  trace("activate");
  KitTasks::post([this, done = std::move(done)] {
    // Compared before the copy, which would make both maps equal. Activating twice without new
    // values reports false.
    const bool changed = hasFetched_ && fetched_ != active_;
    if (hasFetched_) active_ = fetched_;
    trace(fmt::format("activated {}", changed));
    if (done) done(changed);
  });
}

RemoteValue FakeRemoteConfig::value(std::string_view key) const {
  // Activated values take precedence over defaults; a key in neither map gives a
  // default-constructed value.
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::Default};
  return {};
}

}  // namespace eng::kits
