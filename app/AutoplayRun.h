#pragma once
// One level played by the program on its own (`--autoplay MODE:LEVEL`),
// once the start-up has reached the main menu: where the mode has a menu
// trip, the run taps its way through the menus to the level as a player
// would (each tap once its button can be tapped and a moment has passed,
// a trace line of kind "input"); otherwise the mode's route sets what the
// menus would set and loads the level. Its pilot (when the mode has one)
// plays after every frame once the level is chosen, and the level's progress is reported as trace
// lines of kind "progress", at most once a simulated second and only when it
// changed:
//   [  20.000] progress wave 1 kills 0 health 100 ammo 30
// Fields the mode has no use for are left out.

#include <memory>
#include <string>
#include <vector>

#include "game/core/Autoplay.h"

namespace eng {
class World;
}

namespace app {

/// "wave 1 kills 0 health 100 ammo 30 objective \"...\" score 5"; with
/// `condensed`, only what a watcher follows (wave, kills, health, objective,
/// score; not the rounds, which change with every shot).
std::string formatProgress(const autoplay::Progress& progress, bool condensed = false);

class AutoplayRun {
 public:
  /// Seconds of simulated time between two progress reports, at least.
  static constexpr double kReportInterval = 1.0;

  /// `mode` must have a route.
  AutoplayRun(eng::World& world, autoplay::Mode mode, int level);

  /// Seconds of simulated time between a button becoming tappable and the tap.
  static constexpr double kTapPause = 0.5;
  /// Seconds of simulated time the trip waits for a button before it gives up.
  static constexpr double kTapPatience = 30.0;

  /// Starts the trip through the menus, or runs the route and makes the pilot.
  void begin();
  /// Whether the run is still tapping its way through the menus.
  bool inMenus() const { return next_ < taps_.size() && stuck_.empty(); }
  /// Why the trip through the menus stopped short; empty while it goes on.
  const std::string& stuck() const { return stuck_; }
  bool hasPilot() const { return pilot_ != nullptr; }

  /// After each frame: the pilot acts, the progress is reported when due,
  /// and the level's result so far is returned.
  autoplay::Result afterFrame();

  autoplay::Result result() const { return result_; }
  /// The last progress reported; nullptr before the first.
  const autoplay::Progress* lastProgress() const { return reported_ ? &last_ : nullptr; }
  /// Whether the last afterFrame() reported a change a watcher follows.
  bool condensedChanged() const { return condensedChanged_; }
  /// Simulated (unscaled) seconds since the level was chosen (the route ran,
  /// or the trip's last tap).
  double secondsInLevel() const;

 private:
  void report();
  void tapOnwards();
  void levelChosen();

  eng::World& world_;
  autoplay::Mode mode_;
  int level_;
  std::unique_ptr<autoplay::Pilot> pilot_;
  autoplay::Result result_ = autoplay::Result::None;
  double startedAt_ = 0;
  double reportedAt_ = 0;
  bool reported_ = false;
  autoplay::Progress last_;
  std::string lastCondensed_;
  bool condensedChanged_ = false;
  std::vector<autoplay::MenuTap> taps_;
  size_t next_ = 0;
  /// When the button now awaited (or its stand-in) became tappable; -1 while it cannot be tapped.
  double tappableSince_ = -1;
  /// When the trip began to wait for the button now awaited.
  double awaitingSince_ = 0;
  std::string stuck_;
};

}  // namespace app
