/*
 * Turns the command line into a checked Options value, or into an exit code with its message
 * written to the given stream. It works in two stages: CLI11 fills local strings and flags, then
 * the small readers convert the strings and throw BadOption for a value they refuse.
 * parseCommandLine() catches the failures of both stages and answers with code 2, or with 0 after
 * printing the help. readAutoplayChoice() does not throw but returns its complaint, and the caller
 * puts the option's name in front.
 */
#include "app/Options.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <ostream>
#include <stdexcept>

#include "app/Numbers.h"
#include "app/Script.h"
#include "engine/core/Text.h"
#include "game/core/Autoplay.h"
#include "engine/prefs/PrefStore.h"

namespace app {
namespace {

constexpr double kMaxFrameRate = 1000;

// Carries a finished message from a reader to parseCommandLine(), which prints it and returns exit
// code 2, so it does not leave that function.
struct BadOption : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Numeric options arrive as text and are checked here, so that every bad
// value gets a message saying what the option accepts.
uint64_t seedFrom(const std::string& text) {
  // For an unsigned type from_chars takes no minus sign, so "-1" is refused instead of wrapping
  // round to a huge seed.
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || ptr != end)
    throw BadOption(fmt::format("--seed needs a whole number from 0 to {}, got '{}'", UINT64_MAX, text));
  return value;
}

double secondsFrom(const std::string& text) {
  const auto value = parseNumber(text);
  // The lower end is open and the upper end closed: "0.5" and "3600" pass, "0" and "3601" throw.
  if (!value || *value <= 0 || *value > Options::kHardBound)
    throw BadOption(fmt::format("--max-seconds needs simulated seconds above 0 and at most {}, got '{}'",
                                Options::kHardBound, text));
  return *value;
}

double frameRateFrom(const std::string& text) {
  const auto value = parseNumber(text);
  if (!value || *value < 1 || *value > kMaxFrameRate)
    throw BadOption(fmt::format("--frame-rate needs frames per second from 1 to {}, got '{}'", kMaxFrameRate, text));
  return *value;
}

std::filesystem::path dataDirFrom(const std::string& text) {
  if (text.empty()) throw BadOption("--data-dir needs a folder name");
  std::error_code ec;
  // A path that does not exist yet passes; an existing one that is not a folder is refused. The
  // overloads with an error_code report a file system error without throwing.
  if (std::filesystem::exists(text, ec) && !std::filesystem::is_directory(text, ec))
    throw BadOption(fmt::format("--data-dir {} is not a folder", text));
  return text;
}

}  // namespace

// MODE:LEVEL, both checked against the modes the game has.
std::string readAutoplayChoice(const std::string& text, AutoplayChoice& choice) {
  std::string modes;
  for (const AutoplayRange& r : kAutoplayRanges)
    modes += fmt::format("{}{}:{}-{}", modes.empty() ? "" : ", ", r.mode, r.firstLevel, r.lastLevel);
  // Puts the list of modes and the text as given around each reason, so every refusal also shows
  // what would be accepted.
  const auto bad = [&](std::string_view why) {
    return fmt::format("MODE:LEVEL ({}), got '{}': {}", modes, text, why);
  };
  // The split is at the first colon: "tdm:1:2" gives the mode "tdm" and the level text "1:2",
  // which is then refused as not a whole number.
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return bad("no ':' between the mode and the level");
  const std::string mode = text.substr(0, colon);
  const std::string levelText = text.substr(colon + 1);
  const AutoplayRange* range = nullptr;
  for (const AutoplayRange& r : kAutoplayRanges)
    if (r.mode == mode) range = &r;
  if (!range) return bad(fmt::format("no mode '{}'", mode));
  const auto level = parseInteger(levelText);
  if (!level) return bad(fmt::format("'{}' is not a whole number", levelText));
  // Compared as a 64-bit value before the cast to int below, so a huge number is refused here and
  // cannot be cut down to a valid level.
  if (*level < range->firstLevel || *level > range->lastLevel)
    return bad(fmt::format("{} has levels {} to {}", mode, range->firstLevel, range->lastLevel));
  // The single place that writes choice: a refused text leaves the caller's value as it was.
  choice = {mode, static_cast<int>(*level)};
  return {};
}

double Options::timeBound() const {
  if (maxSeconds) return *maxSeconds;
  return script.empty() ? kDefaultSeconds : kHardBound;
}

std::filesystem::path Options::storeFile() const {
  return dataDir.empty() ? eng::PrefStore::defaultPath() : dataDir / "prefs.sqlite";
}

CommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out) {
  CLI::App cli{
      "Quillmarsh, played headless: runs the game's scenes on a fixed-step clock, "
      "optionally driven by a scenario script.",
      "quillmarsh"};
  // CLI11 keeps references to these variables and writes to them in cli.parse(), so they have to
  // live at least until then.
  std::string dataDir, seed, maxSeconds, script, scene, frameRate, autoplay;
  bool realtime = false, trace = false;
  cli.add_option(
         "--data-dir", dataDir,
         "Folder of the preference store (default: " + eng::PrefStore::defaultPath().parent_path().string() + ")")
      ->type_name("DIR");
  cli.add_option("--seed", seed, "Seed of the random source (default: 1)")->type_name("N");
  cli.add_flag("--realtime", realtime, "Pace frames to the wall clock (default: as fast as possible)");
  cli.add_option("--max-seconds", maxSeconds,
                 fmt::format("Stop after this many simulated seconds (default: {} without a script; "
                             "a script runs to its end; never more than {})",
                             Options::kDefaultSeconds, Options::kHardBound))
      ->type_name("S");
  cli.add_flag("--trace", trace, "Print every trace line (log, scene, pref, ...) with its simulated time");
  cli.add_option("--script", script, "Scenario script to run (commands below); - reads it from standard input, a named pipe works too")
      ->type_name("FILE");
  cli.add_option("--scene", scene, "Start in this scene instead of build index 0")->type_name("NAME|INDEX");
  cli.add_option("--frame-rate", frameRate, "Frames per simulated second (default: 60)")->type_name("HZ");
  cli.add_option("--autoplay", autoplay,
                 fmt::format("After the start-up, play this level on its own: classic:1-60 (every fifth a boss "
                             "level), sniper:1-20, tdm:1-4 (the map), side:1 (the stand-alone side mode's level). "
                             "The run ends at the level's result or at "
                             "--max-seconds; by default the start-up gets {} s and the level as long as the mode's "
                             "longest level takes (the mode says; {} s when it does not)",
                             Options::kDefaultSeconds, autoplay::Mode{}.longestLevelSeconds))
      ->type_name("MODE:LEVEL");
  cli.footer("Scenario commands, one a line ('#' starts a comment):\n" + Script::usage() +
             "\nExit codes: 0 the run went through (a script passed, an autoplay level was won or lost),\n"
             "1 an expectation failed, or the time bound cut a script or an autoplay level short,\n"
             "2 a bad option, script, start scene or content, or an autoplay mode with no route yet,\n"
             "3 the game stopped on an error it did not handle.");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports a request for help by throwing as well; its exit code of 0 tells it from a
    // real mistake.
    if (e.get_exit_code() == 0) {
      out << cli.help();
      return {std::nullopt, 0};
    }
    out << "quillmarsh: " << eng::escapeControls(e.what()) << "\nRun with --help for the options.\n";
    return {std::nullopt, 2};
  }

  Options o;
  try {
    // count() tells an option given with an empty value from one not given. The first goes to its
    // reader and is refused, the second keeps the default from Options.
    if (cli.count("--data-dir")) o.dataDir = dataDirFrom(dataDir);
    if (cli.count("--seed")) o.seed = seedFrom(seed);
    if (cli.count("--max-seconds")) o.maxSeconds = secondsFrom(maxSeconds);
    if (cli.count("--frame-rate")) o.frameRate = frameRateFrom(frameRate);
    if (cli.count("--script")) {
      if (script.empty()) throw BadOption("--script needs a file name");
      o.script = script;
    }
    if (cli.count("--scene") && scene.empty()) throw BadOption("--scene needs a scene name or build index");
    if (cli.count("--autoplay")) {
      AutoplayChoice choice;
      const std::string problem = readAutoplayChoice(autoplay, choice);
      if (!problem.empty()) throw BadOption("--autoplay needs " + problem);
      o.autoplay = choice;
      // Checked after the choice was read, so a malformed MODE:LEVEL is reported before a clash
      // with another option.
      if (cli.count("--script")) throw BadOption("--autoplay and --script both say how the run goes: give one");
      if (cli.count("--scene")) throw BadOption("--autoplay starts at the start-up: it takes no --scene");
    }
  } catch (const BadOption& e) {
    out << "quillmarsh: " << eng::escapeControls(e.what()) << "\n";
    return {std::nullopt, 2};
  }
  // Stays empty when the option was not given, which stands for build index 0. Whether a given
  // scene exists is checked later, once there is a build list to look in.
  o.scene = scene;
  o.realtime = realtime;
  o.trace = trace;
  return {std::move(o), 0};
}

}  // namespace app
