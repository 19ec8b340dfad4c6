// Contenders timed in interleaved rounds: each round runs every contender in
// turn (the order turned by one each round), a few untimed calls to warm its
// caches and then a number of timed calls, and keeps the median call. Across
// the rounds each contender gets the median of its round medians and their
// spread, and a ratio of two contenders is taken round by round, so both
// sides of it saw the same machine at nearly the same moment.
#pragma once

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zerant::bench {

// Processor time of this thread in microseconds: a busy machine's other work
// does not count against any contender.
inline double ThreadMicroseconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(middle), values.end());
  return values[middle];
}

// A median with the smallest and the largest of the values it came from.
struct TSpread {
  double Median = 0, Low = 0, High = 0;
};

inline TSpread SpreadOf(const std::vector<double>& values) {
  if (values.empty()) return {};
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  return {Median(values), *low, *high};
}

class TFrameRounds {
 public:
  // Returns the contender's index.
  int Add(std::string name, std::function<void()> call) {
    contenders_.push_back({std::move(name), std::move(call), {}});
    return static_cast<int>(contenders_.size()) - 1;
  }

  void Run(int rounds, int callsPerRound, int warmUpCalls = 2) {
    const int n = static_cast<int>(contenders_.size());
    std::vector<double> times(static_cast<size_t>(callsPerRound));
    for (int round = 0; round < rounds; ++round) {
      for (int k = 0; k < n; ++k) {
        TContender& c = contenders_[static_cast<size_t>((k + round) % n)];
        for (int i = 0; i < warmUpCalls; ++i) c.Call();
        for (double& t : times) {
          const double start = ThreadMicroseconds();
          c.Call();
          t = ThreadMicroseconds() - start;
        }
        c.RoundMedians.push_back(Median(times));
      }
    }
  }

  const std::string& Name(int contender) const { return At(contender).Name; }
  // Microseconds per call.
  TSpread Time(int contender) const { return SpreadOf(At(contender).RoundMedians); }
  // numerator / denominator, round by round.
  TSpread Ratio(int numerator, int denominator) const {
    const auto& a = At(numerator).RoundMedians;
    const auto& b = At(denominator).RoundMedians;
    std::vector<double> ratios;
    for (size_t r = 0; r < a.size() && r < b.size(); ++r) {
      if (b[r] > 0) ratios.push_back(a[r] / b[r]);
    }
    return SpreadOf(ratios);
  }

 private:
  struct TContender {
    std::string Name;
    std::function<void()> Call;
    std::vector<double> RoundMedians;
  };
  const TContender& At(int contender) const {
    return contenders_.at(static_cast<size_t>(contender));
  }
  std::vector<TContender> contenders_;
};

}  // namespace zerant::bench
