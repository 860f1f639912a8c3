/*
 * Follows a remote setting through its stages: a default, a fetch that stores the service's value,
 * and an activation that makes it readable. Each step completes on a later frame, so the tests run
 * one between calls. The fake holds the service's values, sets the outcome of a fetch and counts
 * those that reached the service. Text conversion is tested separately on plain values.
 */
#include <gtest/gtest.h>

#include "engine/kits/Kits.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

using kits::FetchStatus;

bool analyticsTraced(std::string_view text) {
  for (const TraceLine& l : Trace::lines())
    if (l.kind == "analytics" && l.text == text) return true;
  return false;
}

TEST(FakeRemoteConfig, a_value_reads_the_fetched_one_only_after_fetch_and_activate) {
  SimHarness h;
  kits::FakeRemoteConfig& fake = kits::fakes().remoteConfig;
  kits::RemoteConfig& rc = kits::remoteConfig();
  fake.setServiceValue("mode_variation", "2");

  bool defaultsSet = false;
  rc.setDefaults({{"enable_app_open_ad", false}}, [&] { defaultsSet = true; });
  EXPECT_FALSE(defaultsSet);
  h.frames(1);
  EXPECT_TRUE(defaultsSet);
  EXPECT_EQ(rc.value("enable_app_open_ad").stringValue(), "false");
  EXPECT_EQ(rc.value("enable_app_open_ad").source(), kits::ValueSource::Default);
  // The service already has "2" for this key, but a key without a default or an activated value
  // reads as empty text with source Static.
  EXPECT_EQ(rc.value("mode_variation").stringValue(), "") << "no default: the empty value";
  EXPECT_EQ(rc.value("mode_variation").source(), kits::ValueSource::Static);

  FetchStatus fetched = FetchStatus::NoFetchYet;
  rc.fetch(0, [&](FetchStatus s) { fetched = s; });
  h.frames(1);
  EXPECT_EQ(fetched, FetchStatus::Success);
  EXPECT_EQ(rc.lastFetchStatus(), FetchStatus::Success);
  EXPECT_EQ(rc.value("mode_variation").stringValue(), "") << "fetched but not active";

  // Activation reports whether it changed anything, and the value then reads as 2 with source
  // Remote.
  bool changed = false;
  rc.activate([&](bool c) { changed = c; });
  h.frames(1);
  EXPECT_TRUE(changed);
  EXPECT_EQ(rc.value("mode_variation").longValue(), 2);
  EXPECT_EQ(rc.value("mode_variation").source(), kits::ValueSource::Remote);
  EXPECT_TRUE(analyticsTraced("remote-config set-defaults enable_app_open_ad=false"));
  EXPECT_TRUE(analyticsTraced("remote-config fetched Success"));
}

TEST(FakeRemoteConfig, a_failed_fetch_activates_nothing_and_a_fresh_cache_is_not_fetched_again) {
  SimHarness h;
  kits::FakeRemoteConfig& fake = kits::fakes().remoteConfig;
  kits::RemoteConfig& rc = kits::remoteConfig();
  fake.setServiceValue("mode_variation", "1");
  fake.setFetchOutcome(FetchStatus::Failure);
  rc.fetch(0, {});
  h.frames(1);
  // Activating after a failed fetch leaves the value empty.
  rc.activate({});
  h.frames(1);
  EXPECT_EQ(rc.lastFetchStatus(), FetchStatus::Failure);
  EXPECT_EQ(rc.value("mode_variation").stringValue(), "");

  fake.setFetchOutcome(FetchStatus::Success);
  // The failed attempt does not count as a fresh cache, so this fetch goes out although it allows
  // an hour-old one.
  rc.fetch(3600, {});
  h.frames(1);
  fake.setServiceValue("mode_variation", "3");
  rc.fetch(3600, {});  // within the hour: the cached values
  h.frames(1);
  rc.activate({});
  h.frames(1);
  EXPECT_EQ(rc.value("mode_variation").stringValue(), "1");
  // The failed fetch and the first successful one count; the third was answered from the cache.
  // That is also why the value is "1" and not "3".
  EXPECT_EQ(fake.fetches(), 2);
}

// The whole text must be a number: "4x" gives 0 and not 4. An empty value converts to false and 0
// without an error.
TEST(RemoteValue, converts_its_text) {
  using kits::RemoteValue;
  using kits::ValueSource;
  EXPECT_TRUE(RemoteValue("True", ValueSource::Remote).boolValue());
  EXPECT_TRUE(RemoteValue("1", ValueSource::Remote).boolValue());
  EXPECT_FALSE(RemoteValue("false", ValueSource::Remote).boolValue());
  EXPECT_FALSE(RemoteValue().boolValue());
  EXPECT_EQ(RemoteValue("42", ValueSource::Remote).longValue(), 42);
  EXPECT_EQ(RemoteValue("4x", ValueSource::Remote).longValue(), 0);
  EXPECT_DOUBLE_EQ(RemoteValue("0.25", ValueSource::Remote).doubleValue(), 0.25);
  EXPECT_EQ(RemoteValue().longValue(), 0);
}

}  // namespace
}  // namespace eng::test
