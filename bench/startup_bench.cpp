// Start-up with the generated data set, in process: from creating the game
// window (which loads every picture, sound, text, ship and mission) to the
// first frame presented. Headless, in processor time, so a busy machine's
// other work does not count; in a window (the display of DISPLAY, else SDL's
// dummy driver), in wall time from starting SDL, as a player waits for it.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "bench/frame_rounds.h"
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

// Start-up as a player meets it: the program started afresh (exec, dynamic
// linking, the first touch of every page), up to the first frame presented.
// The program writes its own processor time at that moment; the wall time
// runs from before the start to that line. zerant-replay for the headless
// game, the real zerant for a window (it needs a display; it runs from a
// copy of the build's portable program folder, so that what it saves on
// closing lands there).
namespace zerant {
namespace {

struct TFreshStart {
  bool Ok = false;
  double CpuMs = 0, WallMs = 0;
  std::string Error;
};

double MonotonicMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Runs argv with the given standard input text and extra environment
// variable, reads "first frame: process cpu ms X" from its output.
TFreshStart StartAfresh(const std::vector<std::string>& argv, const std::string& input,
                        const char* environment) {
  TFreshStart result;
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0) return {false, 0, 0, "pipe failed"};
  if (pipe(fromChild) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return {false, 0, 0, "pipe failed"};
  }
  // Spawned, not forked: a fork copies this process's page tables, and the
  // child's exec then tears the copy down on the child's clock, which grows
  // with whatever the benchmarks before have made this process hold.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // This environment with the extra variable in place of any of its name.
  const std::string name =
      environment ? std::string(environment).substr(0, std::string(environment).find('=') + 1)
                  : std::string();
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) {
    if (name.empty() || std::string(*e).rfind(name, 0) != 0) env.push_back(*e);
  }
  if (environment) env.push_back(const_cast<char*>(environment));
  env.push_back(nullptr);
  const double start = MonotonicMs();
  pid_t child = -1;
  const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  close(fromChild[1]);
  if (spawned != 0) {
    close(toChild[1]);
    close(fromChild[0]);
    return {false, 0, 0, "spawn failed"};
  }
  if (!input.empty()) {
    const ssize_t written = write(toChild[1], input.data(), input.size());
    (void)written;
  }
  close(toChild[1]);
  std::string output;
  char buffer[256];
  const std::string marker = "first frame: process cpu ms ";
  const auto reported = [&output, &marker] {
    const size_t at = output.find(marker);
    return at != std::string::npos && output.find('\n', at) != std::string::npos;
  };
  while (!reported()) {
    const ssize_t n = read(fromChild[0], buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<size_t>(n));
  }
  result.WallMs = MonotonicMs() - start;
  const size_t at = output.find(marker);
  if (at != std::string::npos) {
    result.CpuMs = std::atof(output.c_str() + at + marker.size());
    result.Ok = true;
  } else {
    result.Error = "no first frame from " + argv[0] + ": " + output;
  }
  // The rest of its output, and its closing, are not start-up.
  while (read(fromChild[0], buffer, sizeof buffer) > 0) {
  }
  close(fromChild[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return result;
}

void ReportFresh(benchmark::State& state, const std::vector<double>& cpu,
                 const std::vector<double>& wall, const std::string& name, double cpuBudget) {
  const bench::TSpread c = bench::SpreadOf(cpu), w = bench::SpreadOf(wall);
  state.counters["cpu_ms"] = c.Median;
  state.counters["wall_ms"] = w.Median;
  bench::ReportFigure(
      name + " process cpu ms", c.Median, c.Low, c.High,
      cpuBudget > 0 ? (c.Median < cpuBudget ? "budget under 25: met" : "budget under 25: NOT met")
                    : "median [lowest .. highest]");
  bench::ReportFigure(name + " wall ms", w.Median, w.Low, w.High, "median [lowest .. highest]");
}

void StartUpFreshHeadless(benchmark::State& state) {
  const std::string root = ZERANT_BENCH_ROOT;
  std::vector<double> cpu, wall;
  for (auto _ : state) {
    const TFreshStart run =
        StartAfresh({root + "zerant-replay", "--root", root, "-"}, "first-frame\n", nullptr);
    if (!run.Ok) {
      state.SkipWithError(run.Error.c_str());
      return;
    }
    cpu.push_back(run.CpuMs);
    wall.push_back(run.WallMs);
    state.SetIterationTime(run.WallMs / 1e3);
  }
  ReportFresh(state, cpu, wall, "StartUp/Fresh/Headless", 25);
}
BENCHMARK(StartUpFreshHeadless)
    ->Name("StartUp/Fresh/Headless")
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void StartUpFreshWindow(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  const std::string root = ZERANT_BENCH_ROOT;
  char folderTemplate[] = "/tmp/zerant-startup-XXXXXX";
  const char* folder = mkdtemp(folderTemplate);
  if (!folder) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string work = folder;
  const std::string copy = "cp -R '" + root + "zerant' '" + root + "DATA' '" + root + "czech' '" +
                           root + "english' '" + root + "portable' '" + work + "/' 2>/dev/null";
  if (std::system(copy.c_str()) != 0) {
    state.SkipWithError("cannot copy the program folder");
    return;
  }
  std::vector<double> cpu, wall;
  for (auto _ : state) {
    const TFreshStart run = StartAfresh({work + "/zerant"}, "", "ZERANT_FIRST_FRAME_EXIT=1");
    if (!run.Ok) {
      state.SkipWithError(run.Error.c_str());
      break;
    }
    cpu.push_back(run.CpuMs);
    wall.push_back(run.WallMs);
    state.SetIterationTime(run.WallMs / 1e3);
  }
  if (std::system(("rm -rf '" + work + "'").c_str()) != 0) state.SetLabel("temporary folder left");
  if (!cpu.empty()) ReportFresh(state, cpu, wall, "StartUp/Fresh/Window", 0);
}
BENCHMARK(StartUpFreshWindow)
    ->Name("StartUp/Fresh/Window")
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zerant
