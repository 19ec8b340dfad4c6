// One synthetic flight frame drawn by our renderer and by SDL2's own software
// renderer, the peer a game like ours would otherwise use; and the full-screen
// subtractive pass against a plain copy of the same frame, the physical floor
// of a full-screen pass. FlightFrame/Ratios prints the ratios of one run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>

#include "draw_bench_support.h"
#include "media/images/span_kernels.h"

namespace zerant::bench {
namespace {

constexpr int kW = 800, kH = 600;

struct TPlaced {
  int X, Y, Angle;
};

// Where everything of the frame goes, fixed once so both renderers draw the
// same frame.
struct TFrameLayout {
  TFrameLayout() {
    std::mt19937 rng(99);
    for (auto& p : Pixels) p = {static_cast<int>(rng() % kW), static_cast<int>(rng() % kH), 0};
    for (auto& p : Pickups)
      p = {static_cast<int>(rng() % kW), static_cast<int>(rng() % kH),
           static_cast<int>(rng() % 256)};
    for (auto& p : Objects)
      p = {static_cast<int>(rng() % kW), static_cast<int>(rng() % kH),
           static_cast<int>(rng() % 256)};
    for (auto& p : Missiles)
      p = {static_cast<int>(rng() % kW), static_cast<int>(rng() % kH),
           static_cast<int>(rng() % 256)};
    for (int i = 0; i < 10; ++i) {
      // Explosions at every stage: radius 4..43 (up to 86 x 86), alpha falling.
      Explosions[i] = {100 + 60 * i, 150 + 30 * i, 0};
      Radius[i] = 4 + i * 39 / 9;
      Alpha[i] = 255 - 21 * i;
    }
  }
  TPlaced Pixels[1000];
  TPlaced Pickups[50];
  TPlaced Objects[10];
  TPlaced Missiles[50];
  TPlaced Explosions[10];
  int Radius[10];
  int Alpha[10];
};

// The frame's pictures in 0x00RRGGBB, shared by both renderers.
struct TFramePictures {
  struct TPic {
    int W, H;
    std::vector<uint32_t> Pixels;
  };
  TPic Backdrop{kW, kH, BackdropPixels(kW, kH, 11)};
  TPic Planet{200, 200, SpritePixels(200, 200, 12)};
  TPic Pickup{24, 24, SpritePixels(24, 24, 13)};
  TPic Object{48, 48, SpritePixels(48, 48, 14)};
  TPic Missile{16, 16, SpritePixels(16, 16, 15)};
  TPic Explosion{64, 64, SpritePixels(64, 64, 16)};
  TPic Panel{kW, 100, BackdropPixels(kW, 100, 17)};
  TPic Pal{200, 60, SpritePixels(200, 60, 18)};
  TPic Sub{kW, kH, BackdropPixels(kW, kH, 19)};
};

const TFrameLayout& Layout() {
  static const TFrameLayout layout;
  return layout;
}
const TFramePictures& Pictures() {
  static const TFramePictures pictures;
  return pictures;
}

class TZerantFrame {
 public:
  explicit TZerantFrame(int bitCount = 32)
      : pictures_(bitCount), dest_(kW, kH, pictures_.Format()) {
    const TFramePictures& p = Pictures();
    const auto add = [this](const char* name, const TFramePictures::TPic& pic) {
      return &pictures_.Add(name, pic.W, pic.H, pic.Pixels);
    };
    backdrop_ = add("BK.jpg", p.Backdrop);
    planet_ = add("moonth.bmp", p.Planet);
    pickup_ = add("Kc.bmp", p.Pickup);
    object_ = add("MET1.bmp", p.Object);
    missile_ = add("Missile.bmp", p.Missile);
    explosion_ = add("Explosion.jpg", p.Explosion);
    panel_ = add("Panel.bmp", p.Panel);
    pal_ = add("Pal01.bmp", p.Pal);
    sub_ = add("Sub.jpg", p.Sub);
    for (int i = 0; i < 1000; ++i) colors_[i] = dest_.NativeFromRGB(255, 255, 200 + i % 56);
  }

  void Draw() {
    const TFrameLayout& l = Layout();
    dest_.Fill(0);
    for (int i = 0; i < 1000; ++i) dest_.SetPixel(l.Pixels[i].X, l.Pixels[i].Y, colors_[i]);
    backdrop_->Draw(dest_, 0, 0, 0);
    planet_->Draw(dest_, 300, 200, 0);
    for (const TPlaced& o : l.Pickups)
      pickup_->DrawRotated(dest_, o.X, o.Y, 24, 24, 0, 0.5, 0.5, o.Angle);
    for (const TPlaced& o : l.Objects)
      object_->DrawRotated(dest_, o.X, o.Y, 48, 48, 0, 0.5, 0.5, o.Angle);
    for (const TPlaced& o : l.Missiles) {
      missile_->DrawRotatedAdditive(dest_, o.X, o.Y, 16, 16, 0, 0.5, 0.5, o.Angle, 155);
    }
    for (int i = 0; i < 10; ++i) {
      const TPlaced& e = l.Explosions[i];
      const int r = l.Radius[i];
      explosion_->DrawAdditive(dest_, {e.X - r, e.Y - r, e.X + r, e.Y + r}, 0, l.Alpha[i]);
    }
    panel_->Draw(dest_, 0, kH - 100, 0);
    pal_->Draw(dest_, 580, 10, 0);
    Subtract();
  }

  void Subtract() { sub_->DrawSubtractive(dest_, {0, 0, kW, kH}, 0, 200); }
  TDirectDrawSurface& Dest() { return dest_; }
  const TDirectDrawSurface& SubSurface() const { return *sub_->Surface(); }

 private:
  TBenchPictures pictures_;
  TDirectDrawSurface dest_;
  TPictureCollectionItem *backdrop_, *planet_, *pickup_, *object_, *missile_, *explosion_, *panel_,
      *pal_, *sub_;
  uint32_t colors_[1000];
};

// The same frame through SDL2's software renderer on an SDL surface.
class TSdlFrame {
 public:
  TSdlFrame() {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_XRGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    const TFramePictures& p = Pictures();
    backdrop_ = Texture(p.Backdrop);
    planet_ = Texture(p.Planet);
    pickup_ = Texture(p.Pickup);
    object_ = Texture(p.Object);
    missile_ = Texture(p.Missile);
    explosion_ = Texture(p.Explosion);
    panel_ = Texture(p.Panel);
    pal_ = Texture(p.Pal);
    SDL_SetTextureBlendMode(missile_, SDL_BLENDMODE_ADD);
    SDL_SetTextureAlphaMod(missile_, 155);
    SDL_SetTextureBlendMode(explosion_, SDL_BLENDMODE_ADD);
    // SDL has no saturating subtract: that one pass uses our plain loop on
    // the Sub picture's pixels.
    sub_.resize(static_cast<size_t>(kW) * kH);
    for (size_t i = 0; i < sub_.size(); ++i) sub_[i] = p.Sub.Pixels[i];
    subtract_ = PlainSpanKernel(TFormatKind::XRGB32, TBlendMode::ScaledSubtract, true);
  }
  ~TSdlFrame() {
    for (SDL_Texture* t :
         {backdrop_, planet_, pickup_, object_, missile_, explosion_, panel_, pal_})
      SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }
  bool Ready() const { return renderer_ != nullptr && backdrop_ != nullptr; }

  void Draw() {
    const TFrameLayout& l = Layout();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (int i = 0; i < 1000; ++i) {
      SDL_SetRenderDrawColor(renderer_, 255, 255, static_cast<Uint8>(200 + i % 56), 255);
      SDL_RenderDrawPoint(renderer_, l.Pixels[i].X, l.Pixels[i].Y);
    }
    Copy(backdrop_, 0, 0, kW, kH);
    Copy(planet_, 300, 200, 200, 200);
    for (const TPlaced& o : l.Pickups) Rotated(pickup_, o, 24);
    for (const TPlaced& o : l.Objects) Rotated(object_, o, 48);
    for (const TPlaced& o : l.Missiles) Rotated(missile_, o, 16);
    for (int i = 0; i < 10; ++i) {
      const TPlaced& e = l.Explosions[i];
      const int r = l.Radius[i];
      SDL_SetTextureAlphaMod(explosion_, static_cast<Uint8>(l.Alpha[i]));
      Copy(explosion_, e.X - r, e.Y - r, 2 * r, 2 * r);
    }
    Copy(panel_, 0, kH - 100, kW, 100);
    Copy(pal_, 580, 10, 200, 60);
    SDL_RenderFlush(renderer_);
    Subtract();
  }

  void Subtract() {
    TSpanParams params;
    params.Alpha = 200;
    params.Key = 0xFF00FF;
    for (int y = 0; y < kH; ++y) {
      subtract_(static_cast<uint8_t*>(target_->pixels) + static_cast<size_t>(y) * target_->pitch,
                reinterpret_cast<const uint8_t*>(sub_.data() + static_cast<size_t>(y) * kW), kW,
                params);
    }
  }

 private:
  SDL_Texture* Texture(const TFramePictures::TPic& pic) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pic.Pixels.data()), pic.W, pic.H,
                                           32, pic.W * 4, SDL_PIXELFORMAT_XRGB8888);
    SDL_SetColorKey(s, SDL_TRUE, 0xFF00FF);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    return t;
  }
  void Copy(SDL_Texture* t, int x, int y, int w, int h) {
    const SDL_Rect r{x, y, w, h};
    SDL_RenderCopy(renderer_, t, nullptr, &r);
  }
  void Rotated(SDL_Texture* t, const TPlaced& o, int size) {
    const SDL_Rect r{o.X - size / 2, o.Y - size / 2, size, size};
    SDL_RenderCopyEx(renderer_, t, nullptr, &r, o.Angle * 360.0 / 256.0, nullptr, SDL_FLIP_NONE);
  }

  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture *backdrop_ = nullptr, *planet_ = nullptr, *pickup_ = nullptr, *object_ = nullptr,
              *missile_ = nullptr, *explosion_ = nullptr, *panel_ = nullptr, *pal_ = nullptr;
  std::vector<uint32_t> sub_;
  TSpanKernel subtract_ = nullptr;
};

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
  const TDirectDrawSurface& src = frame.SubSurface();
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
  TDirectDrawSurface& dest = zerant.Dest();
  const TDirectDrawSurface& src = zerant.SubSurface();
  const size_t bytes = static_cast<size_t>(dest.Pitch()) * dest.Height();
  std::pair<double, double> frames, passes;
  for (auto _ : state) {
    // Each renderer on its own, as a game runs one of them: drawn in turns,
    // each would find the other's pictures in the caches.
    frames = {MedianMs(101, [&] { zerant.Draw(); }), MedianMs(31, [&] { sdl.Draw(); })};
    passes = {MedianMs(301, [&] { zerant.Subtract(); }),
              MedianMs(301, [&] { std::memcpy(dest.Bits(), src.Bits(), bytes); })};
  }
  state.counters["Zerant_ms"] = frames.first;
  state.counters["SDL2_ms"] = frames.second;
  state.counters["SDL2_per_Zerant"] = frames.second / frames.first;  // target: at least 4
  state.counters["Subtract_ms"] = passes.first;
  state.counters["memcpy_ms"] = passes.second;
  state.counters["Subtract_per_memcpy"] = passes.first / passes.second;  // target: at most 1.3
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
