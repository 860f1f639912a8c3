#include "app/AutoplayRun.h"

#include <fmt/format.h>

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace app {
namespace {

// Reports fall on frames; a second of 60 float steps may come a hair short.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

std::string formatProgress(const autoplay::Progress& p, bool condensed) {
  std::string out;
  const auto add = [&out](std::string_view name, int value) {
    if (value >= 0) out += fmt::format("{}{} {}", out.empty() ? "" : " ", name, value);
  };
  add("wave", p.wave);
  add("kills", p.kills);
  add("health", p.health);
  if (!condensed) add("ammo", p.ammo);
  if (!p.objective.empty()) out += fmt::format("{}objective {}", out.empty() ? "" : " ", eng::quoteText(p.objective));
  add("score", p.score);
  return out;
}

AutoplayRun::AutoplayRun(eng::World& world, autoplay::Mode mode, int level)
    : world_(world), mode_(std::move(mode)), level_(level) {
  assert(mode_.route);
}

void AutoplayRun::begin() {
  startedAt_ = world_.time().unscaledTime;
  mode_.route(world_, level_);
  if (mode_.pilot) pilot_ = mode_.pilot(world_, level_);
}

autoplay::Result AutoplayRun::afterFrame() {
  condensedChanged_ = false;
  if (pilot_) pilot_->afterFrame(world_);
  report();
  if (mode_.result) result_ = mode_.result(world_);
  return result_;
}

double AutoplayRun::secondsInLevel() const { return world_.time().unscaledTime - startedAt_; }

void AutoplayRun::report() {
  if (!mode_.progress) return;
  const double now = world_.time().unscaledTime;
  if (reported_ && now - reportedAt_ + kTimeEpsilon < kReportInterval) return;
  const autoplay::Progress progress = mode_.progress(world_);
  if (reported_ && progress == last_) return;
  const std::string text = formatProgress(progress);
  if (text.empty()) return;  // nothing the mode shows yet
  eng::Trace::emit("progress", text);
  const std::string condensed = formatProgress(progress, true);
  condensedChanged_ = !reported_ || condensed != lastCondensed_;
  lastCondensed_ = condensed;
  last_ = progress;
  reported_ = true;
  reportedAt_ = now;
}

}  // namespace app
