#include "app/Runner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/Autopilot.h"
#include "app/Numbers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/kits/Kits.h"
#include "engine/prefs/PrefChanges.h"
#include "engine/prefs/Prefs.h"

namespace app {
namespace {

// Frames accumulate a float step; a wait ends on the frame that reaches its
// time, not one later because of rounding.
constexpr double kTimeEpsilon = 1e-6;
constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;

// Trace kinds the summary always lists, so a zero reads as "none happened".
constexpr std::string_view kKnownKinds[] = {"scene", "log", "pref", "ad", "consent", "analytics", "audio", "input"};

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

Runner::~Runner() { close(); }

int Runner::run() {
  std::optional<Script> script;
  if (!options_.script.empty()) {
    script = loadScript();
    if (!script) return 2;
  }

  // A fresh run: nothing logged, every trace line printed or counted from here.
  eng::Log::clear();
  eng::Trace::clear();
  eng::Trace::setSink([this](const eng::TraceLine& line) { printProgress(line); });
  eng::Prefs::install(eng::PrefStore::open(options_.storeFile()));
  storeAtStart_ = eng::Prefs::store().entries();
  eng::Random::seed(options_.seed);
  world_ = std::make_unique<eng::World>();
  world_->time().frameStep = static_cast<float>(1.0 / options_.frameRate);
  frameLimit_ = static_cast<int64_t>(std::floor(options_.timeBound() * options_.frameRate + kTimeEpsilon));
  world_->onSceneLoaded(nullptr, [this](const eng::Scene& scene) {
    for (const auto& [index, name] : scenesReached_)
      if (index == scene.buildIndex) return;
    scenesReached_.emplace_back(scene.buildIndex, scene.name);
  });
  try {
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
  wallStart_ = std::chrono::steady_clock::now();

  Verdict verdict;
  if (script) {
    verdict = runScript(*script);
  } else {
    Autopilot pilot(*world_);
    while (stepOne() && pilot.afterFrame()) {
    }
  }
  simulatedSeconds_ = world_->time().unscaledTime;
  // The player closes the game: the quit hooks get their last say (and their
  // last preference writes) before the summary.
  world_->quit();
  // Writes still waiting for the file get their last try before the summary
  // says what was stored.
  eng::Prefs::save();
  printSummary();
  if (!verdict.message.empty()) out_ << verdict.message << '\n';
  close();
  return verdict.exitCode;
}

std::optional<Script> Runner::loadScript() {
  const std::filesystem::path& file = options_.script;
  const std::string name = file.string();
  std::error_code ec;
  const auto fail = [&](std::string_view why) {
    out_ << fmt::format("quillmarsh: --script {}: {}\n", name, why);
    return std::nullopt;
  };
  if (!std::filesystem::exists(file, ec)) return fail("no such file");
  if (!std::filesystem::is_regular_file(file, ec)) return fail("not a file");
  if (std::filesystem::file_size(file, ec) > kMaxScriptBytes)
    return fail(fmt::format("larger than {} bytes; a scenario is a short text file", kMaxScriptBytes));
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) return fail("could not be read");

  Script script = Script::parse(text.str(), name);
  if (!script.ok()) {
    out_ << script.errorReport() << "quillmarsh: the scenario has errors; nothing was run\n";
    return std::nullopt;
  }
  return script;
}

std::optional<int> Runner::startScene() {
  const eng::BuildList& list = world_->buildList();
  if (list.size() == 0) {
    out_ << "quillmarsh: the build list is empty: there is no scene to run\n";
    return std::nullopt;
  }
  const std::string& wanted = options_.scene;
  if (wanted.empty()) return 0;
  if (const auto index = parseInteger(wanted)) {
    if (*index >= 0 && *index < list.size()) return static_cast<int>(*index);
  } else if (const auto* entry = list.byName(wanted)) {
    return entry->index;
  }
  out_ << fmt::format("quillmarsh: --scene {}: no such scene; the build list holds {}\n", wanted, buildListText(list));
  return std::nullopt;
}

bool Runner::stepOne() {
  if (world_->time().frameCount >= frameLimit_) return false;
  world_->step();
  if (options_.realtime)
    std::this_thread::sleep_until(wallStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(world_->time().unscaledTime)));
  return true;
}

Outcome Runner::stepFrames(int64_t frames) {
  for (int64_t i = 0; i < frames; ++i)
    if (!stepOne()) return boundReached();
  return Outcome::done();
}

Outcome Runner::stepSeconds(double seconds) {
  const double end = world_->time().unscaledTime + seconds - kTimeEpsilon;
  while (world_->time().unscaledTime < end)
    if (!stepOne()) return boundReached();
  return Outcome::done();
}

Outcome Runner::boundReached() const {
  return Outcome::stopped(fmt::format("the run reached its bound of {} simulated seconds ({})", options_.timeBound(),
                                      options_.maxSeconds ? "--max-seconds" : "the longest any run may last"));
}

Runner::Verdict Runner::runScript(const Script& script) {
  int passed = 0;
  for (const Command& command : script.commands()) {
    const Outcome outcome = command.run(*this);
    switch (outcome.status) {
      case Outcome::Status::Done:
        if (command.expectation) ++passed;
        break;
      case Outcome::Status::Failed:
        return {1, fmt::format("{}: {} failed: {}", script.where(command), command.text, outcome.detail)};
      case Outcome::Status::Stopped:
        return {1, fmt::format("{}: {} stopped: {}", script.where(command), command.text, outcome.detail)};
    }
  }
  return {0, fmt::format("scenario passed: {}", plural(static_cast<size_t>(passed), "expectation", "expectations"))};
}

void Runner::printHeader(const Script* script) const {
  const eng::PrefStore& store = eng::Prefs::store();
  out_ << fmt::format("quillmarsh: seed {}, {} frames a second, {}\n", options_.seed, options_.frameRate,
                      script
                          ? fmt::format("scenario {} ({}, at most {} simulated seconds)", script->file(),
                                        plural(script->commands().size(), "command", "commands"), options_.timeBound())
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
  bool show = options_.trace || line.kind == "scene" || line.kind == "input" || line.kind == "analytics" ||
              line.kind == "ad";
  if (!show && line.kind == "log") {
    const auto& log = eng::Log::lines();
    show = !log.empty() && log.back().text == line.text && log.back().level != eng::LogLevel::Info;
  }
  if (show) out_ << eng::formatTrace(line) << '\n';
}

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
    warnings += l.level == eng::LogLevel::Warning;
    errors += l.level == eng::LogLevel::Error;
  }
  out_ << fmt::format("  log: {} ({}, {})\n", plural(eng::Log::lines().size(), "line", "lines"),
                      plural(warnings, "warning", "warnings"), plural(errors, "error", "errors"));

  // Known kinds first, in a fixed order, then any other kind as it first came.
  std::vector<std::pair<std::string_view, size_t>> counts;
  for (std::string_view kind : kKnownKinds) counts.emplace_back(kind, 0);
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
    if (!change.after) continue;
    std::string& list = store.isSaved(change.key) ? stored : unsaved;
    list += fmt::format("{}{} {}", list.empty() ? "" : ", ", eng::quoteText(change.key), eng::formatValue(*change.after));
  }
  out_ << fmt::format("  stored this run: {}\n", stored.empty() ? "nothing" : stored);
  if (!unsaved.empty()) out_ << fmt::format("  not saved (the store could not be written): {}\n", unsaved);
}

void Runner::close() {
  if (!world_) return;
  world_.reset();
  eng::Trace::setSink({});
  eng::Prefs::save();
  eng::Prefs::install(nullptr);
}

}  // namespace app
