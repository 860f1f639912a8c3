// The benchmarks, then the budget lines they measured.
#include <benchmark/benchmark.h>

#include "bench/Budget.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::printBudgets();
  return 0;
}
