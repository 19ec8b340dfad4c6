// Start-up with the generated data set, in process: from creating the game
// window (which loads every picture, sound, text, ship and mission) to the
// first frame presented. Headless, in processor time, so a busy machine's
// other work does not count; in a window (the display of DISPLAY, else SDL's
// dummy driver), in wall time from starting SDL, as a player waits for it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "media/platform/headless/headless_platform.h"
#include "media/platform/sdl/sdl_platform.h"
#include "shell/application.h"
#include "shell/game_window.h"

namespace zerant {
namespace {

// Ends one start-up: false (and the benchmark skipped) when no frame came;
// closing is not part of start-up (and would save the progress), so it runs
// with the clock stopped.
template <typename Platform>
bool FinishStartUp(benchmark::State& state, std::unique_ptr<Platform>& platform,
                   std::unique_ptr<TGameWindow>& game, std::unique_ptr<TApplication>& application) {
  if (game->Draw.LastPresented() == nullptr) {
    state.SkipWithError("the game presented no frame (is the data set generated?)");
    return false;
  }
  state.PauseTiming();
  application.reset();
  game.reset();
  platform.reset();
  state.ResumeTiming();
  return true;
}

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
    if (!FinishStartUp(state, platform, game, application)) return;
  }
}
BENCHMARK(StartUpHeadless)
    ->Name("StartUp/Headless")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

void StartUpWindow(benchmark::State& state) {
  const std::string root = ZERANT_BENCH_ROOT;
  const bool display =
      std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  if (display) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  } else {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  }
  for (auto _ : state) {
    auto platform = std::make_unique<SdlPlatform>();
    auto game =
        std::make_unique<TGameWindow>(*platform, root + "zerant", std::vector<std::string>{}, root);
    auto application = std::make_unique<TApplication>(*platform, *game);
    game->Create();
    // The program's own loop, up to the first frame.
    while (game->Draw.LastPresented() == nullptr && application->Step()) {
      const uint32_t wait = application->MillisecondsUntilNextStep();
      if (wait > 0) platform->WaitForEvent(wait);
    }
    if (!FinishStartUp(state, platform, game, application)) return;
  }
  state.SetLabel(display ? "display" : "dummy video driver");
}
BENCHMARK(StartUpWindow)
    ->Name("StartUp/Window")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
}  // namespace zerant
