// Presenting the 800 x 600 full-screen frame on a 1920 x 1080 screen in each
// scaling mode, through the window's own buffer (SDL's dummy video driver,
// no display needed): sharp and smooth filter in software to 1440 x 1080,
// integer copies it at 1x. Also the filter alone, from the frame's pixels
// to the screen's.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "media/display/surface.h"
#include "media/platform/frame_layout.h"
#include "media/platform/sdl/sdl_presenter.h"
#include "media/platform/sharp_stretch.h"

namespace zerant {
namespace {

constexpr FrameScaling kModes[] = {FrameScaling::Sharp, FrameScaling::Integer,
                                   FrameScaling::Smooth};

void PresentScaled(benchmark::State& state) {
  const FrameScaling scaling = kModes[state.range(0)];
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1920, 1080, 0);
  if (!window) {
    state.SkipWithError(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  {
    SdlPresenter presenter(window, false);
    TDirectDrawSurface back(805, 625, TPixelFormat::ForBitCount(static_cast<int>(state.range(1))));
    for (int y = 0; y < back.Height(); ++y) {
      for (int x = 0; x < back.Width(); ++x) {
        back.SetPixel(x, y, back.NativeFromRGB((x * 7) & 0xFF, (y * 3) & 0xFF, (x ^ y) & 0xFF));
      }
    }
    for (auto _ : state) presenter.Present(back, false, true, scaling);
    state.SetLabel(FrameScalingName(scaling));
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}
BENCHMARK(PresentScaled)
    ->Name("Present/FullHd")
    ->ArgsProduct({{0, 1, 2}, {24, 32}})
    ->Unit(benchmark::kMicrosecond);

void StretchFrame(benchmark::State& state) {
  const auto prescale = static_cast<int>(state.range(0));
  std::vector<uint32_t> frame(800 * 600);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint32_t>(i * 2654435761u);
  std::vector<uint32_t> screen(1440 * 1080);
  SharpStretch stretch;
  for (auto _ : state) {
    stretch.Stretch(reinterpret_cast<const uint8_t*>(frame.data()), 800 * 4, 800, 600,
                    reinterpret_cast<uint8_t*>(screen.data()), 1440 * 4, 1440, 1080, prescale);
    benchmark::DoNotOptimize(screen.data());
  }
  state.SetLabel(prescale == 1 ? "smooth" : "sharp");
}
BENCHMARK(StretchFrame)->Name("SharpStretch/FullHd")->Arg(2)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zerant
