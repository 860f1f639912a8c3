#pragma once
// The quillmarsh command line.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace app {

/// `--autoplay MODE:LEVEL`: a game mode and the level (for tdm, the map) the
/// program plays on its own after the start-up.
struct AutoplayChoice {
  std::string mode;  ///< "classic", "sniper" or "tdm"
  int level = 1;
  bool operator==(const AutoplayChoice&) const = default;
};

/// The modes --autoplay knows and their level ranges: classic 1-60 (every
/// fifth a boss level), sniper 1-20, tdm maps 1-4.
struct AutoplayRange {
  std::string_view mode;
  int firstLevel;
  int lastLevel;
};
inline constexpr AutoplayRange kAutoplayRanges[] = {{"classic", 1, 60}, {"sniper", 1, 20}, {"tdm", 1, 4}, {"side", 1, 1}};

/// Reads MODE:LEVEL into `choice`. Returns what is wrong ("MODE:LEVEL
/// (classic:1-60, ...), got 'x': no mode 'x'"), empty when it is good.
std::string readAutoplayChoice(const std::string& text, AutoplayChoice& choice);

struct Options {
  /// Simulated seconds no run goes past, whatever it asks for.
  static constexpr double kHardBound = 3600;
  /// How long a run without a script lasts unless --max-seconds says otherwise.
  static constexpr double kDefaultSeconds = 60;

  std::filesystem::path dataDir;  ///< folder of the preference store; empty: the default location
  uint64_t seed = 1;
  bool realtime = false;             ///< sleep so that frames keep pace with the wall clock
  std::optional<double> maxSeconds;  ///< simulated seconds; unset: see timeBound()
  bool trace = false;                ///< print every trace line as it is written
  std::filesystem::path script;      ///< empty: no scenario
  std::string scene;                 ///< start scene, a name or a build index; empty: build index 0
  double frameRate = 60;             ///< headless frames per simulated second
  std::optional<AutoplayChoice> autoplay;  ///< unset: the start-up run (or the script)

  /// --max-seconds, else 60 s without a script and the hard bound with one
  /// (the script decides how long it runs). An autoplay run without
  /// --max-seconds gets the start-up's 60 s and then the level's own bound
  /// (the mode's longest level, see Runner).
  double timeBound() const;
  /// The preference store's file.
  std::filesystem::path storeFile() const;
};

/// The options to run with, or the exit code to leave with (0 after --help,
/// 2 after a bad option, with the message already written to `out`).
struct CommandLine {
  std::optional<Options> options;
  int exitCode = 0;
};

CommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out);

}  // namespace app
