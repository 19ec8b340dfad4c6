/*
 * Paints the strip over a watched flight. It darkens the top band, writes a line naming the
 * flight, the time flown and the playback state, and a line of keys, then draws a progress bar.
 * The text lines use the frame's canvas, which is released before the bar's boxes are filled; with
 * no flight watched nothing is drawn.
 */
#include "shell/overlay/watch_overlay.h"

#include <algorithm>

#include "base/capacities.h"
#include "campaign/best_times.h"
#include "media/canvas/canvas.h"
#include "media/display/surface.h"
#include "screens/flight_watch.h"
#include "shell/overlay/overlay_drawing.h"

namespace zerant {

namespace {

constexpr int kMargin = 8;
constexpr int kBarTop = 30;
constexpr int kBarHeight = 6;
constexpr TColor kInk = 0xFFFFFF;
constexpr TColor kKeysInk = 0x00C8FF;  // the panel's orange
constexpr TColor kBarBack = 0x404040;
constexpr TColor kBarDone = 0x00C8FF;

}  // namespace

void PaintWatchOverlay(TDirectDrawSurface& frame, const TFlightWatch& watch, int tickMs) {
  if (!watch.Active()) return;
  const TFlightRecording& r = watch.Recording();
  // Kept to the display's width, so the strip stays within the game's picture on a wider frame.
  const int width = std::min(frame.Width(), kDisplayWidth);
  DarkenBox(frame, 0, 0, width, kWatchStripHeight);
  TDirectDrawSurfaceCanvas& canvas = frame.Canvas();
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Font.Name = "Verdana";
  canvas.Font.Bold = false;
  canvas.Font.Size = 10;

  const int tick = watch.Playback().Tick();
  const std::string state = watch.Playback().Finished() ? "The end"
                            : watch.Paused              ? "Paused"
                                                        : std::to_string(watch.Speed) + "x";
  const std::string right =
      FlightTimeText(tick, tickMs) + " / " + FlightTimeText(r.Ticks(), tickMs) + "   " + state;
  const std::string left = "Watching " + r.MissionTitle + ", " + r.ShipName + ", " +
                           FlightResultText(r.Result) + (r.CheatMode ? ", cheat keys" : "");
  canvas.Font.Color = kInk;
  const int rightWidth = canvas.TextWidth(right);
  canvas.TextOut(width - kMargin - rightWidth, 4, right);
  // The right text is measured first; the left text is cut to what remains after three margins:
  // left edge, gap and right edge.
  canvas.TextOut(kMargin, 4, FitText(canvas, left, width - 3 * kMargin - rightWidth));
  canvas.Font.Size = 8;
  canvas.Font.Color = kKeysInk;
  canvas.TextOut(
      kMargin, 18,
      FitText(canvas, "Space, A: pause    Right: one tick    Up, Down: speed    Esc, B: leave",
              width - 2 * kMargin));
  canvas.Release();

  const int barRight = width - kMargin;
  FillBox(frame, kMargin, kBarTop, barRight, kBarTop + kBarHeight, kBarBack);
  // At least 1, so an empty recording does not divide by zero.
  const int ticks = std::max(r.Ticks(), 1);
  // The product is taken in long long against overflow, and tick is capped so the bar never passes
  // its end. For example, width 640 gives barRight 632 and a span of 624; tick 150 of 300 gives 8
  // + 624 * 150 / 300 = 320.
  const int done = kMargin + static_cast<int>(static_cast<long long>(barRight - kMargin) *
                                              std::min(tick, ticks) / ticks);
  FillBox(frame, kMargin, kBarTop, done, kBarTop + kBarHeight, kBarDone);
}

}  // namespace zerant
