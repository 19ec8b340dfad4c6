// Canvas costs per frame: the menu's buttons (measure, then draw), the
// flight panel's texts, the star field, and a text never drawn before.
#include <benchmark/benchmark.h>

#include <string>

#include "media/canvas/canvas.h"

namespace zerant {
namespace {

void CanvasMenuButtons(benchmark::State& state) {
  TDirectDrawSurface surface(800, 600, TPixelFormat::ForBitCount(static_cast<int>(state.range(0))));
  TDirectDrawSurfaceCanvas& canvas = surface.Canvas();
  canvas.Font.Name = "Verdana";
  canvas.Font.Size = 25;
  canvas.Brush.Style = TBrushStyle::bsClear;
  const char* texts[] = {"Kampa\xF2", "Jednotliv\xE1 mise", "Informace",
                         "O h\xF8"
                         "e",
                         "Konec"};
  for (auto _ : state) {
    int y = 50;
    for (const char* text : texts) {
      benchmark::DoNotOptimize(canvas.TextWidth(text));
      canvas.Font.Color = y == 90 ? 0xFFFFFF : 0;
      canvas.TextOut(50, y, text);
      y += 40;
    }
    canvas.Release();
  }
}
BENCHMARK(CanvasMenuButtons)->Arg(32)->Arg(16);

void CanvasFlightPanel(benchmark::State& state) {
  TDirectDrawSurface surface(800, 600, TPixelFormat::ForBitCount(static_cast<int>(state.range(0))));
  TDirectDrawSurfaceCanvas& canvas = surface.Canvas();
  canvas.Font.Color = 0xFFFFFF;
  int score = 0;
  for (auto _ : state) {
    canvas.Brush.SetColor(0xFF0000);
    canvas.Pen.Color = 0xFF0000;
    canvas.Rectangle(7, 551, 7 + 80, 562);
    canvas.Brush.SetColor(0x0000FF);
    canvas.Pen.Color = 0x0000FF;
    canvas.Rectangle(7, 577, 7 + 35, 588);
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.TextOut(710, 550, std::to_string(score / 8) + "\x80");  // the score changes now and then
    canvas.TextOut(710, 576, "Cheat mode Off");
    canvas.Release();
    ++score;
  }
}
BENCHMARK(CanvasFlightPanel)->Arg(32)->Arg(16);

void CanvasStars(benchmark::State& state) {
  TDirectDrawSurface surface(800, 600, TPixelFormat::ForBitCount(32));
  TDirectDrawSurfaceCanvas& canvas = surface.Canvas();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) canvas.SetPixel((i * 797) % 800, (i * 601) % 600, 0xFFFFFF);
    canvas.Release();
  }
}
BENCHMARK(CanvasStars);

// The worst case: every frame a text no font has kept (measured and rendered).
void CanvasNewText(benchmark::State& state) {
  TDirectDrawSurface surface(800, 600, TPixelFormat::ForBitCount(32));
  TDirectDrawSurfaceCanvas& canvas = surface.Canvas();
  canvas.Font.Name = "Verdana";
  canvas.Font.Size = 25;
  canvas.Brush.Style = TBrushStyle::bsClear;
  int n = 0;
  for (auto _ : state) canvas.TextOut(300, 280, "Mise \xE8. " + std::to_string(n++));
}
BENCHMARK(CanvasNewText);

}  // namespace
}  // namespace zerant

namespace zerant {
namespace {

// The debug overlay's boxes: sixty red rectangles edged in white, the size
// of the busy mission's pickups and meteorites.
void CanvasDebugBoxes(benchmark::State& state) {
  TDirectDrawSurface surface(800, 600, TPixelFormat::ForBitCount(static_cast<int>(state.range(0))));
  TDirectDrawSurfaceCanvas& canvas = surface.Canvas();
  for (auto _ : state) {
    for (int i = 0; i < 60; ++i) {
      const int size = i < 50 ? 24 : 58;
      const int x = (i * 131) % 740, y = (i * 83) % 540;
      canvas.Brush.SetColor(0x0000FF);
      canvas.Pen.Color = 0xFFFFFF;
      canvas.Rectangle(x, y, x + size, y + size);
      canvas.Release();
    }
  }
}
BENCHMARK(CanvasDebugBoxes)->Arg(32)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zerant
