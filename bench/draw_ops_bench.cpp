// Each drawing operation of the picture list at 32 and 16 bits per pixel.
#include <benchmark/benchmark.h>

#include "draw_bench_support.h"

namespace zerant::bench {
namespace {

struct TOpScene {
  // Members are initialised in declaration order, not in this list's order: pictures must stay
  // declared first because every Add call and dest's format read it.
  explicit TOpScene(int bitCount)
      : pictures(bitCount),
        backdrop(pictures.Add("Backdrop.jpg", 800, 600, BackdropPixels(800, 600, 1))),
        planet(pictures.Add("Planet.bmp", 200, 200, SpritePixels(200, 200, 2))),
        object(pictures.Add("Met1.bmp", 48, 48, SpritePixels(48, 48, 3))),
        missile(pictures.Add("Missile.bmp", 16, 16, SpritePixels(16, 16, 4))),
        explosion(pictures.Add("Explosion.jpg", 64, 64, SpritePixels(64, 64, 5))),
        sub(pictures.Add("Sub.jpg", 800, 600, BackdropPixels(800, 600, 6))),
        dest(800, 600, pictures.Format()) {
    // The target is filled once with a plain colour; each later draw lands on whatever earlier
    // iterations left there.
    dest.Fill(dest.NativeFromRGB(90, 120, 150));
  }
  TBenchPictures pictures;
  TPictureCollectionItem& backdrop;
  TPictureCollectionItem& planet;
  TPictureCollectionItem& object;
  TPictureCollectionItem& missile;
  TPictureCollectionItem& explosion;
  TPictureCollectionItem& sub;
  TDirectDrawSurface dest;
};

void Draw800x600(benchmark::State& state) {
  // range(0) is the depth, 32 or 16, taken from the registrations below.
  TOpScene s(static_cast<int>(state.range(0)));
  for (auto _ : state) s.backdrop.Draw(s.dest, 0, 0, 0);
  // Handing the pixels to DoNotOptimize after the loop keeps the drawing's result observable.
  benchmark::DoNotOptimize(s.dest.Bits());
}

void Draw200x200Keyed(benchmark::State& state) {
  TOpScene s(static_cast<int>(state.range(0)));
  for (auto _ : state) s.planet.Draw(s.dest, 300, 200, 0);
  benchmark::DoNotOptimize(s.dest.Bits());
}

void DrawAdditive86(benchmark::State& state) {
  TOpScene s(static_cast<int>(state.range(0)));
  const int alpha = static_cast<int>(state.range(1));
  // The box from 100 to 186 is 86 pixels a side while the explosion picture is 64x64, so this draw
  // scales; range(1) is the alpha, 255 or 128.
  for (auto _ : state) s.explosion.DrawAdditive(s.dest, {100, 100, 186, 186}, 0, alpha);
  benchmark::DoNotOptimize(s.dest.Bits());
}

void DrawSubtractiveFullScreen(benchmark::State& state) {
  TOpScene s(static_cast<int>(state.range(0)));
  const int alpha = static_cast<int>(state.range(1));
  // The box matches the 800x600 picture and the whole target, so nothing is scaled; range(1) is
  // the alpha, 255 or 200.
  for (auto _ : state) s.sub.DrawSubtractive(s.dest, {0, 0, 800, 600}, 0, alpha);
  benchmark::DoNotOptimize(s.dest.Bits());
}

void DrawRotated48(benchmark::State& state) {
  TOpScene s(static_cast<int>(state.range(0)));
  int angle = 0;
  // The angle rises by one each iteration, so the timing covers many angles instead of a single
  // one.
  for (auto _ : state) s.object.DrawRotated(s.dest, 300, 300, 48, 48, 0, 0.5, 0.5, angle++);
  benchmark::DoNotOptimize(s.dest.Bits());
}

void DrawRotatedAdditive16(benchmark::State& state) {
  TOpScene s(static_cast<int>(state.range(0)));
  int angle = 0;
  for (auto _ : state) {
    s.missile.DrawRotatedAdditive(s.dest, 300, 300, 16, 16, 0, 0.5, 0.5, angle++, 155);
  }
  benchmark::DoNotOptimize(s.dest.Bits());
}

void DrawWaved200(benchmark::State& state) {
  TOpScene s(static_cast<int>(state.range(0)));
  const int alpha = static_cast<int>(state.range(1));
  int phase = 0;
  // The phase rises by one each iteration, in the same way as the angle above.
  for (auto _ : state) s.planet.DrawWaved(s.dest, 300, 200, 200, 200, 0, 8, 3, phase++, alpha);
  benchmark::DoNotOptimize(s.dest.Bits());
}

BENCHMARK(Draw800x600)->Arg(32)->Arg(16)->ArgName("bits");
BENCHMARK(Draw200x200Keyed)->Arg(32)->Arg(16)->ArgName("bits");
// ArgsProduct registers every pairing, four runs in all, for example bits:16/alpha:128.
BENCHMARK(DrawAdditive86)->ArgsProduct({{32, 16}, {255, 128}})->ArgNames({"bits", "alpha"});
BENCHMARK(DrawSubtractiveFullScreen)
    ->ArgsProduct({{32, 16}, {255, 200}})
    ->ArgNames({"bits", "alpha"});
BENCHMARK(DrawRotated48)->Arg(32)->Arg(16)->ArgName("bits");
BENCHMARK(DrawRotatedAdditive16)->Arg(32)->Arg(16)->ArgName("bits");
BENCHMARK(DrawWaved200)->ArgsProduct({{32, 16}, {255, 128}})->ArgNames({"bits", "alpha"});

}  // namespace
}  // namespace zerant::bench
