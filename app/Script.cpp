/*
 * Turns a scenario script into commands that a host can run later. Script::parse cuts the source
 * into lines, removes comments, looks up the verb in kVerbs and lets that verb's parser read its
 * arguments through Args. The parser checks what it can at once and returns an Action, a closure
 * over copies of the parsed values that acts on the ScriptHost only when the command is run. A
 * malformed line throws BadLine, which parse turns into a numbered error before going on to the
 * next line, so one pass gathers the problems of the whole script. What depends on the state of
 * the game at the time, such as an expectation or a click, is reported by the Action as a failed
 * Outcome instead.
 */
#include "app/Script.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "app/Numbers.h"
#include "app/Options.h"
#include "app/PointerInput.h"
#include "engine/core/Calendar.h"
#include "engine/core/Text.h"
#include "engine/input/DeviceInput.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/kits/Kits.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/ImGuiHud.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

using Action = std::function<Outcome(ScriptHost&)>;

// The problem with one line; the parser adds the file, line and verb.
struct BadLine : std::runtime_error {
  using std::runtime_error::runtime_error;
};

constexpr int64_t kMaxFrames = 10'000'000;
// An absolute tolerance between the decimal in the script and the stored float: 0.1 is held as
// about 0.1000000015, which is well within it.
constexpr float kFloatTolerance = 1e-4f;
// How many of the last searched lines a failed search quotes, so that a long log does not swamp
// the message.
constexpr size_t kLinesShown = 5;

// The carriage return counts as a blank, so a script with CRLF line ends parses like one with LF
// alone. The newline is not listed because Script::parse has already split on it.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The line up to its comment: a '#' that begins a word outside a quoted string.
std::string_view stripComment(std::string_view line) {
  // True at the start of the line and after a blank. Only there does '#' open a comment, so "click
  // A#1 # note" keeps the name A#1 and loses only the note.
  bool wordStart = true;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (wordStart && c == '#') return line.substr(0, i);
    if (wordStart && c == '"') {
      // Steps over the quoted string, so that a '#' inside it stays. A backslash skips the
      // character after it, as in Args::quoted, so an escaped quote does not end the string. With
      // no closing quote the scan runs off the end and the whole line is returned; Args then
      // reports the missing quote.
      for (++i; i < line.size() && line[i] != '"'; ++i)
        if (line[i] == '\\') ++i;
      wordStart = false;
      continue;
    }
    wordStart = isBlank(c);
  }
  return line;
}

// Reads the arguments of one line, word by word.
class Args {
 public:
  // An argument with a note of how it was written. The flag lets a caller tell the name "3" from
  // the number 3, as parseExpectScene does.
  struct Text {
    std::string value;
    bool quoted = false;
  };

  // Keeps a view and not a copy, so the text must outlive the reader. The methods hand out
  // std::string copies, which an Action may hold long after the source is gone.
  explicit Args(std::string_view text) : rest_(text) {}

  bool atEnd() {
    skipBlanks();
    return rest_.empty();
  }

  /// The next word as written, with no quoting allowed (command names).
  std::string name(std::string_view what) {
    skipBlanks();
    if (rest_.empty()) throw BadLine(fmt::format("missing {}", what));
    // When no blank follows, find_first_of gives npos, the largest size_t, and min turns that into
    // the whole rest of the line.
    const size_t n = std::min(rest_.size(), rest_.find_first_of(" \t\r"));
    std::string w(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return w;
  }

  /// The next word, bare or quoted.
  std::string word(std::string_view what) {
    // Unlike name(), this takes a quoted word, so a key or object name with blanks can be followed
    // by more arguments: in slide "Music Volume" 0.5 the name is the first word and 0.5 the
    // second.
    skipBlanks();
    if (rest_.empty()) throw BadLine(fmt::format("missing {}", what));
    if (rest_.front() == '"') return quoted();
    return name(what);
  }

  /// The rest of the line, or one quoted string.
  Text text(std::string_view what) {
    skipBlanks();
    if (rest_.empty()) throw BadLine(fmt::format("missing {}", what));
    // A quoted text must be the last thing on the line, so end() is called here and callers of
    // text() need not call it. An unquoted text takes everything that is left, inner blanks
    // included.
    if (rest_.front() == '"') {
      Text t{quoted(), true};
      end();
      return t;
    }
    Text t{std::string(trim(rest_)), false};
    rest_ = {};
    return t;
  }

  // Rejects leftover words. A parser that reads its last argument with word() must call this, or a
  // surplus argument would be silently ignored.
  void end() {
    if (!atEnd()) throw BadLine(fmt::format("unexpected '{}' after the arguments", trim(rest_)));
  }

 private:
  void skipBlanks() {
    while (!rest_.empty() && isBlank(rest_.front())) rest_.remove_prefix(1);
  }

  // Decodes the quoted string at the front of rest_ and removes it with both its quotes. The
  // caller must have checked that the first character is a quote. From "a\"b" 5 it returns a"b and
  // leaves the blank and the 5.
  std::string quoted() {
    std::string out;
    size_t i = 1;
    for (; i < rest_.size() && rest_[i] != '"'; ++i) {
      if (rest_[i] != '\\') {
        out += rest_[i];
        continue;
      }
      // A backslash as the very last character has nothing to escape. Leaving the loop with i at
      // the size makes the check below report the missing closing quote.
      if (++i == rest_.size()) break;
      switch (rest_[i]) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case 'n':
          out += '\n';
          break;
        default:
          throw BadLine(fmt::format("unknown escape '\\{}' in a quoted string (use \\\" \\\\ or \\n)", rest_[i]));
      }
    }
    if (i >= rest_.size()) throw BadLine("a quoted string has no closing quote");
    rest_.remove_prefix(i + 1);
    // Without this, "a"b would be read as two arguments with nothing between them.
    if (!rest_.empty() && !isBlank(rest_.front()))
      throw BadLine("a closing quote must be followed by a blank or the end of the line");
    return out;
  }

  std::string_view rest_;
};

// --- the verbs --------------------------------------------------------------

Action parseWait(Args& a) {
  const std::string text = a.word("SECONDS");
  a.end();
  const auto seconds = parseNumber(text);
  // The range is checked while parsing, so a bad wait is reported with its line before anything
  // runs. The action passes on the Outcome of stepSeconds, since stepping can end a script early.
  if (!seconds || *seconds <= 0 || *seconds > Options::kHardBound)
    throw BadLine(fmt::format("'{}' is not a number of seconds above 0 and at most {}", text, Options::kHardBound));
  return [s = *seconds](ScriptHost& h) { return h.stepSeconds(s); };
}

Action parseFrames(Args& a) {
  const std::string text = a.word("N");
  a.end();
  const auto frames = parseInteger(text);
  if (!frames || *frames < 1 || *frames > kMaxFrames)
    throw BadLine(fmt::format("'{}' is not a whole number of frames from 1 to {}", text, kMaxFrames));
  return [n = *frames](ScriptHost& h) { return h.stepFrames(n); };
}

Action parseNetwork(Args& a) {
  const std::string state = a.word("on|off");
  a.end();
  if (state != "on" && state != "off") throw BadLine(fmt::format("'{}' is neither on nor off", state));
  return [on = state == "on"](ScriptHost&) {
    eng::Platform::setNetworkReachable(on);
    return Outcome::done();
  };
}

Action parsePrefSet(Args& a) {
  std::string key = a.word("KEY");
  const std::string kind = a.word("int|float|string");
  // Handled before the number kinds because a string value may hold blanks: "pref set Name string
  // Ann Lee" stores "Ann Lee", where word() would take only "Ann".
  if (kind == "string") {
    return [key, value = a.text("VALUE").value](ScriptHost&) {
      eng::Prefs::setString(key, value);
      return Outcome::done();
    };
  }
  if (kind != "int" && kind != "float") throw BadLine(fmt::format("unknown kind '{}' (int, float or string)", kind));
  const std::string text = a.word("VALUE");
  a.end();
  if (kind == "int") {
    const auto value = parseInteger(text);
    // Checked on the wide integer before the cast to int, which would otherwise change a value
    // outside the range without notice.
    if (!value || *value < INT_MIN || *value > INT_MAX)
      throw BadLine(fmt::format("'{}' is not a whole number from {} to {}", text, INT_MIN, INT_MAX));
    return [key, v = static_cast<int>(*value)](ScriptHost&) {
      eng::Prefs::setInt(key, v);
      return Outcome::done();
    };
  }
  const auto value = parseNumber(text);
  // Checked as a double, because converting a double beyond the range of float is undefined
  // behaviour.
  if (!value || std::abs(*value) > std::numeric_limits<float>::max())
    throw BadLine(fmt::format("'{}' is not a finite float", text));
  return [key, v = static_cast<float>(*value)](ScriptHost&) {
    eng::Prefs::setFloat(key, v);
    return Outcome::done();
  };
}

Action parsePrefDump(Args& a) {
  a.end();
  return [](ScriptHost& h) {
    const auto entries = eng::Prefs::store().entries();
    h.out() << fmt::format("pref dump: {} {}\n", entries.size(), entries.size() == 1 ? "entry" : "entries");
    for (const auto& [key, value] : entries)
      h.out() << "  " << eng::quoteText(key) << ' ' << eng::formatValue(value) << '\n';
    return Outcome::done();
  };
}

Action parseExpectScene(Args& a) {
  const Args::Text wanted = a.text("NAME|INDEX");
  std::optional<int64_t> index;
  // Only an unquoted argument may be a build index. So "expect scene 3" compares the index, and
  // the same command with the 3 in quotes compares the name, which keeps a scene whose name is a
  // number reachable.
  if (!wanted.quoted) index = parseInteger(wanted.value);
  if (index && (*index < 0 || *index > INT_MAX)) throw BadLine(fmt::format("build index {} is out of range", *index));
  return [name = wanted.value, index](ScriptHost& h) {
    const eng::Scene& scene = h.world().activeScene();
    // A scene that is not valid matches nothing, whatever its index or name hold; the message then
    // says that none has loaded.
    const bool match = scene.valid() && (index ? scene.buildIndex == *index : scene.name == name);
    if (match) return Outcome::done();
    const std::string expected = index ? fmt::format("scene {}", *index) : "scene " + eng::quoteText(name);
    const std::string found = scene.valid() ? fmt::format("scene {} {}", scene.buildIndex, eng::quoteText(scene.name))
                                            : std::string("no scene (none has loaded yet)");
    return Outcome::failed(fmt::format("expected {}, found {}", expected, found));
  };
}

enum class Lines { Log, Trace };

// Returns copies of the lines from the start of the window on, both sources in the one TraceLine
// form, so that searching and printing need a single path. The host's window holds a separate
// start index for each source.
std::vector<eng::TraceLine> linesOf(Lines which, const ExpectWindow& window) {
  if (which == Lines::Trace) {
    const auto& all = eng::Trace::lines();
    // The start is clamped to the number of lines, so a window that begins past the end gives an
    // empty list and not an iterator out of range.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(window.traceFrom, all.size())), all.end()};
  }
  std::vector<eng::TraceLine> out;
  const auto& log = eng::Log::lines();
  for (size_t i = std::min(window.logFrom, log.size()); i < log.size(); ++i)
    out.push_back({log[i].time, "log", log[i].text});
  return out;
}

// Names the window for failure messages; a window opened at 12.5 reads "since 12.500 s".
std::string windowName(const ExpectWindow& window) {
  return window.fromStart ? std::string("since the start") : fmt::format("since {:.3f} s", window.since);
}

// A trace line is searched as it prints, kind and text ("pref set \"Coins\""),
// so a script can name the kind; a log line is its text alone.
bool lineContains(Lines which, const eng::TraceLine& line, const std::string& text) {
  if (which == Lines::Log) return line.text.find(text) != std::string::npos;
  return fmt::format("{} {}", line.kind, line.text).find(text) != std::string::npos;
}

// Serves both the positive and the negative expectation: the outcome is good when found equals
// wanted. A failed negative search quotes the first line that matched, and a failed positive one
// tells how many lines were searched and quotes the last few.
Outcome findLine(Lines which, bool wanted, const std::string& text, const ExpectWindow& window) {
  const std::vector<eng::TraceLine> lines = linesOf(which, window);
  const std::string_view noun = which == Lines::Log ? "log" : "trace";
  const auto hit =
      std::find_if(lines.begin(), lines.end(), [&](const eng::TraceLine& l) { return lineContains(which, l, text); });
  const bool found = hit != lines.end();
  if (found == wanted) return Outcome::done();
  if (found)
    return Outcome::failed(fmt::format("expected no {} line containing {} in lines {}, found {}", noun,
                                       eng::quoteText(text), windowName(window), eng::formatTrace(*hit)));
  std::string detail =
      fmt::format("expected a {} line containing {}, found none in {} {} {} {}", noun, eng::quoteText(text),
                  lines.size(), noun, lines.size() == 1 ? "line" : "lines", windowName(window));
  if (!lines.empty()) {
    const size_t shown = std::min(lines.size(), kLinesShown);
    detail += fmt::format("; the last {}:", shown);
    // With 12 lines and 5 shown, i runs from 7 to 11, so the newest lines appear, oldest of them
    // first.
    for (size_t i = lines.size() - shown; i < lines.size(); ++i) detail += "\n    " + eng::formatTrace(lines[i]);
  }
  return Outcome::failed(std::move(detail));
}

// One parser for the four log and trace expectations. The choice is made by template arguments
// because Verb::parse is a plain function pointer and cannot carry captured values.
template <Lines which, bool wanted>
Action parseFind(Args& a) {
  std::string text = a.text("TEXT").value;
  // An empty text is contained in any line, so the positive form would pass as soon as one line
  // existed and the negative form would fail.
  if (text.empty()) throw BadLine("the text to look for is empty");
  return [text = std::move(text)](ScriptHost& h) { return findLine(which, wanted, text, h.window()); };
}

// The kind of the stored value decides how the script's text is read, since the command names no
// kind: 100 matches the int 100 and also the string "100". Text that does not parse as the stored
// number kind is a mismatch and not an error.
bool prefMatches(const eng::PrefValue& stored, const std::string& wanted) {
  if (const int* i = std::get_if<int>(&stored)) {
    const auto v = parseInteger(wanted);
    return v && *v == *i;
  }
  if (const float* f = std::get_if<float>(&stored)) {
    const auto v = parseNumber(wanted);
    return v && std::abs(*v - static_cast<double>(*f)) <= kFloatTolerance;
  }
  return std::get<std::string>(stored) == wanted;
}

Action parseExpectPref(Args& a) {
  std::string key = a.word("KEY");
  std::string value = a.text("VALUE").value;
  return [key = std::move(key), value = std::move(value)](ScriptHost&) {
    // Searches the entries instead of reading the key through a typed getter, so an absent key can
    // be told from a stored value and the kind comes along with it.
    const auto entries = eng::Prefs::store().entries();
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
    if (it == entries.end())
      return Outcome::failed(fmt::format("expected pref {} to be {}, found it absent", eng::quoteText(key), value));
    if (prefMatches(it->second, value)) return Outcome::done();
    const bool isString = std::holds_alternative<std::string>(it->second);
    return Outcome::failed(fmt::format("expected pref {} to be {}, found {}", eng::quoteText(key),
                                       isString ? eng::quoteText(value) : value, eng::formatValue(it->second)));
  };
}

// --- input and kits -------------------------------------------------------

Action parseClick(Args& a) {
  std::string name = a.text("NAME").value;
  return [name = std::move(name)](ScriptHost& h) {
    // Emitted before the attempt, so the trace shows the click even when it fails. Lines that the
    // click itself causes come after it.
    eng::Trace::emit("input", "click " + name);
    const eng::ClickStatus status = eng::ui::clickByName(h.world(), name);
    if (status == eng::ClickStatus::Clicked) return Outcome::done();
    // An immediate-mode HUD button is addressed by its caption.
    if (status == eng::ClickStatus::NotFound && h.world().system<eng::ImGuiHud>().find(eng::ImGuiHud::Kind::Button, name)) {
      h.world().system<eng::ImGuiHud>().click(name);
      return Outcome::done();
    }
    return Outcome::failed(fmt::format("the button {} could not be clicked: {}", eng::quoteText(name),
                                       eng::toString(status)));
  };
}

// One parser for press, release and tap; the member function to call is a template argument, so
// each instance fits the table's function pointer. The current controls are looked up when the
// command runs, not when it is parsed.
template <void (eng::TouchControls::*act)(std::string_view)>
Action parseTouch(Args& a) {
  std::string name = a.word("NAME");
  a.end();
  return [name = std::move(name)](ScriptHost&) {
    (eng::TouchControls::current().*act)(name);
    return Outcome::done();
  };
}

Action parseAxis(Args& a) {
  std::string name = a.word("NAME");
  const std::string text = a.word("VALUE");
  a.end();
  const auto value = parseNumber(text);
  if (!value || *value < -1000 || *value > 1000) throw BadLine(fmt::format("'{}' is not an axis value", text));
  return [name = std::move(name), v = static_cast<float>(*value)](ScriptHost&) {
    eng::TouchControls::current().setAxis(name, v);
    return Outcome::done();
  };
}

// ads fill|nofill|fail-show [FORMAT]: how the advertising kit fills, for
// every format or for one.
Action parseAds(Args& a) {
  const std::string text = a.word("fill|nofill|fail-show|close");
  // Taken before the fill words because "close" is no fill setting: it acts on an advert already
  // showing and has an argument of its own.
  if (text == "close") {
    const std::string how = a.word("earned|early");
    a.end();
    if (how != "earned" && how != "early") throw BadLine(fmt::format("'{}' is neither earned nor early", how));
    return [earned = how == "earned"](ScriptHost&) {
      if (eng::kits::fakes().ads.closeShowing(earned)) return Outcome::done();
      return Outcome::failed("no full-screen advert is on screen to close");
    };
  }
  const auto fill = eng::kits::parseAdFill(text);
  if (!fill) throw BadLine(fmt::format("'{}' is not fill, nofill, fail-show or close", text));
  // The format is optional. Without one the setting is applied through the overload that takes
  // only the fill; with one it goes to that format alone.
  if (a.atEnd()) {
    return [fill = *fill](ScriptHost&) {
      eng::kits::fakes().ads.setFill(fill);
      return Outcome::done();
    };
  }
  const std::string name = a.word("FORMAT");
  a.end();
  static constexpr std::pair<std::string_view, eng::kits::AdFormat> kFormats[] = {
      {"banner", eng::kits::AdFormat::Banner},     {"interstitial", eng::kits::AdFormat::Interstitial},
      {"rewarded", eng::kits::AdFormat::Rewarded}, {"app-open", eng::kits::AdFormat::AppOpen},
      {"rect", eng::kits::AdFormat::MediumRectangle},
  };
  for (const auto& [formatName, format] : kFormats)
    if (formatName == name)
      return [fill = *fill, format = format](ScriptHost&) {
        // Both values are copies made while parsing, so an unknown format name has already been
        // refused by the time a script runs.
        eng::kits::fakes().ads.setFill(format, fill);
        return Outcome::done();
      };
  throw BadLine(fmt::format("'{}' is not an advert format (banner, interstitial, rewarded, app-open or rect)",
                            name));
}

// app background|foreground: the player leaves the game for another
// application and comes back. Leaving takes the focus, then pauses;
// coming back resumes, then gives the focus back; the advertising kit hears
// of both.
Action parseApp(Args& a) {
  const std::string state = a.word("background|foreground");
  a.end();
  if (state != "background" && state != "foreground")
    throw BadLine(fmt::format("'{}' is neither background nor foreground", state));
  return [background = state == "background"](ScriptHost& h) {
    eng::Trace::emit("input", background ? "app background" : "app foreground");
    if (background) {
      h.world().sendApplicationFocus(false);
      h.world().sendApplicationPause(true);
    } else {
      h.world().sendApplicationPause(false);
      h.world().sendApplicationFocus(true);
    }
    // The kit is told last in both directions, after the two calls on the world have returned.
    eng::kits::fakes().ads.changeAppState(background ? eng::kits::AppState::Background
                                                     : eng::kits::AppState::Foreground);
    return Outcome::done();
  };
}

// remote set KEY VALUE: a value the remote-configuration service holds (the
// next successful fetch brings it); remote fetch ok|fail: how fetches end.
Action parseRemoteSet(Args& a) {
  std::string key = a.word("KEY");
  std::string value = a.text("VALUE").value;
  return [key = std::move(key), value = std::move(value)](ScriptHost&) {
    eng::kits::fakes().remoteConfig.setServiceValue(key, value);
    return Outcome::done();
  };
}

Action parseRemoteFetch(Args& a) {
  const std::string how = a.word("ok|fail");
  a.end();
  if (how != "ok" && how != "fail") throw BadLine(fmt::format("'{}' is neither ok nor fail", how));
  return [ok = how == "ok"](ScriptHost&) {
    eng::kits::fakes().remoteConfig.setFetchOutcome(ok ? eng::kits::FetchStatus::Success
                                                       : eng::kits::FetchStatus::Failure);
    return Outcome::done();
  };
}

// clock set ISO-UTC · clock offset HOURS · clock advance SECONDS: the
// device's calendar clock, which runs on with the frames from there.
eng::Calendar::Instant instantFrom(const std::string& text) {
  const eng::Calendar::Parsed parsed = eng::Calendar::parseIso8601(text);
  if (!parsed) throw BadLine(parsed.error + " (e.g. 2026-12-27T18:30:00Z)");
  return *parsed.utc;
}

Action parseClockSet(Args& a) {
  const std::string text = a.word("ISO-UTC");
  a.end();
  // The text is converted in the capture, thus while parsing, so a malformed date is an error of
  // the line and not a failure in the middle of a run.
  return [utc = instantFrom(text)](ScriptHost&) {
    eng::Calendar::setUtcNow(utc);
    eng::Trace::emit("input", "clock set " + eng::Calendar::roundTrip(utc));
    return Outcome::done();
  };
}

Action parseClockOffset(Args& a) {
  const std::string text = a.word("HOURS");
  a.end();
  const auto hours = parseNumber(text);
  const double minutes = hours ? *hours * 60 : 0;
  // The offset must come to whole minutes, with a small allowance for rounding in the
  // multiplication. 5.5 gives 330 and -3.75 gives -225, while 5.51 gives 330.6 and is refused.
  if (!hours || std::abs(*hours) > 14 || std::abs(minutes - std::round(minutes)) > 1e-6)
    throw BadLine(fmt::format("'{}' is not an offset in hours from -14 to 14 (whole minutes: 5.5, -3.75)",
                              text));
  return [offset = std::chrono::minutes(static_cast<int>(std::lround(minutes))), text](ScriptHost&) {
    eng::Calendar::setLocalOffset(offset);
    eng::Trace::emit("input", "clock offset " + text);
    return Outcome::done();
  };
}

Action parseClockAdvance(Args& a) {
  const std::string text = a.word("SECONDS");
  a.end();
  // 10,000 years of about 3.16e7 seconds come to 3.16e11, so this lies just above the whole span
  // from year 1 to 9999. A larger step could not succeed from any date and is refused while
  // parsing.
  constexpr double kTenThousandYears = 3.2e11;
  const auto seconds = parseNumber(text);
  if (!seconds || std::abs(*seconds) > kTenThousandYears)
    throw BadLine(fmt::format("'{}' is not a number of seconds", text));
  return [s = *seconds, text](ScriptHost&) {
    const auto now = eng::Calendar::utcNow();
    const auto step = std::chrono::duration_cast<eng::Calendar::Duration>(std::chrono::duration<double>(s));
    // This can only be tested when the command runs, as the clock has moved by then. The step is
    // taken from the limit and not added to now, so no time past the limit is formed. For s below
    // 0, step is negative too: with -60 the clock must stand at least a minute after the earliest
    // time.
    if ((s > 0 && now > eng::Calendar::latest() - step) || (s < 0 && now < eng::Calendar::earliest() - step))
      return Outcome::failed(fmt::format("the clock at {} cannot move {} s: past the years 1 to 9999",
                                         eng::Calendar::roundTrip(now), text));
    eng::Calendar::advance(s);
    eng::Trace::emit("input", "clock advance " + text);
    return Outcome::done();
  };
}

// web time ISO|error|offline: what the web answers a world-time request
// with: that time (in the service's form, at the offset given), a server
// error, or no connection at all.
Action parseWebTime(Args& a) {
  const std::string text = a.word("ISO|error|offline");
  a.end();
  // The closures below keep this reference, taken while parsing, so the object must still exist
  // when the commands run.
  auto& web = eng::kits::fakes().web;
  if (text == "error")
    return [&web](ScriptHost&) {
      web.setError("HTTP/1.1 500 Internal Server Error");
      return Outcome::done();
    };
  if (text == "offline")
    return [&web](ScriptHost&) {
      web.setError("Cannot connect to destination host");
      return Outcome::done();
    };
  const eng::Calendar::Parsed parsed = eng::Calendar::parseIso8601(text);
  if (!parsed)
    throw BadLine(parsed.error + " (a time such as 2026-12-27T13:30:00-05:00, error or offline)");
  // The service writes six fraction digits: "2026-12-27T13:30:00.000000-05:00".
  std::string answer = eng::Calendar::roundTripLocal(*parsed.utc, parsed.offset);
  // The date and time fill positions 0 to 18, the point is at 19 and the fraction starts at 20, so
  // position 26 is the seventh fraction digit. Removing it leaves six and keeps the offset that
  // follows.
  answer.erase(26, 1);
  return [&web, answer](ScriptHost&) {
    web.setTime(answer);
    return Outcome::done();
  };
}

// slide NAME VALUE: the player drags a slider to a value (its change event
// fires); type NAME TEXT: the player types into an input field.
template <class T>
T* findControl(eng::World& world, std::string_view name) {
  // Picks among controls that share a name: the first that can be clicked, or else the first
  // match. Returning a blocked control, and not null, lets the caller report why it is blocked
  // instead of saying that it was not found. Objects being destroyed are passed over.
  T* found = nullptr;
  for (T* candidate : world.findObjectsOfType<T>(true)) {
    if (candidate->gameObject().name != name || candidate->gameObject().isDestroying()) continue;
    if (!found || (candidate->clickStatus() == eng::ClickStatus::Clicked &&
                   found->clickStatus() != eng::ClickStatus::Clicked))
      found = candidate;
  }
  return found;
}

Action parseSlide(Args& a) {
  std::string name = a.word("NAME");
  const std::string text = a.word("VALUE");
  a.end();
  const auto value = parseNumber(text);
  if (!value || std::abs(*value) > std::numeric_limits<float>::max())
    throw BadLine(fmt::format("'{}' is not a slider value", text));
  return [name = std::move(name), v = static_cast<float>(*value), text](ScriptHost& h) {
    // The trace repeats the number as the script wrote it, so a script can search for that same
    // text without caring how a float would print.
    eng::Trace::emit("input", fmt::format("slide {} {}", name, text));
    eng::Slider* slider = findControl<eng::Slider>(h.world(), name);
    const eng::ClickStatus status = slider ? slider->drag(v) : eng::ClickStatus::NotFound;
    if (status == eng::ClickStatus::Clicked) return Outcome::done();
    return Outcome::failed(fmt::format("the slider {} could not be moved: {}", eng::quoteText(name),
                                       eng::toString(status)));
  };
}

Action parseType(Args& a) {
  std::string name = a.word("NAME");
  std::string text = a.text("TEXT").value;
  return [name = std::move(name), text = std::move(text)](ScriptHost& h) {
    eng::Trace::emit("input", fmt::format("type {} {}", name, eng::quoteText(text)));
    eng::InputField* field = findControl<eng::InputField>(h.world(), name);
    const eng::ClickStatus status = field ? field->type(text) : eng::ClickStatus::NotFound;
    if (status == eng::ClickStatus::Clicked) return Outcome::done();
    return Outcome::failed(fmt::format("the input field {} could not be typed into: {}", eng::quoteText(name),
                                       eng::toString(status)));
  };
}

// touch down|move|up ID X Y: one finger on the screen (screen units, origin
// bottom-left); drag NAME DX DY: a finger drags a UI object by that much.
constexpr float kMaxScreen = 100000;

// Shared by the touch positions and the drag distances, hence the signed range. The second
// argument only names the value in the message.
float coordinate(const std::string& text, std::string_view what) {
  const auto value = parseNumber(text);
  if (!value || std::abs(*value) > kMaxScreen)
    throw BadLine(fmt::format("{} '{}' is not a screen coordinate (within +-{})", what, text,
                              kMaxScreen));
  return static_cast<float>(*value);
}

Action parseTouchScreen(Args& a) {
  const std::string step = a.word("down|move|up");
  const std::string idText = a.word("ID");
  // X and Y are read in separate statements because each call takes the next word. As arguments of
  // one call they could be evaluated in either order and so be swapped.
  const float x = coordinate(a.word("X"), "X");
  const float y = coordinate(a.word("Y"), "Y");
  a.end();
  TouchStep kind;
  if (step == "down")
    kind = TouchStep::Down;
  else if (step == "move")
    kind = TouchStep::Move;
  else if (step == "up")
    kind = TouchStep::Up;
  else
    throw BadLine(fmt::format("'{}' is not down, move or up", step));
  const auto id = parseInteger(idText);
  // Checked before the cast to int in the closure. The upper limit is the one that the pointer
  // input declares.
  if (!id || *id < 0 || *id > kMaxFinger)
    throw BadLine(fmt::format("finger '{}' is not a whole number from 0 to {}", idText, kMaxFinger));
  return [kind, id = static_cast<int>(*id), x, y](ScriptHost& h) {
    touchScreen(h.world(), kind, id, {x, y});
    return Outcome::done();
  };
}

Action parseDrag(Args& a) {
  std::string name = a.word("NAME");
  const float dx = coordinate(a.word("DX"), "DX");
  const float dy = coordinate(a.word("DY"), "DY");
  a.end();
  return [name = std::move(name), dx, dy](ScriptHost& h) {
    eng::Trace::emit("input", fmt::format("drag {} {} {}", name, dx, dy));
    // dragObject answers with a description of the problem, and an empty one means that the drag
    // was carried out.
    const std::string problem = dragObject(h.world(), name, {dx, dy});
    return problem.empty() ? Outcome::done() : Outcome::failed(problem);
  };
}

// key down|up NAME: a keyboard key, as developer scripts read it ("space",
// "left ctrl").
template <bool down>
Action parseKey(Args& a) {
  // Read with text() and not word(), so that a name of two words, such as left ctrl, needs no
  // quotes. The cast to unsigned char below keeps bytes from 0x80 up from counting as negative and
  // being refused as control characters.
  std::string name = a.text("NAME").value;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || (c >= 'A' && c <= 'Z'))
      throw BadLine(fmt::format("key {} is not a key name (lower case, as written on the key: space, left ctrl, a)",
                                eng::quoteText(name)));
  return [name = std::move(name)](ScriptHost& h) {
    auto& device = h.world().system<eng::DeviceInput>();
    if (down)
      device.pressKey(name);
    else
      device.releaseKey(name);
    return Outcome::done();
  };
}

// consent STATUS (what the next update finds), error (the update fails),
// no-form, load-error, show-error (the form is missing or fails), choice STATUS
// (what dismissing the form leaves).
Action parseConsent(Args& a) {
  const std::string what = a.word("STATUS|error|no-form|load-error|show-error|choice STATUS");
  // Held by reference in the closures, as in parseWebTime, so it must outlive the parsed script's
  // run.
  auto& consent = eng::kits::fakes().consent;
  // Used both for a bare status and for the one after "choice", so the two accept the same
  // spellings and give the same message.
  auto status = [&a](const std::string& text) {
    const auto parsed = eng::kits::parseConsentStatus(text);
    if (!parsed)
      throw BadLine(fmt::format("'{}' is not a consent status (unknown, not-required, required, obtained or 0-3)", text));
    return *parsed;
  };
  Action action;
  if (what == "error") {
    action = [&consent](ScriptHost&) {
      consent.setUpdateError();
      return Outcome::done();
    };
  } else if (what == "no-form" || what == "load-error" || what == "show-error") {
    action = [&consent, what](ScriptHost&) {
      if (what == "no-form") consent.setFormAvailable(false);
      if (what == "load-error") consent.setFormLoadFails(true);
      if (what == "show-error") consent.setFormShowFails(true);
      return Outcome::done();
    };
  } else if (what == "choice") {
    const eng::kits::ConsentStatus choice = status(a.word("STATUS"));
    action = [&consent, choice](ScriptHost&) {
      consent.setFormChoice(choice);
      return Outcome::done();
    };
  } else {
    // A word that is none of the keywords above is taken as a status, so a misspelt keyword is
    // reported as an unknown consent status.
    const eng::kits::ConsentStatus next = status(what);
    action = [&consent, next](ScriptHost&) {
      consent.setUpdateStatus(next);
      return Outcome::done();
    };
  }
  // One check for all the branches, which differ in how many words they read. If it throws, the
  // action just built is dropped and the line becomes an error.
  a.end();
  return action;
}

// autoplay MODE:LEVEL: the level played by its mode's pilot to its result.
Action parseAutoplay(Args& a) {
  const std::string text = a.word("MODE:LEVEL");
  a.end();
  AutoplayChoice choice;
  // An empty answer means that choice has been filled in; otherwise the text completes the
  // sentence begun with "needs".
  const std::string problem = readAutoplayChoice(text, choice);
  if (!problem.empty()) throw BadLine("needs " + problem);
  return [choice](ScriptHost& h) { return h.autoplay(choice); };
}

// Every command a script may use. A verb of two words ("pref set") is looked
// up by its first word and then its second.
struct Verb {
  std::string_view name;
  // Shown in usage texts only. The parser does not read it, so the two must be kept in step by
  // hand.
  std::string_view arguments;
  // Copied into each parsed command, so that whoever runs the script can tell a check from an
  // action.
  bool expectation;
  // Reads the arguments and returns the action. It gets no host, so work that needs the world
  // belongs in the closure. It must throw BadLine for bad arguments, as that is the one exception
  // Script::parse catches.
  Action (*parse)(Args&);
};

// The single list behind lookup, error messages and usage(), which prints in this order. A first
// word may stand alone or begin two-word verbs, but not both: adding a verb "app reset" would make
// findVerb demand a second word after app that is in the table, and "app background" would become
// unknown.
constexpr std::array kVerbs{
    Verb{"wait", "SECONDS", false, parseWait},
    Verb{"frames", "N", false, parseFrames},
    Verb{"network", "on|off", false, parseNetwork},
    Verb{"pref set", "KEY int|float|string VALUE", false, parsePrefSet},
    Verb{"pref dump", "", false, parsePrefDump},
    Verb{"click", "NAME", false, parseClick},
    Verb{"press", "NAME", false, parseTouch<&eng::TouchControls::press>},
    Verb{"release", "NAME", false, parseTouch<&eng::TouchControls::release>},
    Verb{"tap", "NAME", false, parseTouch<&eng::TouchControls::tap>},
    Verb{"axis", "NAME VALUE", false, parseAxis},
    Verb{"ads", "fill|nofill|fail-show [banner|interstitial|rewarded|app-open|rect] | close earned|early", false,
         parseAds},
    Verb{"app", "background|foreground", false, parseApp},
    Verb{"remote set", "KEY VALUE", false, parseRemoteSet},
    Verb{"remote fetch", "ok|fail", false, parseRemoteFetch},
    Verb{"clock set", "ISO-UTC", false, parseClockSet},
    Verb{"clock offset", "HOURS", false, parseClockOffset},
    Verb{"clock advance", "SECONDS", false, parseClockAdvance},
    Verb{"web time", "ISO|error|offline", false, parseWebTime},
    Verb{"slide", "NAME VALUE", false, parseSlide},
    Verb{"type", "NAME TEXT", false, parseType},
    Verb{"touch", "down|move|up ID X Y", false, parseTouchScreen},
    Verb{"drag", "NAME DX DY", false, parseDrag},
    Verb{"key down", "NAME", false, parseKey<true>},
    Verb{"key up", "NAME", false, parseKey<false>},
    Verb{"consent", "STATUS|error|no-form|load-error|show-error|choice STATUS", false, parseConsent},
    Verb{"expect scene", "NAME|INDEX", true, parseExpectScene},
    Verb{"expect log", "TEXT", true, parseFind<Lines::Log, true>},
    Verb{"expect nolog", "TEXT", true, parseFind<Lines::Log, false>},
    Verb{"expect trace", "TEXT", true, parseFind<Lines::Trace, true>},
    Verb{"expect notrace", "TEXT", true, parseFind<Lines::Trace, false>},
    Verb{"expect pref", "KEY VALUE", true, parseExpectPref},
    Verb{"autoplay", "MODE:LEVEL", false, parseAutoplay},
};

// Lists the second words of a group, or all the verbs when the group is empty. For "pref" it gives
// "set, dump": the blank added to the prefix keeps out verbs that merely start with the same
// letters, and substr cuts the group and that blank.
std::string verbNames(std::string_view group) {
  std::string out;
  for (const Verb& v : kVerbs) {
    if (!group.empty() && !v.name.starts_with(fmt::format("{} ", group))) continue;
    if (!out.empty()) out += ", ";
    out += group.empty() ? v.name : v.name.substr(group.size() + 1);
  }
  return out;
}

const Verb& findVerb(Args& a) {
  const std::string first = a.name("command");
  const std::string prefix = first + " ";
  // Decides whether a second word is needed. For "pref" the prefix "pref " fits "pref set", so one
  // more word is read and the name becomes, say, "pref dump"; for "wait" nothing fits and the next
  // word is left for the verb's own parser.
  const bool grouped =
      std::any_of(kVerbs.begin(), kVerbs.end(), [&](const Verb& v) { return v.name.starts_with(prefix); });
  const std::string name = grouped ? prefix + a.name(fmt::format("what to {} ({})", first, verbNames(first))) : first;
  for (const Verb& v : kVerbs)
    if (v.name == name) return v;
  if (grouped) throw BadLine(fmt::format("unknown command '{}' (after {}: {})", name, first, verbNames(first)));
  throw BadLine(fmt::format("unknown command '{}' (commands: {})", first, verbNames({})));
}

}  // namespace

Script Script::parse(std::string_view source, std::string file) {
  Script script;
  script.file_ = std::move(file);
  // Editors on some systems begin a UTF-8 file with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (source.starts_with(kByteOrderMark)) source.remove_prefix(kByteOrderMark.size());
  int number = 0;
  while (!source.empty()) {
    // The last line may lack a newline. find then gives npos, min makes eol the remaining size,
    // and the same limit on the removal below empties the source and ends the loop.
    const size_t eol = std::min(source.size(), source.find('\n'));
    const std::string_view line = source.substr(0, eol);
    source.remove_prefix(std::min(source.size(), eol + 1));
    // Counted before blank and comment lines are skipped, so the numbers agree with what an editor
    // shows.
    ++number;
    const std::string_view code = trim(stripComment(line));
    if (code.empty()) continue;
    Args args(code);
    // Stays null while the command name itself is unknown. The handler uses this to add the verb
    // and its usage only when there is one, as in "wait: missing SECONDS (usage: wait SECONDS)".
    const Verb* verb = nullptr;
    try {
      verb = &findVerb(args);
      Action action = verb->parse(args);
      // The text is copied because code is only a view into the source, which need not live as
      // long as the script.
      script.commands_.push_back({number, std::string(code), verb->expectation, std::move(action)});
    } catch (const BadLine& e) {
      std::string problem = e.what();
      if (verb)
        problem = fmt::format("{}: {} (usage: {}{}{})", verb->name, problem, verb->name,
                              verb->arguments.empty() ? "" : " ", verb->arguments);
      // The line may hold any byte: the report shows control bytes escaped.
      script.errors_.push_back({number, eng::escapeControls(problem)});
    }
  }
  return script;
}

std::string Script::usage() {
  std::string out;
  for (const Verb& v : kVerbs) out += fmt::format("  {}{}{}\n", v.name, v.arguments.empty() ? "" : " ", v.arguments);
  return out;
}

// One line for each error in the order of the source, in the form file:line: problem. The result
// is empty when the script parsed without errors.
std::string Script::errorReport() const {
  std::string out;
  for (const ScriptError& e : errors_) out += fmt::format("{}:{}: {}\n", file_, e.line, e.problem);
  return out;
}

// Gives a command's place in the same file:line form as errorReport, so failures during a run and
// parse errors read alike.
std::string Script::where(const Command& command) const { return fmt::format("{}:{}", file_, command.line); }

}  // namespace app
