#pragma once
// The one log of the game, and the trace that records what a run did.
//
// Log lines are the game's own fixed texts. They are kept in memory (tests and
// the scenario runner read them) and forwarded to sinks. Every log line is
// also a trace line of kind "log"; other modules add trace lines of their own
// kinds ("scene", "pref", "ad", "analytics", "audio", "input", ...).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  double time = 0;  ///< simulated seconds (real-time clock) when it was written
  LogLevel level = LogLevel::Info;
  std::string text;
};

struct TraceLine {
  double time = 0;  ///< simulated seconds (real-time clock)
  std::string kind;
  std::string text;
};

/// Formats a trace line as the program prints it: "[   3.000] log text".
std::string formatTrace(const TraceLine& line);

class Log {
 public:
  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);

  /// The game's global logging switch; while off, nothing is written.
  static void setEnabled(bool on);
  static bool enabled();

  static const std::vector<LogLine>& lines();
  /// True when any line written so far contains `text`.
  static bool contains(std::string_view text);
  static void clear();
};

class Trace {
 public:
  using Sink = std::function<void(const TraceLine&)>;

  static void emit(std::string_view kind, std::string_view text);
  static const std::vector<TraceLine>& lines();
  static bool contains(std::string_view text);
  static void clear();

  /// Receives every trace line as it is written (the runner prints them).
  static void setSink(Sink sink);

  /// Where trace and log times come from; the world installs its real-time
  /// clock here. Until then every time reads 0.
  static void setClock(std::function<double()> clock);
  static double now();
};

}  // namespace eng
