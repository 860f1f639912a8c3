/*
 * Drives one whole run: it reads the script, installs the trace sink and the preference store,
 * builds the world, plays, and prints the summary. run() picks one of three ways to play: a
 * script's commands, an autoplay level, or the autopilot alone. They advance the world through
 * stepOne(), which refuses a frame once frameLimit_ is reached, so the limit set by the current
 * phase ends the loops. Log, trace, preferences, random source and calendar are global state,
 * reset or installed at the start; close() saves and removes the store and the sink. The summary
 * compares the store with a snapshot taken before play.
 */
#include "app/Runner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/Autopilot.h"
#include "app/Numbers.h"
#include "engine/core/Calendar.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "engine/kits/Kits.h"
#include "engine/prefs/PrefChanges.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Autoplay.h"
#include "game/core/PrefKeys.h"

namespace app {
namespace {

// Frames accumulate a float step; a wait ends on the frame that reaches its
// time, not one later because of rounding.
constexpr double kTimeEpsilon = 1e-6;
// 1 << 20 is 1,048,576 bytes.
constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;

// Trace kinds the summary always lists, so a zero reads as "none happened".
constexpr std::string_view kKnownKinds[] = {"scene", "log", "pref", "ad", "consent", "analytics", "audio", "input"};

// The keys of the player's progress through the modes.
bool isProgressKey(std::string_view key) {
  // These keys have to match whole, while the prefixes below match any key that begins with them.
  constexpr std::string_view exact[] = {PrefKeys::MaxClearedLevel, PrefKeys::is60thLevelCleared,
                                        PrefKeys::playerLevelPref, PrefKeys::clearedLvlCounterForGiftProgPref,
                                        PrefKeys::totalMatchesPlayed};
  constexpr std::string_view prefixes[] = {PrefKeys::MaxLevelCleared_Mode_, PrefKeys::coinsEarnedForLevel};
  for (std::string_view k : exact)
    if (key == k) return true;
  for (std::string_view p : prefixes)
    if (key.starts_with(p)) return true;
  return false;
}

// Only 1 takes the singular, so an empty count reads "0 lines".
std::string plural(size_t n, std::string_view one, std::string_view many) {
  return fmt::format("{} {}", n, n == 1 ? one : many);
}

std::string buildListText(const eng::BuildList& list) {
  std::string out;
  for (const auto& e : list.entries()) {
    if (!out.empty()) out += ", ";
    out += fmt::format("{} {}", e.index, eng::quoteText(e.name));
  }
  return out.empty() ? "no scenes" : out;
}

}  // namespace

Runner::Runner(Options options, std::ostream& out, ContentSetup content)
    : options_(std::move(options)), out_(out), content_(std::move(content)) {}

// Cleans up when an exception leaves run() early. After a run that returned normally world_ is
// already gone, or was not made, and close() does nothing.
Runner::~Runner() { close(); }

// Returns the process exit code. The script is read and parsed before any global state is touched,
// so one with errors ends the run with the preference store still unopened.
int Runner::run() {
  std::optional<Script> script;
  if (!options_.script.empty()) {
    script = loadScript();
    if (!script) return 2;
  }

  // A fresh run: nothing logged, every trace line printed or counted from here.
  eng::Log::clear();
  eng::Trace::clear();
  // The sink holds this Runner's address, so close() has to take it out before the Runner is gone.
  eng::Trace::setSink([this](const eng::TraceLine& line) { printProgress(line); });
  eng::Prefs::install(eng::PrefStore::open(options_.storeFile()));
  // Taken before the content and the scenes can write, so that the summary can tell this run's
  // changes from what was stored earlier.
  storeAtStart_ = eng::Prefs::store().entries();
  eng::Random::seed(options_.seed);
  eng::Calendar::reset();
  world_ = std::make_unique<eng::World>();
  world_->time().frameStep = static_cast<float>(1.0 / options_.frameRate);
  // The bound in whole frames: 60 s at 60 frames a second gives 3600. The epsilon keeps a product
  // that rounds to 3599.9999999 from losing its last frame.
  frameLimit_ = static_cast<int64_t>(std::floor(options_.timeBound() * options_.frameRate + kTimeEpsilon));
  // Registered before the first scene is loaded, so the start scene is recorded too. A scene
  // loaded again is not added twice, which leaves the list in the order of first visits.
  world_->onSceneLoaded(nullptr, [this](const eng::Scene& scene) {
    for (const auto& [index, name] : scenesReached_)
      if (index == scene.buildIndex) return;
    scenesReached_.emplace_back(scene.buildIndex, scene.name);
  });
  try {
    // Comes before startScene(), which checks the wanted scene against the build list as the
    // content left it.
    content_(*world_);
  } catch (const std::exception& e) {
    // A content loader that stops names the file, the record and the field.
    out_ << "quillmarsh: the content could not be loaded: " << e.what() << '\n';
    close();
    return 2;
  }

  const std::optional<int> start = startScene();
  if (!start) {
    close();
    return 2;
  }
  printHeader(script ? &*script : nullptr);
  world_->loadScene(*start);
  // Set after the content is loaded, so that with --realtime the loading time does not count as a
  // delay the frames must catch up.
  wallStart_ = std::chrono::steady_clock::now();

  Verdict verdict;
  if (script) {
    verdict = runScript(*script);
  } else if (options_.autoplay) {
    verdict = runAutoplay(*options_.autoplay);
  } else {
    Autopilot pilot(*world_);
    // The order matters: the autopilot looks at a frame that has just run, and is not asked again
    // once the bound refuses one.
    while (stepOne() && pilot.afterFrame()) {
    }
  }
  // Read before quit(), so the summary gives the time at which play stopped.
  simulatedSeconds_ = world_->time().unscaledTime;
  // The player closes the game: the quit hooks get their last say (and their
  // last preference writes) before the summary.
  world_->quit();
  // Writes still waiting for the file get their last try before the summary
  // says what was stored.
  eng::Prefs::save();
  // Has to come before close(), which drops the world and the store that the summary reads.
  printSummary();
  if (!verdict.message.empty()) out_ << verdict.message << '\n';
  close();
  return verdict.exitCode;
}

// On failure the reason is already printed and the result is empty, which run() turns into exit
// code 2.
std::optional<Script> Runner::loadScript() {
  const std::filesystem::path& file = options_.script;
  const bool standardInput = file == "-";
  const std::string name = standardInput ? std::string("standard input") : eng::escapeControls(file.string());
  std::error_code ec;
  // Gives back nullopt itself, so a check can print its reason and leave in one return statement.
  const auto fail = [&](std::string_view why) {
    out_ << fmt::format("quillmarsh: --script {}: {}\n", name, why);
    return std::nullopt;
  };
  if (!standardInput) {
    if (!std::filesystem::exists(file, ec)) return fail("no such file");
    // A named pipe is read as it comes, like standard input.
    if (!std::filesystem::is_regular_file(file, ec) && !std::filesystem::is_fifo(file, ec)) return fail("not a file");
  }
  std::ifstream named;
  if (!standardInput) named.open(file, std::ios::binary);
  std::istream& in = standardInput ? std::cin : named;
  if (!in) return fail("could not be opened");
  // Read one byte past the limit to tell a long file from one at the limit.
  std::string source(kMaxScriptBytes + 1, '\0');
  // Reading a file shorter than the buffer sets the end and fail bits, which is the normal case.
  // So gcount() gives the real length, and bad() alone is taken as a read error.
  in.read(source.data(), static_cast<std::streamsize>(source.size()));
  source.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) return fail("could not be read");
  if (source.size() > kMaxScriptBytes)
    return fail(fmt::format("larger than {} bytes; a scenario is a short text file", kMaxScriptBytes));
  Script script = Script::parse(source, standardInput ? "-" : name);
  if (!script.ok()) {
    out_ << script.errorReport() << "quillmarsh: the scenario has errors; nothing was run\n";
    return std::nullopt;
  }
  return script;
}

// Gives the build index to start in, or nothing after printing why there is none.
std::optional<int> Runner::startScene() {
  const eng::BuildList& list = world_->buildList();
  if (list.size() == 0) {
    out_ << "quillmarsh: the build list is empty: there is no scene to run\n";
    return std::nullopt;
  }
  const std::string& wanted = options_.scene;
  if (wanted.empty()) return 0;
  // A text that is a whole number counts only as an index. With three scenes "7" is refused and
  // not tried as a name.
  if (const auto index = parseInteger(wanted)) {
    if (*index >= 0 && *index < list.size()) return static_cast<int>(*index);
  } else if (const auto* entry = list.byName(wanted)) {
    return entry->index;
  }
  out_ << fmt::format("quillmarsh: --scene {}: no such scene; the build list holds {}\n", eng::escapeControls(wanted),
                      buildListText(list));
  return std::nullopt;
}

// Runs one frame, or returns false without running it when the limit is reached. The limit
// compares with the world's total frame count, so it is measured from the start of the run and not
// from the start of a phase.
bool Runner::stepOne() {
  if (world_->time().frameCount >= frameLimit_) return false;
  world_->step();
  // Sleeps until a fixed point counted from wallStart_, not for a fixed length. Frame 120 at 60
  // frames a second is due 2 s after the start, so a slow frame is made up by shorter sleeps after
  // it.
  if (options_.realtime)
    std::this_thread::sleep_until(wallStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(world_->time().unscaledTime)));
  return true;
}

// A count of zero or less runs no frame and is done at once.
Outcome Runner::stepFrames(int64_t frames) {
  for (int64_t i = 0; i < frames; ++i)
    if (!stepOne()) return boundReached();
  return Outcome::done();
}

Outcome Runner::stepSeconds(double seconds) {
  // The end is fixed once, from the time on entry. At 60 frames a second a wait of 0.5 s ends
  // after 30 frames even when the summed clock reads 0.4999999, since the epsilon is larger than
  // that shortfall.
  const double end = world_->time().unscaledTime + seconds - kTimeEpsilon;
  while (world_->time().unscaledTime < end)
    if (!stepOne()) return boundReached();
  return Outcome::done();
}

Outcome Runner::boundReached() const {
  return Outcome::stopped(fmt::format("the run reached its bound of {} simulated seconds ({})", options_.timeBound(),
                                      options_.maxSeconds ? "--max-seconds" : "the longest any run may last"));
}

// Runs the commands in order and ends at the first one that does not finish. Failed and Stopped
// both give exit code 1 and differ only in the message.
Runner::Verdict Runner::runScript(const Script& script) {
  int passed = 0;
  // A group of expectations looks at the lines since the previous group
  // ended: `next` is where the group after the running one will start.
  ExpectWindow next;
  bool inGroup = false;
  for (const Command& command : script.commands()) {
    // Only the first expectation of a group moves the window; those right after it look from the
    // same starting point.
    if (command.expectation && !inGroup) window_ = next;
    // The first command after a group sets the next starting point before it runs, so its own
    // output belongs to the next window. In the order expect, expect, wait, touch, expect, the
    // mark is set just before the wait, and the last expect sees what the wait and the touch
    // produced.
    if (!command.expectation && inGroup)
      next = {eng::Log::lines().size(), eng::Trace::lines().size(), world_->time().unscaledTime, false};
    inGroup = command.expectation;
    const Outcome outcome = command.run(*this);
    switch (outcome.status) {
      case Outcome::Status::Done:
        if (command.expectation) ++passed;
        break;
      case Outcome::Status::Failed:
        return {1, fmt::format("{}: {} failed: {}", eng::escapeControls(script.where(command)),
                               eng::escapeControls(command.text), outcome.detail)};
      case Outcome::Status::Stopped:
        return {1, fmt::format("{}: {} stopped: {}", eng::escapeControls(script.where(command)),
                               eng::escapeControls(command.text), outcome.detail)};
    }
  }
  return {0, fmt::format("scenario passed: {}", plural(static_cast<size_t>(passed), "expectation", "expectations"))};
}

// Plays the start-up with an Autopilot and then the level with an AutoplayRun, each under its own
// frame limit. It serves both the --autoplay option and a script's command. Code 0 means the level
// had a result, won or lost; 1 that time ran out or the menus got stuck; 2 that the level cannot
// be played.
Runner::Verdict Runner::runAutoplay(const AutoplayChoice& choice) {
  autoplayChoice_ = choice;
  const std::string what = fmt::format("--autoplay {}:{}", choice.mode, choice.level);
  // The start-up gets its own bound, the level the mode's; a script's
  // `autoplay` stays within the script's bound and goes on after it.
  const bool fromScript = !options_.script.empty();
  // Kept because frameLimit_ is narrowed for the start-up and may be changed again for the level.
  const int64_t runLimit = frameLimit_;
  // The limit counts frames from the start of the run, so the time already used is added. A script
  // that gets here at 10 s gives the start-up until 70 s, frame 4200 at 60 frames a second, unless
  // its own limit is lower.
  if (!options_.maxSeconds)
    frameLimit_ = std::min(runLimit, static_cast<int64_t>(std::floor(
                                         (world_->time().unscaledTime + Options::kDefaultSeconds) * options_.frameRate +
                                         kTimeEpsilon)));
  Autopilot startup(*world_);
  while (stepOne() && startup.afterFrame()) {
  }
  frameLimit_ = runLimit;
  // Covers a start-up cut off by the limit: the loop above ends either way, and only the autopilot
  // knows whether the menu was reached.
  if (!startup.reachedMenu()) {
    autoplayNotPlayed_ = "the start-up did not reach the main menu";
    return {1, fmt::format("quillmarsh: {}: the start-up did not reach the main menu in {} simulated seconds", what,
                           world_->time().unscaledTime)};
  }

  // The choice was checked against kAutoplayRanges; this asks for the mode itself, which may be
  // absent or have no route. AutoplayRun asserts that there is one, so this test has to come
  // first.
  const autoplay::Mode* mode = autoplay::findMode(choice.mode);
  if (!mode || !mode->route) {
    autoplayNotPlayed_ = fmt::format("{} has no route yet", choice.mode);
    return {2, fmt::format("quillmarsh: {}: {} has no route yet (no way to reach its levels); the run ended after "
                           "the start-up",
                           what, choice.mode)};
  }
  // Tests the mode's own range as well, since it is held apart from the table the option is
  // checked with.
  if (choice.level < mode->firstLevel || choice.level > mode->lastLevel) {
    autoplayNotPlayed_ = fmt::format("{} has levels {} to {}", choice.mode, mode->firstLevel, mode->lastLevel);
    return {2, fmt::format("quillmarsh: {}: {} has levels {} to {}; the run ended after the start-up", what,
                           choice.mode, mode->firstLevel, mode->lastLevel)};
  }

  autoplay_ = std::make_unique<AutoplayRun>(*world_, *mode, choice.level);
  // What the level may take, within the bound no run goes past.
  const double longest =
      std::min(mode->longestLevelSeconds, Options::kHardBound - world_->time().unscaledTime);
  // With --max-seconds one limit covers start-up and level together. Otherwise the level's time is
  // added to the time used: a start-up over at 12 s and a longest level of 300 s give frame 18720
  // at 60 frames a second.
  if (!options_.maxSeconds) {
    const double end = world_->time().unscaledTime + longest;
    const auto levelLimit = static_cast<int64_t>(std::floor(end * options_.frameRate + kTimeEpsilon));
    // For the option the level may run past the start-up's 60 s; within a script it stays inside
    // the script's limit.
    frameLimit_ = fromScript ? std::min(runLimit, levelLimit) : levelLimit;
  }
  out_ << fmt::format("autoplay: {} level {}: the route runs at {:.3f} s; {}\n", choice.mode, choice.level,
                      world_->time().unscaledTime,
                      mode->pilot ? "the pilot plays" : fmt::format("{} has no pilot yet: the player stands", choice.mode));
  autoplay_->begin();
  // Being in the menus right after begin() means that a trip of taps was set up and the route was
  // not called.
  if (autoplay_->inMenus())
    out_ << fmt::format("autoplay: {} level {}: the route goes through the menus, as a player taps\n", choice.mode,
                        choice.level);
  Verdict verdict;
  for (;;) {
    // A result on the last allowed frame still counts: it is read right after that frame, and the
    // limit shows only at the next call.
    if (!stepOne()) {
      const std::string bound =
          options_.maxSeconds
              ? fmt::format("the run reached its bound of {} simulated seconds (--max-seconds)", *options_.maxSeconds)
              : fmt::format("the level's bound of {} s (the longest a {} level may last)", longest, choice.mode);
      verdict = {1, fmt::format("quillmarsh: {}: the level had no result after {:.3f} s in it: {}", what,
                                autoplay_->secondsInLevel(), bound)};
      break;
    }
    const autoplay::Result result = autoplay_->afterFrame();
    // Tested before the result, because a stuck trip has not chosen a level and there is no play
    // to judge.
    if (!autoplay_->stuck().empty()) {
      return {1, fmt::format("quillmarsh: {}: {}", what, autoplay_->stuck())};
    }
    // With --trace the sink has already printed the full progress line. Without it printProgress()
    // drops that line, and the condensed one is printed here when it changed.
    if (!options_.trace && autoplay_->condensedChanged() && autoplay_->lastProgress())
      out_ << eng::formatTrace({world_->time().unscaledTime, "progress",
                                formatProgress(*autoplay_->lastProgress(), true)})
           << '\n';
    if (result != autoplay::Result::None) {
      verdict = {0, fmt::format("autoplay: {} level {}: {} after {:.3f} s in the level", choice.mode, choice.level,
                                result == autoplay::Result::Won ? "Won" : "Lost", autoplay_->secondsInLevel())};
      break;
    }
  }
  // A script goes on with its next command, so it gets back the limit it had before the level.
  if (fromScript) frameLimit_ = runLimit;
  return verdict;
}

// Turns the verdict into a command's outcome. A lost level is Done like a won one, since both give
// code 0; a script that needs a win has to test for it separately.
Outcome Runner::autoplay(const AutoplayChoice& choice) {
  const Verdict verdict = runAutoplay(choice);
  switch (verdict.exitCode) {
    case 0:
      out_ << verdict.message << '\n';
      return Outcome::done();
    case 1: return Outcome::stopped(verdict.message);
    default: return Outcome::failed(verdict.message);
  }
}

// Takes a null script when none is run, and describes the run by the same order of cases that
// run() uses to choose how to play.
void Runner::printHeader(const Script* script) const {
  const eng::PrefStore& store = eng::Prefs::store();
  out_ << fmt::format("quillmarsh: seed {}, {} frames a second, {}\n", options_.seed, options_.frameRate,
                      script
                          ? fmt::format("scenario {} ({}, at most {} simulated seconds)", script->file(),
                                        plural(script->commands().size(), "command", "commands"), options_.timeBound())
                      : options_.autoplay
                          ? fmt::format("autoplay {}:{} (the start-up, then the level{})", options_.autoplay->mode,
                                        options_.autoplay->level,
                                        options_.maxSeconds
                                            ? fmt::format("; at most {} simulated seconds", *options_.maxSeconds)
                                            : std::string())
                          : fmt::format("running for {} simulated seconds", options_.timeBound()));
  out_ << fmt::format("preference store: {}\n", store.path().empty()
                                                    ? std::string("in memory (not kept after this run)")
                                                    : store.path().string());
  out_ << fmt::format("build list: {}\n", buildListText(world_->buildList()));
}

// Without --trace the run shows what a watcher would want: each scene as it
// loads, each tap, each analytics event and advertising-kit call, and the
// log's warnings and errors.
void Runner::printProgress(const eng::TraceLine& line) const {
  if (line.kind == "progress" && !options_.trace) return;  // condensed by runAutoplay
  bool show = options_.trace || line.kind == "scene" || line.kind == "input" || line.kind == "analytics" ||
              line.kind == "ad";
  if (!show && line.kind == "log") {
    // The level comes from the newest log line, and only if its text is that of this trace line.
    // With no match the line stays hidden.
    const auto& log = eng::Log::lines();
    show = !log.empty() && log.back().text == line.text && log.back().level != eng::LogLevel::Info;
  }
  if (show) out_ << eng::formatTrace(line) << '\n';
}

// Needs the world and the installed store, so it has to run before close().
void Runner::printSummary() const {
  out_ << "summary:\n";
  std::string scenes;
  for (const auto& [index, name] : scenesReached_)
    scenes += fmt::format("{}{} {}", scenes.empty() ? "" : ", ", index, eng::quoteText(name));
  out_ << fmt::format("  scenes reached: {}\n", scenes.empty() ? "none" : scenes);
  out_ << fmt::format("  simulated time: {:.3f} s in {}\n", simulatedSeconds_,
                      plural(static_cast<size_t>(world_->time().frameCount), "frame", "frames"));

  size_t warnings = 0, errors = 0;
  for (const eng::LogLine& l : eng::Log::lines()) {
    // Each comparison adds 1 or 0.
    warnings += l.level == eng::LogLevel::Warning;
    errors += l.level == eng::LogLevel::Error;
  }
  out_ << fmt::format("  log: {} ({}, {})\n", plural(eng::Log::lines().size(), "line", "lines"),
                      plural(warnings, "warning", "warnings"), plural(errors, "error", "errors"));

  // Known kinds first, in a fixed order, then any other kind as it first came.
  std::vector<std::pair<std::string_view, size_t>> counts;
  for (std::string_view kind : kKnownKinds) counts.emplace_back(kind, 0);
  // Listed even at zero once an autoplay was tried; in other runs the kind appears only if such a
  // line was traced.
  if (autoplayChoice_) counts.emplace_back("progress", 0);
  // Finds the counter for a kind, adding one at zero if there is none. The reference points into
  // the vector and a later addition may move it, so it is used at once and not kept.
  const auto countOf = [&](std::string_view kind) -> size_t& {
    for (auto& [k, n] : counts)
      if (k == kind) return n;
    return counts.emplace_back(kind, 0).second;
  };
  for (const eng::TraceLine& l : eng::Trace::lines()) ++countOf(l.kind);
  std::string kinds;
  for (const auto& [kind, n] : counts) kinds += fmt::format("{}{} {}", kinds.empty() ? "" : ", ", kind, n);
  out_ << fmt::format("  trace lines by kind: {}\n", kinds);

  printStartupSummary();
  if (autoplayChoice_) printAutoplaySummary();

  const eng::PrefStore& store = eng::Prefs::store();
  out_ << fmt::format("  preference store: {} ({}, {} this run)\n",
                      store.path().empty() ? std::string("in memory") : store.path().string(),
                      plural(store.entries().size(), "entry", "entries"), plural(countOf("pref"), "write", "writes"));
}

// What the services saw: the analytics events sent, the advert facade's calls
// (its log lines say whether a slot was bound) and the advertising kit's
// traffic, and what the run left in the store.
void Runner::printStartupSummary() const {
  std::string events;
  for (const auto& e : eng::kits::fakes().analytics.events()) events += (events.empty() ? "" : ", ") + e.name;
  out_ << fmt::format("  analytics events: {}\n", events.empty() ? "none" : events);

  std::vector<std::pair<std::string, int>> facade;
  for (const eng::LogLine& l : eng::Log::lines()) {
    const std::string& t = l.text;
    // The calls are recognised by how their log text ends, so these endings have to stay the same
    // as the facade's wording or the calls drop out of the count.
    if (!t.ends_with(" delegate Invoked") && !t.ends_with(" delegate is null")) continue;
    auto it = std::find_if(facade.begin(), facade.end(), [&](const auto& f) { return f.first == t; });
    if (it == facade.end())
      facade.emplace_back(t, 1);
    else
      ++it->second;
  }
  std::string calls;
  size_t total = 0;
  for (const auto& [text, n] : facade) {
    // A text logged three times is listed once with "(x3)" but adds 3 to the total.
    calls += fmt::format("{}{}{}", calls.empty() ? "" : ", ", text, n > 1 ? fmt::format(" (x{})", n) : "");
    total += static_cast<size_t>(n);
  }
  size_t kitLines = 0;
  for (const eng::TraceLine& l : eng::Trace::lines()) kitLines += l.kind == "ad";
  out_ << fmt::format("  advert calls: {} through the facade{}; {} from the advertising kit\n", total,
                      calls.empty() ? "" : " (" + calls + ")", plural(kitLines, "trace line", "trace lines"));

  // A value the file does not hold (the store read-only, in memory, or its
  // writes failing) is not reported as stored.
  const eng::PrefStore& store = eng::Prefs::store();
  std::string stored, unsaved;
  for (const eng::PrefChange& change : eng::changesBetween(storeAtStart_, store.entries())) {
    // A change with no value afterwards leaves nothing to print, and the value is dereferenced
    // below.
    if (!change.after) continue;
    std::string& list = store.isSaved(change.key) ? stored : unsaved;
    list += fmt::format("{}{} {}", list.empty() ? "" : ", ", eng::quoteText(change.key), eng::formatValue(*change.after));
  }
  out_ << fmt::format("  stored this run: {}\n", stored.empty() ? "nothing" : stored);
  if (!unsaved.empty()) out_ << fmt::format("  not saved (the store could not be written): {}\n", unsaved);
}

// What the level came to: its result, the coins and the progress stored.
void Runner::printAutoplaySummary() const {
  const AutoplayChoice& choice = *autoplayChoice_;
  std::string result;
  // Two cases end here: no AutoplayRun was made, and autoplayNotPlayed_ says why, or one was made
  // and got stuck in the menus.
  if (!autoplay_ || !autoplay_->stuck().empty()) {
    result = "not played: " + (autoplay_ ? autoplay_->stuck() : autoplayNotPlayed_);
  } else {
    switch (autoplay_->result()) {
      case autoplay::Result::Won: result = "Won"; break;
      case autoplay::Result::Lost: result = "Lost"; break;
      case autoplay::Result::None: result = "no result (the time bound came first)"; break;
    }
    result += fmt::format(", {:.3f} s in the level", autoplay_->secondsInLevel());
  }
  out_ << fmt::format("  autoplay: {} level {}: {}\n", choice.mode, choice.level, result);

  // A missing key and a value that is not an int both count as 0, so a store without the key
  // starts from no coins.
  const auto storedInt = [](const auto& entries, std::string_view key) {
    for (const auto& [k, v] : entries)
      if (k == key)
        if (const int* i = std::get_if<int>(&v)) return *i;
    return 0;
  };
  const auto entries = eng::Prefs::store().entries();
  const int coins = storedInt(entries, PrefKeys::PlayerCash);
  // The sign is shown for gains too: 500 at the start and 650 now print as +150.
  out_ << fmt::format("  coins: {} (stored {}, {:+} this run)\n", coins, eng::quoteText(PrefKeys::PlayerCash),
                      coins - storedInt(storeAtStart_, PrefKeys::PlayerCash));

  const autoplay::Progress* progress = autoplay_ ? autoplay_->lastProgress() : nullptr;
  out_ << fmt::format("  progress: {}\n", progress ? formatProgress(*progress) : std::string("none reported"));

  std::string stored;
  for (const auto& [key, value] : entries) {
    if (!isProgressKey(key)) continue;
    const auto before = std::find_if(storeAtStart_.begin(), storeAtStart_.end(),
                                     [&](const auto& e) { return e.first == key; });
    // A key new in this run has no earlier entry and is listed; one written again with the same
    // value is not.
    if (before != storeAtStart_.end() && before->second == value) continue;
    stored += fmt::format("{}{} {}", stored.empty() ? "" : ", ", eng::quoteText(key), eng::formatValue(value));
  }
  out_ << fmt::format("  progress stored: {}\n", stored.empty() ? "nothing" : stored);
}

// world_ tells whether there is anything to close, so a second call returns at once. The world
// goes first, while sink and store are still in place for whatever its teardown traces or writes.
// The store is saved after that and only then uninstalled.
void Runner::close() {
  if (!world_) return;
  world_.reset();
  eng::Trace::setSink({});
  eng::Prefs::save();
  eng::Prefs::install(nullptr);
}

}  // namespace app
