/*
 * Times work on the calling thread's CPU clock, reduces repeated timings to a median and words the
 * verdict against a goal. Measuring and reporting are separate: callers pass a measured figure to
 * a report function, which appends one line to a shared list. Printing comes last, since it shows
 * just what has been gathered by then.
 */
#include "bench/Budget.h"

#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {
std::vector<std::string>& lines() {
  static std::vector<std::string> l;
  return l;
}
}  // namespace

// Time spent descheduled does not count, nor does work handed to other threads.
double threadCpuSeconds() {
  timespec ts{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Sorts its own copy, so the caller's run order survives. An even count averages the middle two:
// {4, 1, 3, 2} gives 2.5.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

RatioRuns interleavedRatio(const std::function<void()>& engine, const std::function<void()>& raw, int repetitions,
                           int turns) {
  RatioRuns out;
  auto timed = [](const std::function<void()>& fn) {
    const double t0 = threadCpuSeconds();
    fn();
    return threadCpuSeconds() - t0;
  };
  // Carries over between repetitions: with 3 turns, the first repetition opens with the engine and
  // the second with raw.
  bool engineFirst = true;
  for (int r = 0; r < repetitions; ++r) {
    double engineTime = 0, rawTime = 0;
    for (int t = 0; t < turns; ++t) {
      // Taking turns at going first, so that neither gets the warmer cache.
      if (engineFirst) {
        engineTime += timed(engine);
        rawTime += timed(raw);
      } else {
        rawTime += timed(raw);
        engineTime += timed(engine);
      }
      engineFirst = !engineFirst;
    }
    out.ratios.push_back(rawTime > 0 ? engineTime / rawTime : 0);
  }
  out.median = median(out.ratios);
  return out;
}

double medianCpuSecondsPerCall(const std::function<void()>& work, int repetitions, int calls) {
  std::vector<double> perCall;
  for (int r = 0; r < repetitions; ++r) {
    const double t0 = threadCpuSeconds();
    for (int i = 0; i < calls; ++i) work();
    perCall.push_back((threadCpuSeconds() - t0) / calls);
  }
  return median(perCall);
}

void reportRatio(const std::string& what, const RatioRuns& runs, double goal) {
  // With no runs both iterators are end(), hence the empty checks before they are dereferenced
  // below.
  const auto [lo, hi] = std::minmax_element(runs.ratios.begin(), runs.ratios.end());
  lines().push_back(fmt::format("{}: median {:.3f}x of {} interleaved runs on CPU time (runs {:.3f}x-{:.3f}x; goal "
                                "<= {:.2f}x): {}",
                                what, runs.median, runs.ratios.size(), runs.ratios.empty() ? 0 : *lo,
                                runs.ratios.empty() ? 0 : *hi, goal,
                                runs.median <= goal ? "within budget" : "OVER BUDGET"));
}

// Takes seconds and prints microseconds: a goal of 0.5e-3 shows as 500 us. Meeting the goal
// exactly counts as over, unlike in the ratio report.
void reportCost(const std::string& what, double seconds, double goalSeconds, int repetitions) {
  lines().push_back(fmt::format("{}: median {:.2f} us of {} runs on CPU time (goal < {:.0f} us): {}", what,
                                seconds * 1e6, repetitions, goalSeconds * 1e6,
                                seconds < goalSeconds ? "within budget" : "OVER BUDGET"));
}

// Higher is better here, so the comparison is reversed and equality passes.
void reportSpeed(const std::string& what, double timesRealTime, double goal, int repetitions) {
  lines().push_back(fmt::format("{}: median {:.0f}x real time of {} runs on CPU time (goal >= {:.0f}x): {}", what,
                                timesRealTime, repetitions, goal,
                                timesRealTime >= goal ? "within budget" : "OVER BUDGET"));
}

// Leaves the list filled, so a second call would print the same lines again.
void printBudgets() {
  if (lines().empty()) return;
  std::printf("\nBudgets:\n");
  for (const std::string& l : lines()) std::printf("  %s\n", l.c_str());
}

}  // namespace bench
