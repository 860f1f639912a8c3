/*
 * Tests the fake web kit, whose requests return unfinished and are filled in on a later frame with
 * a body or an error. The body is a set text or a JSON time answer, built from a set time or the
 * simulated calendar.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Calendar.h"
#include "engine/core/Platform.h"
#include "engine/kits/Kits.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

TEST(FakeWeb, a_get_answers_a_later_frame_with_the_time_set) {
  SimHarness h;
  kits::fakes().web.setTime("2024-05-01T10:20:30.123456-05:00");
  int calls = 0;
  auto request = kits::web().get("https://worldtime.example.com/now", [&](const kits::WebRequest& r) {
    ++calls;
    EXPECT_TRUE(r.done);
  });
  EXPECT_FALSE(request->done);
  h.frames(1);
  ASSERT_TRUE(request->done);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(request->error.empty());
  const auto body = nlohmann::json::parse(request->body);
  EXPECT_EQ(body.at("currentDateTime"), "2024-05-01T10:20:30.123456-05:00");
  EXPECT_EQ(body.at("datetime"), "2024-05-01T10:20:30.123456-05:00");
  // The offset is taken from the end of the time that was set, and both time fields repeat that
  // text unchanged.
  EXPECT_EQ(body.at("utcOffset"), "-05:00");
  EXPECT_EQ(kits::fakes().web.requests().back(), "https://worldtime.example.com/now");
}

// Outcomes are settled when get is called. The first two requests keep the set error and their own
// body although the network goes down before the frame that delivers them. A body set for an
// address wins over the general error, but not over a missing network.
TEST(FakeWeb, an_error_set_or_no_network_fails_the_request) {
  SimHarness h;
  kits::FakeWeb& fake = kits::fakes().web;
  fake.setError("HTTP/1.1 503 Service Unavailable");
  auto failed = kits::web().get("https://a.example.com");
  fake.setBody("https://b.example.com", "{}");
  auto own = kits::web().get("https://b.example.com");
  fake.setTime("2024-01-01T00:00:00.000000+00:00");
  Platform::setNetworkReachable(false);
  auto offline = kits::web().get("https://b.example.com");
  h.frames(1);
  EXPECT_EQ(failed->error, "HTTP/1.1 503 Service Unavailable");
  EXPECT_TRUE(failed->body.empty());
  EXPECT_EQ(own->body, "{}");
  EXPECT_FALSE(offline->error.empty());
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// 18:30 UTC in December is 13:30 at -05:00. The fraction is written with six digits even when it
// is zero.
TEST(FakeWeb, until_a_time_is_set_it_answers_the_calendar_clock_in_eastern_time) {
  SimHarness h;
  Calendar::setUtcNow(*Calendar::parseIso8601("2026-12-27T18:30:00Z").utc);
  auto request = kits::web().get("https://worldtime.example.com/now");
  h.frames(1);
  ASSERT_TRUE(request->done);
  EXPECT_EQ(nlohmann::json::parse(request->body).at("currentDateTime"), "2026-12-27T13:30:00.000000-05:00");
}

}  // namespace
}  // namespace eng::test
