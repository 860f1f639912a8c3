// `--autoplay MODE:LEVEL` with the game's start-up and a small test level: a
// registered route reaches the level, the pilot plays it through the touch
// controls, and the run ends at the level's result with its progress, coins
// and stored progress in the summary.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "app/Runner.h"
#include "content/Content.h"
#include "content/scenes/MenuNames.h"
#include "engine/core/Behaviour.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Autoplay.h"
#include "tests/app/RunFixture.h"

namespace app::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kLevelScene = "Autoplay Test Level";

// A level of targets: each quarter second the Fire button is held one target
// falls; twelve fallen win it. An enemy takes 10 health a second from the
// player while the level runs; none left loses it. Winning stores the coins
// and unlocks the next level, as the game's level complete does.
class TargetLevel : public eng::Behaviour {
 public:
  static inline int kills = 0;
  static inline int health = 100;
  static inline autoplay::Result result = autoplay::Result::None;

  static void reset() {
    kills = 0;
    health = 100;
    result = autoplay::Result::None;
  }

  void update() override {
    if (result != autoplay::Result::None) return;
    sinceShot_ += eng::Time::deltaTime();
    sinceHurt_ += eng::Time::deltaTime();
    if (eng::TouchControls::current().button("Fire") && sinceShot_ >= 0.25f) {
      sinceShot_ = 0;
      if (++kills == 12) {
        result = autoplay::Result::Won;
        eng::Prefs::setInt("PlayerCash", eng::Prefs::getInt("PlayerCash", 0) + 250);
        eng::Prefs::setInt("MaxLevelCleared_Mode_1", 2);
      }
    }
    if (sinceHurt_ >= 1.0f) {
      sinceHurt_ = 0;
      health -= 10;
      if (health <= 0) result = autoplay::Result::Lost;
    }
  }

 private:
  float sinceShot_ = 0;
  float sinceHurt_ = 0;
};

// Holds Fire once the level is up.
class FiringPilot : public autoplay::Pilot {
 public:
  void afterFrame(eng::World& world) override {
    if (held_ || world.activeScene().name != kLevelScene) return;
    eng::TouchControls::current().press("Fire");
    held_ = true;
  }

 private:
  bool held_ = false;
};

autoplay::Mode classic(bool withPilot, bool withResult = true) {
  autoplay::Mode mode;
  mode.name = "classic";
  mode.firstLevel = 1;
  mode.lastLevel = 60;
  mode.longestLevelSeconds = 40;
  mode.route = [](eng::World& world, int level) {
    eng::Prefs::setInt("CurrentMode", 1);
    world.loadScene(std::string_view(kLevelScene));
    EXPECT_EQ(level, 1);
  };
  if (withPilot) mode.pilot = [](eng::World&, int) { return std::make_unique<FiringPilot>(); };
  if (withResult) mode.result = [](eng::World&) { return TargetLevel::result; };
  mode.progress = [](eng::World& world) {
    autoplay::Progress p;
    if (world.activeScene().name != kLevelScene) return p;
    p.wave = 1;
    p.kills = TargetLevel::kills;
    p.health = TargetLevel::health;
    return p;
  };
  return mode;
}

class AutoplayRuns : public RunFixture {
 protected:
  AutoplayRuns() {
    autoplay::clearModes();
    TargetLevel::reset();
  }
  ~AutoplayRuns() override { autoplay::clearModes(); }

  /// The mode the run finds registered; none: no mode at all.
  std::optional<autoplay::Mode> mode;
  /// The game's trips through the menus are registered too.
  bool withMenuTrips = false;
  /// A trip of the test's own for the classic mode.
  std::optional<autoplay::MenuTrip> menuTrip;

  RunResult play(Options o, const char* choice = "classic:1") {
    const std::string text(choice);
    o.autoplay = AutoplayChoice{text.substr(0, text.find(':')), std::stoi(text.substr(text.find(':') + 1))};
    std::ostringstream out;
    // The game's content may register modes of its own: the test's mode
    // (or none) replaces them.
    Runner runner(std::move(o), out, [this](eng::World& world) {
      content::registerAll(world);
      world.buildList().add(kLevelScene, [](eng::World& w) { w.create("Targets").addComponent<TargetLevel>(); });
      autoplay::clearModes();
      if (mode) autoplay::registerMode(*mode);
      if (withMenuTrips) content::registerMenuTrips();
      if (menuTrip) autoplay::registerMenuTrip("classic", *menuTrip);
    });
    RunResult r;
    r.exitCode = runner.run();
    r.output = out.str();
    r.seconds = runner.simulatedSeconds();
    return r;
  }
};

TEST_F(AutoplayRuns, without_a_route_the_run_stops_after_the_start_up_with_exit_2) {
  const RunResult none = play(options());
  EXPECT_EQ(none.exitCode, 2) << none.output;
  EXPECT_THAT(none.output, HasSubstr("  scenes reached: 0 \"Consent\", 1 \"Splash\", 2 \"Main Menu\"\n"));
  EXPECT_THAT(none.output, HasSubstr("quillmarsh: --autoplay classic:1: classic has no route yet"));
  EXPECT_THAT(none.output, HasSubstr("  autoplay: classic level 1: not played: classic has no route yet\n"));

  // A mode registered without its route is no further along.
  autoplay::Mode routeless = classic(true);
  routeless.route = nullptr;
  mode = routeless;
  const RunResult unrouted = play(options());
  EXPECT_EQ(unrouted.exitCode, 2) << unrouted.output;
  EXPECT_THAT(unrouted.output, HasSubstr("classic has no route yet"));
  EXPECT_THAT(unrouted.output, Not(HasSubstr(" Autoplay Test Level\n")));
}

TEST_F(AutoplayRuns, the_route_reaches_the_level_and_the_pilot_plays_it_to_its_result) {
  mode = classic(true);
  const RunResult r = play(options());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("  scenes reached: 0 \"Consent\", 1 \"Splash\", 2 \"Main Menu\", "));
  EXPECT_THAT(r.output, HasSubstr(" \"" + std::string(kLevelScene) + "\"\n  simulated time"));
  EXPECT_THAT(r.output, HasSubstr("the pilot plays\n"));
  EXPECT_THAT(r.output, HasSubstr("autoplay: classic level 1: Won after "));
  EXPECT_THAT(r.output, HasSubstr("  autoplay: classic level 1: Won, "));
  EXPECT_THAT(r.output, HasSubstr("  coins: 250 (stored \"PlayerCash\", +250 this run)\n"));
  EXPECT_THAT(r.output, HasSubstr("  progress: wave 1 kills 12 health "));
  // The main menu's level selection keeps a sniper unlock from its first showing.
  EXPECT_THAT(r.output, HasSubstr("  progress stored: \"MaxLevelCleared_Mode_1\" int 2, \"MaxLevelCleared_Mode_3\" int 1\n"));
  // Condensed on the normal output: the health, not the rounds.
  EXPECT_THAT(r.output, HasSubstr("] progress wave 1 kills 0 health 100\n"));
  EXPECT_EQ(eng::Prefs::store().path(), std::filesystem::path());  // the run closed its store
  EXPECT_EQ(reopenStore()->getInt("PlayerCash"), 250);
  // Twelve kills a quarter second apart: about 3 s in the level, then it ends.
  EXPECT_LT(r.seconds, 30.0);
}

TEST_F(AutoplayRuns, progress_is_traced_at_most_once_a_simulated_second_and_only_when_it_changed) {
  mode = classic(true);
  Options o = options();
  o.trace = true;
  const RunResult r = play(o);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::regex line(R"(\[ *([0-9.]+)\] progress (.*)\n)");
  std::vector<std::pair<double, std::string>> reports;
  for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), line); it != std::sregex_iterator(); ++it)
    reports.emplace_back(std::stod((*it)[1]), (*it)[2]);
  ASSERT_GE(reports.size(), 3u) << r.output;
  EXPECT_EQ(reports.front().second, "wave 1 kills 0 health 100");
  for (size_t i = 1; i < reports.size(); ++i) {
    EXPECT_GE(reports[i].first - reports[i - 1].first, 1.0 - 1e-3) << reports[i].second;
    EXPECT_NE(reports[i].second, reports[i - 1].second);
  }
  // Kills change four times a second: a report a second at most cannot show them all.
  EXPECT_LT(reports.size(), 12u);
}

TEST_F(AutoplayRuns, without_a_pilot_the_player_stands_until_the_level_is_lost) {
  mode = classic(false);
  const RunResult r = play(options());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("classic has no pilot yet: the player stands\n"));
  EXPECT_THAT(r.output, HasSubstr("autoplay: classic level 1: Lost after 10."));
  EXPECT_THAT(r.output, HasSubstr("  coins: 0 (stored \"PlayerCash\", +0 this run)\n"));
  EXPECT_THAT(r.output, HasSubstr("  progress stored: \"MaxLevelCleared_Mode_3\" int 1\n"));
  EXPECT_THAT(r.output, Not(HasSubstr("input press Fire")));
}

TEST_F(AutoplayRuns, a_level_without_a_result_ends_at_the_modes_longest_level_with_exit_1) {
  mode = classic(false, false);
  const RunResult r = play(options());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_THAT(r.output, HasSubstr("the level had no result after 40.000 s in it: the level's bound of 40 s (the "
                                  "longest a classic level may last)"));
  EXPECT_THAT(r.output, HasSubstr("  autoplay: classic level 1: no result (the time bound came first)"));

  // --max-seconds bounds the whole run, the start-up included.
  Options o = options();
  o.maxSeconds = 30;
  const RunResult bounded = play(o);
  EXPECT_EQ(bounded.exitCode, 1) << bounded.output;
  EXPECT_THAT(bounded.output, HasSubstr("the run reached its bound of 30 simulated seconds (--max-seconds)"));
  EXPECT_NEAR(bounded.seconds, 30.0, 1e-3);
}

TEST_F(AutoplayRuns, a_level_outside_the_registered_range_is_refused_after_the_start_up) {
  autoplay::Mode narrow = classic(true);
  narrow.lastLevel = 5;
  mode = narrow;
  const RunResult r = play(options(), "classic:7");
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_THAT(r.output, HasSubstr("--autoplay classic:7: classic has levels 1 to 5"));
  EXPECT_THAT(r.output, Not(HasSubstr(" Autoplay Test Level\n")));
}

// The game's own menus: Next on the main screen, Next on the gun screen, the
// classic card, Next, the level and Play, each tapped a moment after it can
// be; the level chosen is the one the run plays, and the direct route is
// never taken.
TEST_F(AutoplayRuns, a_mode_with_a_menu_trip_reaches_its_level_through_the_menus) {
  autoplay::Mode trip = classic(false);
  trip.route = [](eng::World&, int) { ADD_FAILURE() << "the direct route was taken"; };
  trip.result = [](eng::World& world) {
    return world.activeScene().name == "Map_v2_" ? autoplay::Result::Won : autoplay::Result::None;
  };
  mode = trip;
  withMenuTrips = true;
  const RunResult r = play(options(), "classic:3");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("classic level 3: the route goes through the menus"));
  std::string taps;
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);)
    if (const auto at = line.find("input click "); at != std::string::npos) taps += line.substr(at + 12) + "; ";
  EXPECT_EQ(taps,
            "AcceptButton (autopilot); Menu Next (autopilot); Gun Next (autopilot); Classic Mode (autopilot); "
            "Mode Next (autopilot); 3 (autopilot); Play Level (autopilot); ");
  EXPECT_THAT(r.output, HasSubstr("3 \"Guns And Inapps\""));
  EXPECT_THAT(r.output, HasSubstr("11 \"Ads Scene\", 4 \"GamePlayData Loading Scene\", 5 \"Map_v2_\""));
  EXPECT_THAT(r.output, HasSubstr("\"MaxLevelCleared_Mode_1\" int 3"));
}

TEST_F(AutoplayRuns, a_menu_trip_that_finds_no_button_to_tap_stops_with_exit_1_and_says_which) {
  autoplay::Mode trip = classic(true);
  trip.route = [](eng::World&, int) { ADD_FAILURE() << "the direct route was taken"; };
  mode = trip;
  menuTrip = autoplay::MenuTrip{[](int) {}, [](int) { return std::vector<autoplay::MenuTap>{{"Menu Next"}, {"Nowhere"}}; }};
  Options o = options();
  o.maxSeconds = 200;
  const RunResult r = play(o);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_THAT(r.output, HasSubstr("--autoplay classic:1: the route through the menus found no \"Nowhere\" to tap in 30 s"));
  EXPECT_THAT(r.output, HasSubstr("  autoplay: classic level 1: not played: the route through the menus found no"));
  EXPECT_LT(r.seconds, 60.0);
}

// A gun screen that opens on a locked gun hides its Next: the run steps left
// to the last owned gun, as a player would, and goes on from there.
TEST_F(AutoplayRuns, the_menu_trip_steps_past_a_locked_gun_to_reach_the_gun_screens_next) {
  std::filesystem::create_directories(dataDir());
  eng::PrefStore::open(dataDir() / "prefs.sqlite")->setInt("LastSelectedGun", 4);
  autoplay::Mode trip = classic(false);
  trip.route = [](eng::World&, int) { ADD_FAILURE() << "the direct route was taken"; };
  trip.result = [](eng::World& world) {
    return world.activeScene().name == "Map_v2_" ? autoplay::Result::Won : autoplay::Result::None;
  };
  mode = trip;
  withMenuTrips = true;
  const RunResult r = play(options(), "classic:1");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("Menu Next (autopilot)\n"));
  size_t lefts = 0;
  for (size_t at = r.output.find("click Gun Left (autopilot)"); at != std::string::npos;
       at = r.output.find("click Gun Left (autopilot)", at + 1))
    ++lefts;
  EXPECT_EQ(lefts, 3u) << "from gun 4 back to gun 1, the last owned";
  EXPECT_LT(r.output.find("click Gun Left"), r.output.find("click Gun Next"));
  EXPECT_THAT(r.output, HasSubstr("5 \"Map_v2_\""));
}

}  // namespace
}  // namespace app::test
