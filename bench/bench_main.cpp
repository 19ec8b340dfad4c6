// The benchmark program: Google Benchmark's run, then the ratios the budgets
// are stated in, one per line, and the machine's load average.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/bench_ratios.h"

namespace {

std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  if (!(file >> one >> five >> fifteen)) return "unknown";
  return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const zerant::bench::TBenchRatio& r : zerant::bench::BenchRatios()) {
    if (r.HasSpread) {
      std::printf("%s %s %.2f [%.2f .. %.2f] (%s)\n", r.Kind.c_str(), r.Name.c_str(), r.Value,
                  r.Low, r.High, r.Target.c_str());
    } else {
      std::printf("%s %s %.2f (%s)\n", r.Kind.c_str(), r.Name.c_str(), r.Value, r.Target.c_str());
    }
  }
  if (!zerant::bench::BenchRatios().empty()) {
    std::printf("load average at the end: %s\n", LoadAverage().c_str());
  }
  return 0;
}
