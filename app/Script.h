#pragma once
// Scenario scripts: one command a line, run against the headless game.
//
//   wait SECONDS · frames N · network on|off ·
//   pref set KEY int|float|string VALUE · pref dump ·
//   click NAME · press|release|tap NAME · axis NAME VALUE ·
//   slide NAME VALUE · type NAME TEXT · touch down|move|up ID X Y ·
//   drag NAME DX DY · key down|up NAME ·
//   ads fill|nofill|fail-show [FORMAT] · ads close earned|early ·
//   consent ... · app background|foreground ·
//   remote set KEY VALUE · remote fetch ok|fail ·
//   clock set ISO-UTC · clock offset HOURS · clock advance SECONDS ·
//   web time ISO|error|offline ·
//   expect scene NAME|INDEX · expect log TEXT · expect nolog TEXT ·
//   expect trace TEXT · expect notrace TEXT · expect pref KEY VALUE ·
//   autoplay MODE:LEVEL
//
// Blank lines are skipped, and a UTF-8 byte-order mark at the start. A '#' that begins a word (outside a quoted string)
// starts a comment running to the end of the line. A word may be written as a
// double-quoted string with \" \\ and \n escapes (keys with spaces:
// `pref set "FN Scar" string Purchased`); TEXT, NAME and string VALUEs are
// the rest of the line, or one quoted string when they hold a '#', a quote or
// blanks at either end. A quoted NAME is always a scene name, never an index.
// `expect log` looks for TEXT in the log lines' texts; `expect trace` in the
// trace lines as printed without their time ("pref set \"Coins\" int 5").
// Both (and their `no` forms) look only at the lines written since the
// previous group of expectations: consecutive `expect` lines form a group,
// and the first group looks from the start. So a line logged long ago
// cannot satisfy a later check.
//
// The whole file is parsed before anything runs, so a typo on the last line
// is reported before the game starts. Lines before the first `wait` or
// `frames` run before the first frame: they set up kits and preferences the
// game sees from its very start.
//
// `autoplay MODE:LEVEL` plays a level as `--autoplay` does: the start-up to
// the main menu (when the run is not past it yet), then the mode's route and
// pilot until the level's result, won or lost; the lines after it check what
// the level left behind. It stops the run when the level has no result
// within its bound, and fails when the mode cannot be played.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class World;
}

namespace app {

struct AutoplayChoice;

/// The result of running one command.
struct Outcome {
  enum class Status {
    Done,
    Failed,   ///< an expectation did not hold; `detail` is "expected ..., found ..."
    Stopped,  ///< the run reached its time bound first; `detail` says which
  };
  Status status = Status::Done;
  std::string detail;

  static Outcome done() { return {}; }
  static Outcome failed(std::string detail) { return {Status::Failed, std::move(detail)}; }
  static Outcome stopped(std::string detail) { return {Status::Stopped, std::move(detail)}; }
};

/// The lines an `expect log|nolog|trace|notrace` looks at: those written
/// since the previous group of expectations ran (a group is consecutive
/// `expect` lines; the first group looks from the start).
struct ExpectWindow {
  size_t logFrom = 0;    ///< first index into the log's lines
  size_t traceFrom = 0;  ///< first index into the trace's lines
  double since = 0;      ///< simulated seconds when the window opened
  bool fromStart = true;
};

/// What commands act on: the running game, and the way to advance it.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  /// The window expectations of the running group look at.
  virtual ExpectWindow window() const { return {}; }
  virtual eng::World& world() = 0;
  virtual std::ostream& out() = 0;
  virtual Outcome stepFrames(int64_t frames) = 0;
  /// Steps frames until `seconds` of simulated (unscaled) time have passed.
  virtual Outcome stepSeconds(double seconds) = 0;
  /// Plays a level on its own until its result (the `autoplay` command).
  virtual Outcome autoplay(const AutoplayChoice& choice) = 0;
};

struct Command {
  int line = 0;
  std::string text;  ///< the line as written, without its comment
  bool expectation = false;
  std::function<Outcome(ScriptHost&)> run;
};

struct ScriptError {
  int line = 0;
  std::string problem;
};

class Script {
 public:
  /// Parses a whole script. `file` names it in messages. Every bad line is
  /// collected (not only the first).
  static Script parse(std::string_view source, std::string file);

  /// "  wait SECONDS" and so on, one verb a line.
  static std::string usage();

  const std::string& file() const { return file_; }
  const std::vector<Command>& commands() const { return commands_; }
  const std::vector<ScriptError>& errors() const { return errors_; }
  bool ok() const { return errors_.empty(); }
  /// One "FILE:LINE: problem" line per error.
  std::string errorReport() const;
  /// "FILE:LINE" of a command.
  std::string where(const Command& command) const;

 private:
  std::string file_;
  std::vector<Command> commands_;
  std::vector<ScriptError> errors_;
};

}  // namespace app
