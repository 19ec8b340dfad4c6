// The selected mission's top five on the leaderboard, under its best time
// over the choice screen's mission preview: a line each, name and time, and
// "Watch" at its end (a click on the line downloads the flight and plays it).
#include "campaign/leaderboard_client.h"
#include "media/canvas/canvas.h"
#include "shell/game_window.h"
#include "shell/overlay/overlay_drawing.h"

namespace zerant {

namespace {

// Inside the mission window's display (50, 250, with its frame), under the
// best time's strip.
constexpr int kLeft = 56;
constexpr int kRight = 212;
constexpr int kTop = 274;
constexpr int kLineHeight = 15;
constexpr int kPadding = 3;
constexpr TColor kInk = 0xFFFFFF;
constexpr TColor kValueInk = 0x00C8FF;  // the orange of the windows' corners

}  // namespace

TOverlayBox BoardLineBox(int index) {
  const int top = kTop + kLineHeight * (index + 1);
  return {kLeft, top, kRight, top + kLineHeight};
}

void PaintBoardCorner(TDirectDrawSurface& frame, const TBoard& board) {
  const int lines = static_cast<int>(board.Entries.size());
  DarkenBox(frame, kLeft, kTop, kRight, kTop + kLineHeight * (std::max(lines, 1) + 1) + kPadding);
  TDirectDrawSurfaceCanvas& canvas = frame.Canvas();
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Font.Name = "Verdana";
  canvas.Font.Bold = false;
  canvas.Font.Size = 8;
  canvas.Font.Color = kValueInk;
  canvas.TextOut(kLeft + kPadding, kTop + kPadding, "Leaderboard top five");
  if (lines == 0) {
    canvas.Font.Color = kInk;
    canvas.TextOut(kLeft + kPadding, kTop + kLineHeight + kPadding, "No flights yet");
  }
  const std::string watch = "Watch";
  const int watchWidth = canvas.TextWidth(watch);
  for (int i = 0; i < lines; ++i) {
    const TBoardEntry& entry = board.Entries[static_cast<size_t>(i)];
    const TOverlayBox box = BoardLineBox(i);
    const std::string time = BoardTimeText(entry.Ticks);
    const int timeRight = box.Right - kPadding - watchWidth - 6;
    const int timeLeft = timeRight - canvas.TextWidth(time);
    canvas.Font.Color = kInk;
    const std::string name = std::to_string(i + 1) + " " + entry.Name;
    canvas.TextOut(box.Left + kPadding, box.Top + kPadding,
                   FitText(canvas, name, timeLeft - 4 - box.Left - kPadding));
    canvas.TextOut(timeLeft, box.Top + kPadding, time);
    canvas.Font.Color = kValueInk;
    canvas.TextOut(box.Right - kPadding - watchWidth, box.Top + kPadding, watch);
  }
  canvas.Release();
}

}  // namespace zerant
