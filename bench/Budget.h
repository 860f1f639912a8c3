#pragma once
// Budgets measured so that a busy machine cannot swing them.
//
// A ratio budget (the engine's call against the raw library's on the same
// scene) runs both in turns: each repetition alternates engine and raw
// blocks, which goes first changing every turn, times each block on this
// thread's CPU clock and gives one ratio; the ratio reported is the median
// of the repetitions. A cost budget is the median of repeated CPU-time
// measurements too. Each budget adds a line to the summary printed when the
// benchmarks are over.

#include <functional>
#include <string>
#include <vector>

namespace bench {

/// Seconds of CPU time this thread has used.
double threadCpuSeconds();

double median(std::vector<double> values);

struct RatioRuns {
  std::vector<double> ratios;  ///< one per repetition, engine CPU time over raw
  double median = 0;
};

/// Runs `repetitions` repetitions of `turns` engine/raw pairs; `engine` and
/// `raw` each do one block of the same work.
RatioRuns interleavedRatio(const std::function<void()>& engine, const std::function<void()>& raw, int repetitions,
                           int turns);

/// CPU seconds per call of `work`, as the median of `repetitions` runs of
/// `calls` calls each.
double medianCpuSecondsPerCall(const std::function<void()>& work, int repetitions, int calls);

/// "physics raycast: engine over raw Bullet rayTest: median 1.01x of 9 interleaved runs ..."
void reportRatio(const std::string& what, const RatioRuns& runs, double goal);
void reportCost(const std::string& what, double seconds, double goalSeconds, int repetitions);
/// "...: median 640x real time of 3 runs on CPU time (goal >= 200x)": simulated seconds over CPU seconds.
void reportSpeed(const std::string& what, double timesRealTime, double goal, int repetitions);

/// The budget lines gathered so far, printed at the end of the run.
void printBudgets();

}  // namespace bench
