#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace eng::detail {

namespace {
// Frame steps add up in floating point: six steps of 1/60 s must finish a
// 0.1 s tween.
constexpr double kEps = 1e-5;
constexpr double kForever = std::numeric_limits<double>::infinity();
}  // namespace

double TweenCore::loopsLength() const {
  if (loops < 0) return duration > 0 ? kForever : 0.0;
  return static_cast<double>(loops) * duration;
}

int TweenCore::completedLoops() const {
  if (duration <= 0) return completed ? std::max(loops, 1) : 0;
  const double play = std::max(0.0, raw - delay);
  int n = static_cast<int>(std::floor(play / duration + kEps));
  if (loops >= 0) n = std::min(n, loops);
  return n;
}

// Loop index and time inside it. A loop's end belongs to that loop, so a
// playhead exactly on a boundary shows the end of the loop before it.
void TweenCore::locate(double play, int& loop, double& local) const {
  if (duration <= 0) {
    loop = std::max(loops, 1) - 1;
    local = 0;
    return;
  }
  if (loops >= 0 && play >= loopsLength() - kEps) {
    loop = std::max(loops, 1) - 1;
    local = duration;
    return;
  }
  loop = play <= 0 ? 0 : static_cast<int>(std::ceil(play / duration - kEps)) - 1;
  loop = std::max(loop, 0);
  local = std::clamp(play - static_cast<double>(loop) * duration, 0.0, static_cast<double>(duration));
}

double TweenCore::passTime(int loop, double local) const {
  return loopType == LoopType::Yoyo && loop % 2 == 1 ? duration - local : local;
}

void TweenCore::advance(double dt) {
  if (!playing || killed) return;
  if (backwards) {
    if (raw <= 0) {
      playing = false;
      return;
    }
    goTo(raw - dt);
    if (raw <= 0) playing = false;
  } else {
    if (completed) return;
    goTo(raw + dt);
  }
}

void TweenCore::goTo(double time) {
  if (killed) return;
  const double full = total();
  time = std::clamp(time, 0.0, full);
  if (full - time < kEps) time = full;
  const double prevRaw = raw;
  raw = time;
  if (!started) {
    if (raw < delay - kEps) return;
    started = true;
    if (capture) capture(relative);
    if (onStart) onStart();
    if (killed) return;
  }

  const double play = std::max(0.0, raw - delay);
  const double prevPlay = std::max(0.0, prevRaw - delay);
  int prevLoop = 0, loop = 0;
  double prevLocal = 0, local = 0;
  locate(prevPlay, prevLoop, prevLocal);
  locate(play, loop, local);
  if (isSequence) {
    render(prevLoop, loop, local);
  } else {
    render(loop, loop, local);
  }
  if (killed) return;
  if (onUpdate) onUpdate();
  if (killed) return;

  // Loop ends passed on the way forward; the last one completes the tween.
  const bool reachedEnd = raw >= full && full < kForever;
  if (raw > prevRaw && duration > 0 && onStepComplete) {
    const auto boundaries = [&](double p) {
      int n = static_cast<int>(std::floor(p / duration + kEps));
      return loops >= 0 ? std::min(n, loops) : n;
    };
    for (int n = boundaries(play) - boundaries(prevPlay); n > 0 && !killed; --n) onStepComplete();
  } else if (raw > prevRaw && duration <= 0 && reachedEnd && onStepComplete) {
    onStepComplete();
  }
  if (killed) return;
  if (reachedEnd) {
    if (!completed) {
      completed = true;
      if (onComplete) onComplete();
    }
  } else {
    completed = false;
    if (raw <= 0 && prevRaw > 0 && onRewind) onRewind();
  }
}

void TweenCore::render(int prevLoop, int loop, double local) {
  if (!isSequence) {
    double t = duration > 0 ? local / duration : (backwards && raw <= 0 ? 0.0 : 1.0);
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0 - t;
    if (apply) apply(evaluate(ease, static_cast<float>(t)));
    return;
  }
  if (loop == prevLoop || loop < prevLoop) {
    playItems(passAt, passTime(loop, local));
    return;
  }
  // Finish the pass that was running, then run each new pass from its start.
  playItems(passAt, passTime(prevLoop, duration));
  for (int l = prevLoop + 1; l <= loop && !killed; ++l) {
    if (loopType == LoopType::Restart) {
      rewindItems();
      passAt = -1;
    }
    playItems(passAt, passTime(l, l == loop ? local : duration));
  }
}

// Runs the sequence's items from one place of a pass to another: forward in
// the order of their start times, backward in reverse. A tween is moved only
// while the stretch overlaps its time, so one that has finished does not set
// its value again over a later tween of the same target.
void TweenCore::playItems(double from, double to) {
  passAt = to;
  if (to >= from) {
    for (size_t i = 0; i < items.size() && !killed; ++i) {
      const Item item = items[i];
      if (!item.tween) {
        if (from + kEps < item.at && item.at <= to + kEps) item.callback();
        continue;
      }
      TweenCore& t = *item.tween;
      if (t.killed) continue;
      if (!t.targetsAlive()) {
        t.killed = true;
        continue;
      }
      const double end = item.at + t.total();
      if (to + kEps >= item.at && from + kEps < end) t.goTo(std::clamp(to - item.at, 0.0, t.total()));
    }
  } else {
    for (size_t i = items.size(); i-- > 0 && !killed;) {
      const Item item = items[i];
      if (!item.tween) {
        if (to - kEps <= item.at && item.at < from - kEps) item.callback();
        continue;
      }
      TweenCore& t = *item.tween;
      if (t.killed || !t.started) continue;
      if (!t.targetsAlive()) {
        t.killed = true;
        continue;
      }
      const double end = item.at + t.total();
      if (from - kEps > item.at && to < end) t.goTo(std::clamp(to - item.at, 0.0, t.total()));
    }
  }
}

void TweenCore::rewindItems() {
  for (size_t i = items.size(); i-- > 0;) {
    TweenCore* t = items[i].tween.get();
    if (!t || t->killed || !t->started || !t->targetsAlive()) continue;
    t->goTo(0);
    if (t->isSequence) t->passAt = -1;
  }
}

void TweenCore::complete() {
  if (killed) return;
  if (loops >= 0 || duration <= 0) {
    goTo(total());
    return;
  }
  // Forever: to the end of the running loop, and count that as the end.
  int loop = 0;
  double local = 0;
  locate(std::max(0.0, raw - delay), loop, local);
  goTo(delay + static_cast<double>(loop + 1) * duration);
  if (!killed && !completed) {
    completed = true;
    if (onComplete) onComplete();
  }
}

void TweenCore::restart() {
  if (killed) return;
  goTo(0);
  if (killed) return;
  passAt = -1;
  completed = false;
  backwards = false;
  playing = true;
}

void TweenCore::kill(bool completeFirst) {
  if (killed) return;
  if (completeFirst && !completed) complete();
  if (killed) return;
  killed = true;
  if (onKill) onKill();
}

bool TweenCore::add(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
  if (!isSequence || killed || started) {
    Log::warning("Tween: items can be added only to a sequence that has not started");
    return false;
  }
  at = std::max(0.0, at);
  if (tween) {
    if (tween.get() == this || tween->killed || tween->inSequence || tween->started) {
      Log::warning("Tween: a tween that is killed, started or in a sequence cannot join one");
      return false;
    }
    tween->inSequence = true;
    if (tween->loops < 0) tween->loops = 1;  // a sequence must end
    duration = static_cast<float>(std::max<double>(duration, at + tween->total()));
  } else {
    duration = static_cast<float>(std::max<double>(duration, at));
  }
  lastAt = at;
  auto pos = std::upper_bound(items.begin(), items.end(), at, [](double a, const Item& i) { return a < i.at; });
  items.insert(pos, Item{at, std::move(tween), std::move(callback)});
  return true;
}

}  // namespace eng::detail
