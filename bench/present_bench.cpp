// Presenting one 800 x 600 frame in a window, as the game does each tick, on
// SDL's dummy video driver (no display needed): the window's own buffer is
// the one copy the platform needs.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "media/display/surface.h"
#include "media/platform/sdl/gpu_probe.h"
#include "media/platform/sdl/sdl_presenter.h"

namespace zerant {
namespace {

void PresentWindow(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 800, 600, 0);
  if (!window) {
    state.SkipWithError(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  {
    SdlPresenter presenter(window, GpuRendererWorthTrying(ProbeThisMachine()));
    // Two frames in turns: an unchanged frame is not written again.
    const TPixelFormat format = TPixelFormat::ForBitCount(static_cast<int>(state.range(0)));
    TDirectDrawSurface backs[2] = {TDirectDrawSurface(800, 600, format),
                                   TDirectDrawSurface(800, 600, format)};
    backs[0].Fill(backs[0].NativeFromRGB(10, 20, 30));
    backs[1].Fill(backs[1].NativeFromRGB(30, 20, 10));
    unsigned count = 0;
    for (auto _ : state) {
      presenter.Present(backs[++count & 1], false, false, FrameScaling::Integer);
    }
    state.SetLabel(presenter.Accelerated() ? "renderer" : "window buffer");
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}
BENCHMARK(PresentWindow)->Name("Present/Window")->Arg(32)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zerant
