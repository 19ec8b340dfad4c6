// A busy flight frame drawn by our renderer and by SDL2's software renderer,
// the peer a game like ours would otherwise use; and the full-screen
// subtractive pass that darkens the frames after a mission's end (the
// picture scaled to the frame) against a plain copy of a whole frame, the
// physical floor of a full-screen pass. FlightFrame/Ratios checks
// that both renderers draw the same frame, then measures both targets in one
// run; the program prints the ratios at the end.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "bench/flight_renderers.h"

namespace zerant::bench {
namespace {

uint32_t FramePixel(const uint8_t* bits, int pitch, int x, int y) {
  uint32_t v;
  std::memcpy(&v, bits + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4, 4);
  return v & 0xFFFFFF;
}

struct TPartCheck {
  const char* Name;
  unsigned Part;
  bool Exact;  // full copies: the same pixels; the rest: the same coverage
};

// Draws each part of the frame alone on both sides. Full copies must give the
// same pixels; sampled and blended parts the same number of covered pixels
// within 5 % (the two renderers round rotations differently at the edges).
// Returns an empty string when the frames agree.
std::string CheckSameFrame(TZerantFrame& zerant, TSdlFrame& sdl, benchmark::State& state) {
  const TPartCheck parts[] = {
      {"stars", kStars, true},
      {"backdrop", kBackdrop, true},
      {"pickups", kPickups, false},
      {"objects", kObjects, false},
      {"missiles", kMissiles, false},
      {"smoke", kSmoke, false},
      {"explosions", kExplosions, false},
      {"panel", kPanel, true},
  };
  std::string problems;
  for (const TPartCheck& part : parts) {
    zerant.Draw(part.Part);
    sdl.Draw(part.Part);
    const TDirectDrawSurface& ours = zerant.Dest();
    const SDL_Surface* theirs = sdl.Target();
    long covered[2] = {0, 0}, different = 0;
    for (int y = 0; y < kFrameH; ++y) {
      for (int x = 0; x < kFrameW; ++x) {
        const uint32_t a = FramePixel(ours.Bits(), ours.Pitch(), x, y);
        const uint32_t b =
            FramePixel(static_cast<const uint8_t*>(theirs->pixels), theirs->pitch, x, y);
        covered[0] += a != 0;
        covered[1] += b != 0;
        different += a != b;
      }
    }
    state.counters[std::string("covered_") + part.Name] = static_cast<double>(covered[0]);
    state.counters[std::string("covered_SDL2_") + part.Name] = static_cast<double>(covered[1]);
    const bool ok = part.Exact ? different == 0
                               : std::abs(covered[0] - covered[1]) * 20 <= std::max(covered[0], 1L);
    if (!ok || covered[0] == 0) problems += std::string(problems.empty() ? "" : ", ") + part.Name;
  }
  return problems.empty() ? "" : "the renderers draw different frames: " + problems;
}

void FlightFrameZerant(benchmark::State& state, int bitCount) {
  TZerantFrame frame(bitCount);
  for (auto _ : state) frame.Draw();
  benchmark::DoNotOptimize(frame.Dest().Bits());
}

void FlightFrameSdl2(benchmark::State& state) {
  TSdlFrame frame;
  if (!frame.Ready()) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  for (auto _ : state) frame.Draw();
}

void FullScreenSubtractZerant(benchmark::State& state) {
  TZerantFrame frame;
  for (auto _ : state) frame.Subtract();
  benchmark::DoNotOptimize(frame.Dest().Bits());
}

void FrameCopyMemcpy(benchmark::State& state) {
  TZerantFrame frame;
  TDirectDrawSurface& dest = frame.Dest();
  const TDirectDrawSurface src(dest.Width(), dest.Height(), dest.Format());
  const size_t bytes = static_cast<size_t>(dest.Pitch()) * dest.Height();
  for (auto _ : state) {
    std::memcpy(dest.Bits(), src.Bits(), bytes);
    benchmark::ClobberMemory();
  }
}

// Processor time of this thread in milliseconds: a busy machine's other
// work does not count against either side.
double ThreadMs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Median time of one call, in milliseconds, after a few calls to warm up.
template <typename F>
double MedianMs(int runs, F f) {
  for (int warm = 0; warm < 5; ++warm) f();
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double start = ThreadMs();
    f();
    benchmark::ClobberMemory();
    times.push_back(ThreadMs() - start);
  }
  std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
  return times[runs / 2];
}

// The two targets measured side by side in one run.
void FlightFrameRatios(benchmark::State& state) {
  TZerantFrame zerant;
  TSdlFrame sdl;
  if (!sdl.Ready()) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  const std::string problems = CheckSameFrame(zerant, sdl, state);
  if (!problems.empty()) {
    state.SkipWithError(problems.c_str());
    return;
  }
  TDirectDrawSurface& dest = zerant.Dest();
  const TDirectDrawSurface src(dest.Width(), dest.Height(), dest.Format());
  const size_t bytes = static_cast<size_t>(dest.Pitch()) * dest.Height();
  double frames[2] = {0, 0}, passes[2] = {0, 0};
  for (auto _ : state) {
    // Each renderer on its own, as a game runs one of them: drawn in turns,
    // each would find the other's pictures in the caches.
    frames[0] = MedianMs(101, [&] { zerant.Draw(); });
    frames[1] = MedianMs(31, [&] { sdl.Draw(); });
    passes[0] = MedianMs(301, [&] { zerant.Subtract(); });
    passes[1] = MedianMs(301, [&] { std::memcpy(dest.Bits(), src.Bits(), bytes); });
  }
  state.counters["Zerant_ms"] = frames[0];
  state.counters["SDL2_ms"] = frames[1];
  state.counters["Subtract_ms"] = passes[0];
  state.counters["memcpy_ms"] = passes[1];
  ReportRatio("FlightFrame Zerant/SDL2", frames[1] / frames[0], "times faster; budget at least 5");
  ReportRatio("FullScreenSubtract/memcpy", passes[0] / passes[1], "budget at most 1.3");
}

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("FlightFrame/Zerant", FlightFrameZerant, 32)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("FlightFrame/Zerant16", FlightFrameZerant, 16)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("FlightFrame/SDL2", FlightFrameSdl2)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("FullScreenSubtract/Zerant", FullScreenSubtractZerant)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("FrameCopy/memcpy", FrameCopyMemcpy)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("FlightFrame/Ratios", FlightFrameRatios)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace zerant::bench
