/*
 * Checks that logged events keep their names and parameter types in both the trace and the fake's
 * own list, and that the dependency check answers through a callback on a later frame. The check
 * also decides whether a default application exists. Its outcome is set on the fake beforehand,
 * including one where the call itself throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/kits/KitTasks.h"
#include "engine/kits/Kits.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

using kits::AnalyticsParameter;
using kits::DependencyStatus;

bool analyticsTraced(std::string_view text) {
  for (const TraceLine& l : Trace::lines())
    if (l.kind == "analytics" && l.text == text) return true;
  return false;
}

// The trace shows the type of a value: integers are bare, strings are quoted and a double keeps a
// decimal part, so 2.0 is not printed as 2. The later std::get throws if the level was stored as
// anything but int64_t.
TEST(FakeAnalytics, events_appear_in_the_trace_with_their_typed_parameters) {
  SimHarness h;
  kits::analytics().logEvent("game_started");
  kits::analytics().logEvent("level_completed", {{"level", int64_t{7}}, {"mode_name", std::string("classic_mode")}});
  kits::analytics().logEvent("accuracy", {{"share", 0.5}, {"whole", 2.0}});

  EXPECT_TRUE(analyticsTraced("game_started"));
  EXPECT_TRUE(analyticsTraced("level_completed level=7 mode_name=\"classic_mode\""));
  EXPECT_TRUE(analyticsTraced("accuracy share=0.5 whole=2.0")) << "a double stays apart from an integer";

  const auto& events = kits::fakes().analytics.events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(std::get<int64_t>(events[1].parameters[0].value), 7);
  EXPECT_EQ(kits::fakes().analytics.count("level_completed"), 1);
}

// Two queues are at work. The check runs from the kit's queue in the first frame, and what it
// posts to the main thread waits for the second, so game code must not expect both in one frame.
TEST(FakeAnalytics, the_dependency_check_completes_on_the_kits_own_queue_at_the_next_frame) {
  SimHarness h;
  std::vector<std::string> order;
  kits::analytics().checkDependencies([&](DependencyStatus s) {
    order.push_back(std::string("check ") + std::string(toString(s)));
    // Work the completion hands to the main thread runs a frame later.
    MainThread::post([&] { order.push_back("main thread"); });
  });
  EXPECT_EQ(kits::KitTasks::pending(), 1u);
  EXPECT_FALSE(kits::analytics().defaultApp());
  h.frames(1);
  EXPECT_EQ(order, std::vector<std::string>{"check Available"});
  EXPECT_TRUE(kits::analytics().defaultApp());
  h.frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"check Available", "main thread"}));
  EXPECT_TRUE(analyticsTraced("dependencies Available"));
}

TEST(FakeAnalytics, an_unavailable_kit_keeps_no_application_and_a_throwing_start_throws) {
  SimHarness h;
  kits::FakeAnalytics& fake = kits::fakes().analytics;
  fake.setDependencyStatus(DependencyStatus::UnavailableMissing);
  DependencyStatus got = DependencyStatus::Available;
  kits::analytics().checkDependencies([&](DependencyStatus s) { got = s; });
  h.frames(1);
  EXPECT_EQ(got, DependencyStatus::UnavailableMissing);
  EXPECT_FALSE(kits::analytics().defaultApp());

  // Here the failure leaves the call directly and does not go through the completion, so a caller
  // has to catch it.
  fake.setCheckThrows("no services on this device");
  EXPECT_THROW(kits::analytics().checkDependencies({}), std::runtime_error);
}

}  // namespace
}  // namespace eng::test
