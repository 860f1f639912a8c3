/*
 * Checks that starting the attribution kit and logging an event reach both the trace and the
 * fake's record.
 */
#include <gtest/gtest.h>

#include "engine/kits/Kits.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

TEST(FakeAttribution, events_are_traced_with_their_string_values_in_order) {
  SimHarness h;
  kits::attribution().start("dev-key", "com.quillmarsh.fps");
  kits::attribution().logEvent("level_completed_event", {{"level", "7"}, {"mode_name", "classic_mode"}});
  EXPECT_TRUE(Trace::contains("attribution start com.quillmarsh.fps"));
  EXPECT_TRUE(Trace::contains("attribution level_completed_event level=\"7\" mode_name=\"classic_mode\""));
  EXPECT_TRUE(kits::fakes().attribution.started());
  // Starting is traced but is not counted as an event. The values are kept as an ordered list of
  // pairs, so index 1 is the second one passed.
  ASSERT_EQ(kits::fakes().attribution.events().size(), 1u);
  EXPECT_EQ(kits::fakes().attribution.events()[0].values[1].first, "mode_name");
}

}  // namespace
}  // namespace eng::test
