/*
 * Stores log and trace lines in memory, in one shared state, and stamps them with the installed
 * clock. A log call passes through write(), which keeps the line and emits it again as a trace
 * line of kind "log"; the trace then hands it to the sink, if one is set. The two lists are
 * cleared separately.
 */
#include "engine/core/Log.h"

#include <fmt/format.h>

#include "engine/core/Text.h"

namespace eng {
namespace {

struct State {
  bool enabled = true;
  std::vector<LogLine> log;
  std::vector<TraceLine> trace;
  Trace::Sink sink;
  std::function<double()> clock;
};

State& state() {
  static State s;
  return s;
}

void write(LogLevel level, std::string_view text) {
  State& s = state();
  // The switch stops a log line's trace copy as well, but lines sent straight to Trace::emit() are
  // still recorded.
  if (!s.enabled) return;
  s.log.push_back({Trace::now(), level, std::string(text)});
  Trace::emit("log", text);
}

// Works on both line types because each has a `text` member; a trace line's kind is not searched.
bool anyContains(const auto& lines, std::string_view text) {
  for (const auto& l : lines)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

std::string formatTrace(const TraceLine& line) {
  // Texts may carry what a player or a file stored: no raw control bytes out.
  return fmt::format("[{:8.3f}] {} {}", line.time, escapeControls(line.kind), escapeControls(line.text));
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }
void Log::setEnabled(bool on) { state().enabled = on; }
bool Log::enabled() { return state().enabled; }
const std::vector<LogLine>& Log::lines() { return state().log; }
bool Log::contains(std::string_view text) { return anyContains(state().log, text); }
void Log::clear() { state().log.clear(); }

void Trace::emit(std::string_view kind, std::string_view text) {
  State& s = state();
  s.trace.push_back({now(), std::string(kind), std::string(text)});
  // The sink receives a reference to the stored element, so a sink that wants to keep a line must
  // copy it.
  if (s.sink) s.sink(s.trace.back());
}
const std::vector<TraceLine>& Trace::lines() { return state().trace; }
bool Trace::contains(std::string_view text) { return anyContains(state().trace, text); }
void Trace::clear() { state().trace.clear(); }
void Trace::setSink(Sink sink) { state().sink = std::move(sink); }
void Trace::setClock(std::function<double()> clock) { state().clock = std::move(clock); }
double Trace::now() {
  const State& s = state();
  return s.clock ? s.clock() : 0.0;
}

}  // namespace eng
