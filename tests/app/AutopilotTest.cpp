// The program with the game's own content and no script: the autopilot takes
// a fresh install through consent, splash and privacy to the main menu; a
// second run on the same data passes the privacy panel without showing it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/Runner.h"
#include "content/Content.h"
#include "tests/app/RunFixture.h"

namespace app::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using AutopilotRuns = RunFixture;

RunResult runGame(Options o) {
  std::ostringstream out;
  Runner runner(std::move(o), out, content::registerAll);
  RunResult r;
  r.exitCode = runner.run();
  r.output = out.str();
  r.seconds = runner.simulatedSeconds();
  return r;
}

TEST_F(AutopilotRuns, the_autopilot_reaches_the_menu_and_a_second_run_skips_the_privacy_panel) {
  const RunResult first = runGame(options());
  EXPECT_EQ(first.exitCode, 0) << first.output;
  EXPECT_THAT(first.output, HasSubstr("] input click AcceptButton (autopilot)\n"));
  EXPECT_THAT(first.output, HasSubstr("  scenes reached: 0 \"Consent\", 1 \"Splash\", 2 \"Main Menu\"\n"));
  EXPECT_THAT(first.output, HasSubstr("  stored this run: "));
  EXPECT_THAT(first.output, HasSubstr("\"PrivacyStatus\" string \"Accepted\""));
  EXPECT_THAT(first.output, HasSubstr("admobSdkInitDel delegate Invoked"));
  // The run ends a second after the menu is up, well before the time bound.
  EXPECT_LT(first.seconds, 30.0);
  EXPECT_EQ(reopenStore()->getString("PrivacyStatus"), "Accepted");

  const RunResult second = runGame(options());
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_THAT(second.output, Not(HasSubstr("input click")));
  EXPECT_THAT(second.output, HasSubstr("  scenes reached: 0 \"Consent\", 1 \"Splash\", 2 \"Main Menu\"\n"));
  EXPECT_THAT(second.output, HasSubstr("[  15.550] scene 2 Main Menu\n"));
  EXPECT_THAT(second.output, HasSubstr("  stored this run: nothing\n"));
}

}  // namespace
}  // namespace app::test
