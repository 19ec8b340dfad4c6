// Start-up with the generated data set, in process, on the headless
// platform: from creating the game window (which loads every picture, sound,
// text, ship and mission) to the first frame presented. Counted in processor
// time, so a busy machine's other work does not count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "media/platform/headless/headless_platform.h"
#include "shell/application.h"
#include "shell/game_window.h"

namespace zerant {
namespace {

void StartUpHeadless(benchmark::State& state) {
  const std::string root = ZERANT_BENCH_ROOT;
  for (auto _ : state) {
    auto platform = std::make_unique<HeadlessPlatform>(false);
    auto game =
        std::make_unique<TGameWindow>(*platform, root + "zerant", std::vector<std::string>{}, root);
    auto application = std::make_unique<TApplication>(*platform, *game);
    game->Create();
    while (!game->Closed() && game->Draw.LastPresented() == nullptr) {
      platform->AdvanceClock(static_cast<uint32_t>(std::max(game->Timer.Interval(), 1)));
      application->DispatchPendingEvents();
      if (!game->Closed()) application->IdlePass();
    }
    if (game->Draw.LastPresented() == nullptr) {
      state.SkipWithError("the game presented no frame (is the data set generated?)");
      return;
    }
    // Closing is not part of start-up (and would save the progress).
    state.PauseTiming();
    application.reset();
    game.reset();
    platform.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(StartUpHeadless)
    ->Name("StartUp/Headless")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace zerant
