// The size of a recorded flight: the bot pilot's flights of the recordings'
// corpus (tests/data/recordings/, real play through the game, the cheat keys
// left out), each encoded again, in bytes per minute of flight at the data
// set's 40 frames a second. The budget is 2 KB a minute of ordinary flight;
// the median and the largest are reported as ratios to it, for the whole
// file and for the flight's own part (the file less the same recording with
// no tick flown: names, dependencies and setup, a few hundred bytes that a
// flight of a few seconds cannot spread thin).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/files/file_search.h"
#include "bench/bench_ratios.h"
#include "world/flight_recording.h"

namespace zerant {
namespace {

constexpr double kBudgetBytesPerMinute = 2048;
constexpr double kTicksPerMinute = 60 * 1000 / 25.0;  // Options.ini's 25 ms a frame

struct TBotFlight {
  std::string Name;
  TFlightRecording Recording;
};

std::vector<TBotFlight> BotFlights() {
  const std::string folder = ZERANT_BENCH_RECORDINGS;
  std::vector<TBotFlight> flights;
  for (const std::string& name : SearchFolder(folder, "*-bot*.zrec")) {
    std::ifstream file(folder + name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    TFlightRecording recording = DecodeRecording(bytes);
    if (!recording.CheatMode) flights.push_back({name, std::move(recording)});
  }
  std::sort(flights.begin(), flights.end(),
            [](const TBotFlight& a, const TBotFlight& b) { return a.Name < b.Name; });
  return flights;
}

double BytesPerMinute(const TFlightRecording& recording, size_t bytes) {
  return static_cast<double>(bytes) / (recording.Ticks() / kTicksPerMinute);
}

// The bytes of the recording with no tick flown.
size_t FixedBytes(TFlightRecording recording) {
  recording.Keys.clear();
  recording.Typed.clear();
  return EncodeRecording(recording).size();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t half = values.size() / 2;
  return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

void ReportAgainstBudget(const std::string& what, const std::vector<double>& perMinute) {
  const auto [low, high] = std::minmax_element(perMinute.begin(), perMinute.end());
  bench::ReportRatio("RecordingSize/" + what + ", median to the budget",
                     Median(perMinute) / kBudgetBytesPerMinute, *low / kBudgetBytesPerMinute,
                     *high / kBudgetBytesPerMinute, "at most 1: 2048 bytes a minute");
  bench::ReportRatio("RecordingSize/" + what + ", largest to the budget",
                     *high / kBudgetBytesPerMinute, "at most 1: 2048 bytes a minute");
}

void RecordingSize(benchmark::State& state) {
  const std::vector<TBotFlight> flights = BotFlights();
  if (flights.empty()) {
    state.SkipWithError("no bot flights in " ZERANT_BENCH_RECORDINGS);
    return;
  }
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const TBotFlight& flight : flights) bytes += EncodeRecording(flight.Recording).size();
    benchmark::DoNotOptimize(bytes);
  }
  std::vector<double> wholePerMinute;
  std::vector<double> flightPerMinute;
  for (const TBotFlight& flight : flights) {
    const size_t whole = EncodeRecording(flight.Recording).size();
    const size_t fixed = FixedBytes(flight.Recording);
    wholePerMinute.push_back(BytesPerMinute(flight.Recording, whole));
    flightPerMinute.push_back(BytesPerMinute(flight.Recording, whole - fixed));
    bench::ReportFigure("RecordingSize/" + flight.Name + " bytes a minute", wholePerMinute.back(),
                        std::to_string(whole) + " bytes, " + std::to_string(fixed) + " fixed, " +
                            std::to_string(flight.Recording.Ticks()) + " ticks; " +
                            std::to_string(static_cast<int>(flightPerMinute.back())) +
                            " a minute without the fixed part");
  }
  ReportAgainstBudget("whole file", wholePerMinute);
  ReportAgainstBudget("flight's part", flightPerMinute);
  state.counters["flights"] = static_cast<double>(flights.size());
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetLabel("the corpus's bot flights, encoded");
}
BENCHMARK(RecordingSize)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
}  // namespace zerant
