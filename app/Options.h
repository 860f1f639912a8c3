#pragma once
// The quillmarsh command line.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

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

  /// --max-seconds, else 60 s without a script and the hard bound with one
  /// (the script decides how long it runs).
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
