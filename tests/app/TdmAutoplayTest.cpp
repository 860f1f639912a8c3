// `--autoplay tdm:MAP` with the game's own content: the start-up, the route
// to the map and a whole match played by the pilot, on each of the four
// maps.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/Runner.h"
#include "content/Content.h"
#include "game/core/Autoplay.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/app/RunFixture.h"

namespace app::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class TdmAutoplay : public RunFixture, public ::testing::WithParamInterface<int> {
 protected:
  ~TdmAutoplay() override {
    autoplay::clearModes();
    // The route's choices, as a fresh program has them.
    LevelSelectionHandlerV2::modeSelected = 1;
    LevelSelectionHandlerV2::levelSelected = 0;
  }

  RunResult play(int map) {
    Options o = options();
    o.trace = true;
    o.autoplay = AutoplayChoice{"tdm", map};
    std::ostringstream out;
    Runner runner(std::move(o), out, [](eng::World& world) { content::registerAll(world); });
    RunResult r;
    r.exitCode = runner.run();
    r.output = out.str();
    return r;
  }
};

TEST_P(TdmAutoplay, a_whole_match_is_played_to_its_result_with_respawns_and_the_kill_feed) {
  const int map = GetParam();
  const RunResult r = play(map);
  ASSERT_EQ(r.exitCode, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);
  EXPECT_THAT(r.output, HasSubstr("scene " + std::to_string(5 + map) + " TDM Map " + std::to_string(map)));
  EXPECT_THAT(r.output, HasSubstr("analytics level_loaded level=" + std::to_string(map) + " mode_name=\"tdm_mode\""));
  const bool won = r.output.find("autoplay: tdm level " + std::to_string(map) + ": Won after") != std::string::npos;
  const bool lost = r.output.find("autoplay: tdm level " + std::to_string(map) + ": Lost after") != std::string::npos;
  EXPECT_TRUE(won != lost) << "no single result";
  EXPECT_THAT(r.output, HasSubstr("log tdm match ended: "));
  // The sides fight: the dead show in the kill feed and come back.
  EXPECT_GE(count(r.output, "log kill feed: "), 3u);
  EXPECT_GE(count(r.output, "log respawned ") + count(r.output, "log RESPAWN PLAYER"), 1u);
  // The pilot fights too: it turns onto the opponents it sees.
  const size_t summary = r.output.rfind("progress: kills ");
  ASSERT_NE(summary, std::string::npos);
  EXPECT_GE(std::stoi(r.output.substr(summary + 16)), 1) << "the player scored no kill";
  // The match counts once.
  EXPECT_EQ(count(r.output, "pref set \"totalMatchesPlayed\" int 1"), 1u);
  EXPECT_THAT(r.output, Not(HasSubstr("\"totalMatchesPlayed\" int 2")));
  EXPECT_THAT(r.output, Not(HasSubstr("tdm: the match's lists are short")));
}

INSTANTIATE_TEST_SUITE_P(Maps, TdmAutoplay, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace app::test
