// The ratios the benchmark program exists for, filled in by the benchmarks
// that measure them and printed by the program after the run, each with the
// spread of the rounds it came from when it has one.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zerant::bench {

struct TBenchRatio {
  std::string Kind;  // "ratio", or "figure" for a measure in units
  std::string Name;
  double Value;
  std::string Target;
  bool HasSpread = false;
  double Low = 0, High = 0;
};

inline std::vector<TBenchRatio>& BenchRatios() {
  static std::vector<TBenchRatio> ratios;
  return ratios;
}

inline void ReportRatio(std::string name, double value, std::string target) {
  BenchRatios().push_back({"ratio", std::move(name), value, std::move(target)});
}
inline void ReportFigure(std::string name, double value, std::string target) {
  BenchRatios().push_back({"figure", std::move(name), value, std::move(target)});
}
inline void ReportRatio(std::string name, double value, double low, double high,
                        std::string target) {
  BenchRatios().push_back({"ratio", std::move(name), value, std::move(target), true, low, high});
}
inline void ReportFigure(std::string name, double value, double low, double high,
                         std::string target) {
  BenchRatios().push_back({"figure", std::move(name), value, std::move(target), true, low, high});
}

}  // namespace zerant::bench
