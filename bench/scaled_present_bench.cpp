// Presenting the 800 x 600 full-screen frame on a 1920 x 1080 and a
// 3840 x 2160 screen in each scaling mode, through the window's own buffer
// (SDL's dummy video driver, no display needed): sharp and smooth filter in
// software to 1440 x 1080 and 2880 x 2160, integer copies the frame at 1x
// and repeats it at 3x. Two frames are presented in turns, so that every
// row is written each time. Also the filter alone, from the frame's pixels
// to the screen's, and the budgets: each mode against a memset of the
// picture, in interleaved rounds.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "bench/frame_rounds.h"
#include "media/display/surface.h"
#include "media/platform/frame_layout.h"
#include "media/platform/sdl/sdl_presenter.h"
#include "media/platform/sharp_stretch.h"

namespace zerant {
namespace {

using bench::TFrameRounds;
using bench::TSpread;

constexpr FrameScaling kModes[] = {FrameScaling::Sharp, FrameScaling::Integer,
                                   FrameScaling::Smooth};

struct TScreen {
  const char* Name;
  int Width, Height;
};
constexpr TScreen kScreens[] = {{"FullHd", 1920, 1080}, {"4K", 3840, 2160}, {"4x", 3200, 2400}};

// The back surface of full screen (a little larger than the frame it shows)
// with a pattern in every pixel; another seed changes every row.
class TPatternedBack : public TDirectDrawSurface {
 public:
  TPatternedBack(int bits, int seed)
      : TDirectDrawSurface(805, 625, TPixelFormat::ForBitCount(bits)) {
    for (int y = 0; y < Height(); ++y) {
      for (int x = 0; x < Width(); ++x) {
        SetPixel(x, y, NativeFromRGB((x * 7 + seed) & 0xFF, (y * 3) & 0xFF, (x ^ y) & 0xFF));
      }
    }
  }
};

// Two frames presented in turns: every row changes from one to the next,
// so each presentation writes the whole picture (an unchanged row is not
// written again).
struct TAlternatingFrames {
  explicit TAlternatingFrames(int bits)
      : Frames{TPatternedBack(bits, 0), TPatternedBack(bits, 1)} {}
  const TDirectDrawSurface& Next() { return Frames[(++Count) & 1]; }
  TPatternedBack Frames[2];
  unsigned Count = 0;
};

// SDL's dummy video and a window of a screen's size, for as long as it lives.
class TDummyScreen {
 public:
  TDummyScreen(int width, int height) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = SDL_GetError();
      return;
    }
    window_ = SDL_CreateWindow("bench", 0, 0, width, height, 0);
    if (!window_) error_ = SDL_GetError();
  }
  ~TDummyScreen() {
    if (window_) SDL_DestroyWindow(window_);
    if (error_.empty() || window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  TDummyScreen(const TDummyScreen&) = delete;
  TDummyScreen& operator=(const TDummyScreen&) = delete;
  SDL_Window* Window() const { return window_; }
  const std::string& Error() const { return error_; }

 private:
  SDL_Window* window_ = nullptr;
  std::string error_;
};

void PresentScaled(benchmark::State& state) {
  const FrameScaling scaling = kModes[state.range(0)];
  const TScreen& screen = kScreens[state.range(2)];
  TDummyScreen dummy(screen.Width, screen.Height);
  if (!dummy.Window()) {
    state.SkipWithError(dummy.Error().c_str());
    return;
  }
  SdlPresenter presenter(dummy.Window(), false);
  TAlternatingFrames frames(static_cast<int>(state.range(1)));
  for (auto _ : state) presenter.Present(frames.Next(), false, true, scaling);
  state.SetLabel(FrameScalingName(scaling));
}
BENCHMARK(PresentScaled)
    ->Name("Present/FullHd")
    ->ArgsProduct({{0, 1, 2}, {24, 32}, {0}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PresentScaled)
    ->Name("Present/4K")
    ->ArgsProduct({{0, 1, 2}, {24, 32}, {1}})
    ->Unit(benchmark::kMicrosecond);

void StretchFrame(benchmark::State& state) {
  const auto prescale = static_cast<int>(state.range(0));
  const bool fourK = state.range(1) != 0;
  const int width = fourK ? 2880 : 1440;
  const int height = fourK ? 2160 : 1080;
  std::vector<uint32_t> frame(800 * 600);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint32_t>(i * 2654435761u);
  std::vector<uint32_t> screen(static_cast<size_t>(width) * height);
  SharpStretch stretch;
  for (auto _ : state) {
    stretch.Stretch(reinterpret_cast<const uint8_t*>(frame.data()), 800 * 4, 800, 600,
                    reinterpret_cast<uint8_t*>(screen.data()), width * 4, width, height, prescale);
    benchmark::DoNotOptimize(screen.data());
  }
  state.SetLabel(prescale == 1 ? "smooth" : "sharp");
}
BENCHMARK(StretchFrame)
    ->Name("SharpStretch/FullHd")
    ->Args({2, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(StretchFrame)
    ->Name("SharpStretch/4K")
    ->Args({4, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

std::string Budget(bool met, const std::string& budget) {
  return budget + (met ? ": met" : ": NOT met");
}

void PresentRatiosOn(benchmark::State& state, const TScreen& screen, int roundCount);

// Every mode at both depths of the frame on each screen, with a memset of
// the screen's picture, in interleaved rounds (processor time of this
// thread). Each screen's window lives through the rounds: the dummy driver
// keeps one window per video start, so the screens take turns in runs of
// their own.
void PresentRatios(benchmark::State& state) {
  const int roundCount = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (const TScreen& screen : kScreens) PresentRatiosOn(state, screen, roundCount);
  }
}

void PresentRatiosOn(benchmark::State& state, const TScreen& screen, int roundCount) {
  {
    TDummyScreen dummy(screen.Width, screen.Height);
    if (!dummy.Window()) {
      state.SkipWithError(dummy.Error().c_str());
      return;
    }
    TAlternatingFrames frames24(24), frames32(32);
    std::vector<std::unique_ptr<SdlPresenter>> presenters;
    std::vector<uint32_t> picture(static_cast<size_t>(screen.Width) * screen.Height);
    TFrameRounds rounds;
    const int clear = rounds.Add("memset", [&] {
      std::memset(picture.data(), 0, picture.size() * 4);
      benchmark::ClobberMemory();
    });
    struct TContender {
      std::string Name;
      FrameScaling Scaling;
      int Id;
    };
    std::vector<TContender> contenders;
    for (FrameScaling scaling : kModes) {
      for (TAlternatingFrames* frames : {&frames24, &frames32}) {
        // One presenter per contender, each with its own kept taps; they
        // share the window, as the modes would one after another.
        presenters.push_back(std::make_unique<SdlPresenter>(dummy.Window(), false));
        SdlPresenter* presenter = presenters.back().get();
        const std::string name = std::string(FrameScalingName(scaling)) + "/" +
                                 std::to_string(frames->Frames[0].Format().BitCount);
        contenders.push_back({name, scaling, rounds.Add(name, [presenter, frames, scaling] {
                                presenter->Present(frames->Next(), false, true, scaling);
                              })});
      }
    }
    // A frame that did not change (a menu waiting): only the comparison
    // with the frame shown before.
    presenters.push_back(std::make_unique<SdlPresenter>(dummy.Window(), false));
    SdlPresenter* still = presenters.back().get();
    const int unchanged = rounds.Add("sharp/24 unchanged", [still, &frames24] {
      still->Present(frames24.Frames[0], false, true, FrameScaling::Sharp);
    });
    rounds.Run(roundCount, 11);
    const std::string where = std::string("Present ") + std::to_string(screen.Width) + "x" +
                              std::to_string(screen.Height) + " ";
    const TSpread floor = rounds.Time(clear);
    bench::ReportFigure(where + "memset us", floor.Median, floor.Low, floor.High,
                        "median of round medians [lowest .. highest]");
    for (const TContender& c : contenders) {
      const double budget = c.Scaling == FrameScaling::Integer ? 2.0 : 4.0;
      const TSpread t = rounds.Time(c.Id);
      state.counters[std::string(screen.Name) + "_" + c.Name + "_us"] = t.Median;
      const TSpread r = rounds.Ratio(c.Id, clear);
      bench::ReportRatio(
          where + c.Name + " / memset of the picture", r.Median, r.Low, r.High,
          Budget(r.Median <= budget, "budget at most " + std::to_string(static_cast<int>(budget))));
    }
    const TSpread same = rounds.Ratio(unchanged, clear);
    bench::ReportRatio(where + "sharp/24, the frame unchanged / memset of the picture", same.Median,
                       same.Low, same.High, "no budget");
    // Repeating whole pixels never costs more than filtering them. On a
    // screen of four times the frame both are the same loops (sharp reaches
    // it by a whole factor too), so there the budget allows for the rounds'
    // noise.
    const double most = screen.Width == 4 * 800 ? 1.05 : 1.0;
    for (size_t i = 0; i < contenders.size(); ++i) {
      const TContender& integer = contenders[i];
      if (integer.Scaling != FrameScaling::Integer) continue;
      const TContender& sharp = contenders[i - 2];
      const TSpread r = rounds.Ratio(integer.Id, sharp.Id);
      bench::ReportRatio(where + integer.Name + " / " + sharp.Name, r.Median, r.Low, r.High,
                         Budget(r.Median <= most, most > 1.0 ? "the same loops; budget at most 1.05"
                                                             : "budget at most 1"));
    }
  }
}
BENCHMARK(PresentRatios)
    ->Name("Present/Ratios")
    ->Arg(9)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zerant
