/*
 * Carries one autoplay level from the main menu to its result. begin() either loads the mode's
 * list of menu taps or runs its route at once. afterFrame() then spends each frame on the taps
 * until the last one lands, and after that on the pilot, the progress report and the result. Both
 * paths pass through levelChosen(), where the level's clock starts. A stuck trip also makes
 * inMenus() false, so the caller has to look at stuck() after each frame.
 */
#include "app/AutoplayRun.h"

#include <fmt/format.h>

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

// Reports fall on frames; a second of 60 float steps may come a hair short.
constexpr double kTimeEpsilon = 1e-6;
constexpr int kMainMenuScene = 2;

}  // namespace

std::string formatProgress(const autoplay::Progress& p, bool condensed) {
  std::string out;
  // A negative value marks a field to leave out; zero is still shown.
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
  const autoplay::MenuTrip* trip = autoplay::findMenuTrip(mode_.name);
  if (trip && world_.activeScene().buildIndex == kMainMenuScene) {
    if (trip->prepare) trip->prepare(level_);
    taps_ = trip->taps(level_);
    next_ = 0;
    awaitingSince_ = startedAt_;
    // A trip with no taps leaves inMenus() false, so the route below runs instead.
    if (inMenus()) return;
  }
  mode_.route(world_, level_);
  levelChosen();
}

void AutoplayRun::levelChosen() {
  // Replaces the time set in begin(), so seconds spent in the menus do not count as time in the
  // level.
  startedAt_ = world_.time().unscaledTime;
  if (mode_.pilot) pilot_ = mode_.pilot(world_, level_);
}

// One tap at a time, each a player's moment after its button can be tapped;
// a stand-in is tapped while the button itself cannot be.
void AutoplayRun::tapOnwards() {
  const autoplay::MenuTap& tap = taps_[next_];
  const auto tappable = [this](const std::string& name) -> eng::Selectable* {
    if (name.empty()) return nullptr;
    eng::Selectable* s = eng::ui::findClickable(world_, name);
    return s && s->clickStatus() == eng::ClickStatus::Clicked ? s : nullptr;
  };
  std::string name = tap.button;
  eng::Selectable* target = tappable(name);
  if (!target) {
    name = tap.otherwise;
    target = tappable(name);
  }
  const double now = world_.time().unscaledTime;
  if (!target) {
    tappableSince_ = -1;
    if (now - awaitingSince_ > kTapPatience)
      stuck_ = fmt::format("the route through the menus found no {} to tap in {} s", eng::quoteText(tap.button),
                           kTapPatience);
    return;
  }
  if (tappableSince_ < 0) tappableSince_ = now;
  if (now - tappableSince_ + kTimeEpsilon < kTapPause) return;
  eng::Trace::emit("input", "click " + name + " (autopilot)");
  target->click();
  tappableSince_ = -1;
  if (name != tap.button) return;  // the stand-in: the button is still awaited
  ++next_;
  awaitingSince_ = now;
  if (!inMenus()) levelChosen();
}

autoplay::Result AutoplayRun::afterFrame() {
  condensedChanged_ = false;
  if (inMenus()) {
    tapOnwards();
    return result_;
  }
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
  // Unchanged progress leaves reportedAt_ alone: after a report at 20 s, a change at 23.4 s goes
  // out at once.
  if (reported_ && progress == last_) return;
  const std::string text = formatProgress(progress);
  if (text.empty()) return;  // nothing the mode shows yet
  eng::Trace::emit("progress", text);
  const std::string condensed = formatProgress(progress, true);
  // The condensed text has no ammo, so a report in which only ammo changed does not raise the
  // flag.
  condensedChanged_ = !reported_ || condensed != lastCondensed_;
  lastCondensed_ = condensed;
  last_ = progress;
  reported_ = true;
  reportedAt_ = now;
}

}  // namespace app
