#pragma once
// The headless program: opens the preference store, builds the world from
// the content, loads the start scene and steps frames, for a set time or as
// a scenario script says, printing progress and, at the end, a summary.
// Without a script the autopilot plays: the run ends when it is done or at
// the time bound, whichever comes first. With --autoplay the autopilot takes
// the start-up to the main menu, then the mode's route and pilot play the
// level until its result.

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AutoplayRun.h"
#include "app/Options.h"
#include "app/Script.h"
#include "content/Content.h"
#include "engine/prefs/PrefStore.h"

namespace eng {
class World;
struct TraceLine;
}  // namespace eng

namespace app {

class Runner : private ScriptHost {
 public:
  /// Registers the scenes and templates of the world (tests pass their own).
  using ContentSetup = std::function<void(eng::World&)>;

  Runner(Options options, std::ostream& out, ContentSetup content = content::registerAll);
  ~Runner() override;
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  /// Runs the game once. Returns the exit code: 0 when the run (and its
  /// script) went through, 1 when an expectation failed or the time bound cut
  /// the script short, 2 for bad input (the script, the start scene).
  int run();

  /// Simulated (unscaled) seconds the run lasted.
  double simulatedSeconds() const { return simulatedSeconds_; }

 private:
  eng::World& world() override { return *world_; }
  std::ostream& out() override { return out_; }
  Outcome stepFrames(int64_t frames) override;
  Outcome stepSeconds(double seconds) override;
  ExpectWindow window() const override { return window_; }

  std::optional<Script> loadScript();
  std::optional<int> startScene();
  bool stepOne();
  Outcome boundReached() const;
  struct Verdict {
    int exitCode = 0;
    std::string message;
  };
  Verdict runScript(const Script& script);
  /// The start-up to the main menu, then the level to its result.
  Verdict runAutoplay(const AutoplayChoice& choice);
  Outcome autoplay(const AutoplayChoice& choice) override;
  void printHeader(const Script* script) const;
  void printProgress(const eng::TraceLine& line) const;
  void printSummary() const;
  void printStartupSummary() const;
  void printAutoplaySummary() const;
  void close();

  Options options_;
  std::ostream& out_;
  ContentSetup content_;
  std::unique_ptr<eng::World> world_;
  int64_t frameLimit_ = 0;
  std::chrono::steady_clock::time_point wallStart_;
  std::vector<std::pair<int, std::string>> scenesReached_;
  /// The store as the run found it, to tell what the run stored.
  std::vector<std::pair<std::string, eng::PrefValue>> storeAtStart_;
  double simulatedSeconds_ = 0;
  /// What the script's running group of expectations looks at.
  ExpectWindow window_;
  /// The level played on its own (--autoplay or the script's `autoplay`).
  std::optional<AutoplayChoice> autoplayChoice_;
  /// The level being autoplayed, once its route has run.
  std::unique_ptr<AutoplayRun> autoplay_;
  /// Why an autoplay run did not play its level; empty when it did.
  std::string autoplayNotPlayed_;
};

}  // namespace app
