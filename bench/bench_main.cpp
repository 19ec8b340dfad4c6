// The benchmark program: Google Benchmark's run, then the ratios the budgets
// are stated in, one per line.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/bench_ratios.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const zerant::bench::TBenchRatio& r : zerant::bench::BenchRatios()) {
    std::printf("%s %s %.2f (%s)\n", r.Kind.c_str(), r.Name.c_str(), r.Value, r.Target.c_str());
  }
  return 0;
}
