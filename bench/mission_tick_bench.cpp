// One full mission tick, simulation and drawing, in a busy field: nine
// meteorites, fifty pickups, a thousand stars and fifty missiles in flight.
// A tick comes every 25 ms by default; this should use a small part of it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "bench/busy_field.h"
#include "bench/frame_rounds.h"
#include "media/decode/picture.h"
#include "media/platform/headless/headless_platform.h"
#include "shell/game_window.h"

namespace zerant {
namespace {

void AddPicture(TGameWindow& game, const std::string& name, int width, int height, uint32_t rgb) {
  TPictureCollectionItem& item = game.ImageList.Items.Add();
  item.Picture().Assign(width, height,
                        std::vector<uint32_t>(static_cast<size_t>(width) * height, rgb));
  item.SetName(name);
}

void AddFlightPictures(TGameWindow& game) {
  AddPicture(game, "SokolUSS.bmp", 48, 40, 0xC0C0C0);
  AddPicture(game, "SokolUSS_burn.bmp", 48, 40, 0xC0A080);
  for (int i = 0; i < 8; ++i)
    AddPicture(game, "MET" + std::to_string(i) + ".bmp", 60, 56, 0x806040);
  AddPicture(game, "Kc.bmp", 24, 24, 0xE0C000);
  AddPicture(game, "Demage.bmp", 24, 24, 0x00C000);
  AddPicture(game, "Energy.bmp", 24, 24, 0x0000E0);
  AddPicture(game, "Missile.bmp", 16, 6, 0xFF8000);
  AddPicture(game, "Point.bmp", 8, 8, 0x404040);
  AddPicture(game, "Explosion.jpg", 64, 64, 0xFFA040);
  AddPicture(game, "Pal01.bmp", 240, 60, 0x303030);
  AddPicture(game, "Pal02.bmp", 240, 60, 0x303030);
  AddPicture(game, "Sub.jpg", 800, 600, 0x202020);
  AddPicture(game, "moonth.bmp", 180, 180, 0x909090);
  game.ImageList.Items.Restore();
}

// A busy mission on the headless platform, ticked by hand.
class TBusyMission {
 public:
  explicit TBusyMission(int bitCount = 32)
      : platform_(false), game_(platform_, "/nonexistent/zerant", {}, "/nonexistent/") {
    TGameWindow& game = game_;
    game.SoundOn = false;
    game.Draw.SetDisplayBitCount(bitCount);
    game.Draw.Initialize();
    AddFlightPictures(game);
    game.Texts[23] = "Mission accomplished";
    game.Texts[24] = "Ship destroyed";

    game.BeginMission(bench::BusyMission(game.RandomSequence));
  }

  // Flies until every meteorite picture has been drawn at every angle: a
  // turned picture is made once per angle and kept, so a mission's first
  // seconds cost more than the rest (FirstTicks gives that cost).
  void WarmUp() {
    for (int i = 0; i < kWarmUpTicks; ++i) Tick();
  }
  // A meteorite turns 4 degrees a tick: 90 ticks for a full turn, and new
  // ones come with any of the eight pictures.
  static constexpr int kWarmUpTicks = 1500;

  void Tick() {
    TGameWindow& game = game_;
    game.Ship.Damage = 70;     // trails smoke
    game.MissionOver = false;  // a crash may end it; keep flying
    bench::LaunchMissiles(game, tick_++);
    game.Draw.Surface().Fill(0);
    game.MissionSimulationStep();
    game.MissionDraw();
  }

  TGameWindow& Game() { return game_; }

 private:
  HeadlessPlatform platform_;
  TGameWindow game_;
  int tick_ = 0;
};

// Arguments: the debug overlay (0 or 1) and the back surface's depth.
void MissionTick(benchmark::State& state) {
  TBusyMission mission(static_cast<int>(state.range(1)));
  mission.Game().DebugInfo = state.range(0) != 0;
  mission.WarmUp();
  for (auto _ : state) mission.Tick();
  state.SetLabel(std::to_string(mission.Game().Draw.Surface().Format().BitCount) + " bits" +
                 (mission.Game().DebugInfo ? ", with the debug overlay" : ""));
}
BENCHMARK(MissionTick)->ArgsProduct({{0, 1}, {32, 24, 16}})->Unit(benchmark::kMicrosecond);

// A busy tick at each depth in interleaved rounds (budget: under 100 us).
void MissionTickDepths(benchmark::State& state) {
  TBusyMission at32(32), at24(24), at16(16);
  for (TBusyMission* mission : {&at32, &at24, &at16}) mission->WarmUp();
  bench::TFrameRounds rounds;
  const int ids[] = {rounds.Add("32", [&at32] { at32.Tick(); }),
                     rounds.Add("24", [&at24] { at24.Tick(); }),
                     rounds.Add("16", [&at16] { at16.Tick(); })};
  for (auto _ : state) rounds.Run(10, 51);
  for (int id : ids) {
    const bench::TSpread t = rounds.Time(id);
    state.counters["tick_us_" + rounds.Name(id)] = t.Median;
    bench::ReportFigure("MissionTick at " + rounds.Name(id) + " bits us", t.Median, t.Low, t.High,
                        t.Median < 100 ? "budget under 100: met" : "budget under 100: NOT met");
  }
}
BENCHMARK(MissionTickDepths)->Name("MissionTick/Depths")->Iterations(1);

double ThreadUs();

// The first ticks of a fresh busy mission, while its turned pictures are
// still being made: the mean over the first 90 ticks (one full turn of a
// meteorite) and the slowest tick, at 32 bits (no budget; for the record).
void MissionTickFirstTicks(benchmark::State& state) {
  std::vector<double> means, slowest;
  for (auto _ : state) {
    for (int run = 0; run < 5; ++run) {
      TBusyMission mission;
      double total = 0, worst = 0;
      for (int i = 0; i < 90; ++i) {
        const double start = ThreadUs();
        mission.Tick();
        const double took = ThreadUs() - start;
        total += took;
        worst = std::max(worst, took);
      }
      means.push_back(total / 90);
      slowest.push_back(worst);
    }
  }
  std::sort(means.begin(), means.end());
  std::sort(slowest.begin(), slowest.end());
  state.counters["first_ticks_mean_us"] = means[means.size() / 2];
  state.counters["first_ticks_slowest_us"] = slowest[slowest.size() / 2];
  bench::ReportFigure("MissionTick first 90 ticks of a fresh mission, mean us",
                      means[means.size() / 2], "no budget");
  bench::ReportFigure("MissionTick first 90 ticks of a fresh mission, slowest us",
                      slowest[slowest.size() / 2], "no budget");
}
BENCHMARK(MissionTickFirstTicks)->Name("MissionTick/FirstTicks")->Iterations(1);

double ThreadUs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// What the debug overlay adds to a tick: ticks with and without it taken in
// turns, so the two medians see the same machine (budget: under 15 us).
void MissionTickOverlayCost(benchmark::State& state) {
  TBusyMission mission;
  mission.WarmUp();
  std::vector<double> with, without;
  for (auto _ : state) {
    for (int i = 0; i < 2000; ++i) {
      const bool overlay = i % 2 == 1;
      mission.Game().DebugInfo = overlay;
      const double start = ThreadUs();
      mission.Tick();
      (overlay ? with : without).push_back(ThreadUs() - start);
    }
  }
  const auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double cost = median(with) - median(without);
  state.counters["tick_us"] = median(without);
  state.counters["overlay_us"] = cost;
  bench::ReportFigure("DebugOverlay us per tick", cost,
                      cost < 15 ? "budget under 15: met" : "budget under 15: NOT met");
}
BENCHMARK(MissionTickOverlayCost)->Name("MissionTick/OverlayCost")->Iterations(1);

}  // namespace
}  // namespace zerant
