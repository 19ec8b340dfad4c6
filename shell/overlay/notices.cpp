#include "shell/overlay/notices.h"

#include <algorithm>

#include "base/capacities.h"
#include "media/canvas/canvas.h"
#include "shell/overlay/overlay_drawing.h"

namespace zerant {

namespace {

// Inside the 800 x 600 a full screen shows, clear of the flight panel's
// figures at the bottom and the debug overlay at the top left.
constexpr int kRight = kDisplayWidth - 10;
constexpr int kTop = 10;
constexpr int kPadding = 5;
constexpr int kGap = 4;
constexpr int kMaxWidth = kDisplayWidth - 40;
constexpr TColor kInk = 0xFFFFFF;

std::string KindOf(const std::string& text) {
  const size_t colon = text.find(':');
  return colon == std::string::npos ? text : text.substr(0, colon);
}

bool SameKind(const std::string& a, const std::string& b) {
  // "Sound off" and "Sound on" are one kind, as are two screenshots.
  const std::string first = KindOf(a);
  const std::string second = KindOf(b);
  const size_t space = first.find(' ');
  return first == second ||
         (space != std::string::npos && second.compare(0, space + 1, first, 0, space + 1) == 0);
}

}  // namespace

void TNotices::Show(const std::string& text, uint32_t now) {
  shown_.erase(std::remove_if(shown_.begin(), shown_.end(),
                              [&text](const TNotice& n) { return SameKind(n.Text, text); }),
               shown_.end());
  shown_.push_back({text, now + kShowMs});
}

bool TNotices::Expire(uint32_t now) {
  const size_t before = shown_.size();
  // Compared as a difference, so the clock's wrap after 49 days is no matter.
  shown_.erase(
      std::remove_if(shown_.begin(), shown_.end(),
                     [now](const TNotice& n) { return static_cast<int32_t>(n.Until - now) <= 0; }),
      shown_.end());
  return shown_.size() != before;
}

uint32_t TNotices::MillisecondsUntilChange(uint32_t now) const {
  uint32_t soonest = kNoChange;
  for (const TNotice& n : shown_) {
    const int32_t left = static_cast<int32_t>(n.Until - now);
    soonest = std::min(soonest, static_cast<uint32_t>(std::max(left, 0)));
  }
  return soonest;
}

std::vector<std::string> TNotices::Lines(bool paused) const {
  std::vector<std::string> lines;
  if (paused) lines.push_back(kPaused);
  for (const TNotice& n : shown_) lines.push_back(n.Text);
  return lines;
}

void TNotices::Paint(TDirectDrawSurface& frame, const std::vector<std::string>& lines) {
  Paint(frame, lines, kTop, kDisplayHeight);
}

void TNotices::Paint(TDirectDrawSurface& frame, const std::vector<std::string>& lines, int top,
                     int bottom) {
  TDirectDrawSurfaceCanvas& canvas = frame.Canvas();
  canvas.Font.Name = "Verdana";
  canvas.Font.Size = 12;
  canvas.Font.Bold = false;
  canvas.Font.Color = kInk;
  canvas.Brush.Style = TBrushStyle::bsClear;
  for (const std::string& line : lines) {
    // A long path keeps its end, where the file's name is, after the words
    // that say what it is.
    const size_t colon = line.find(": ");
    const std::string head = colon == std::string::npos ? "" : line.substr(0, colon + 2);
    const std::string tail = colon == std::string::npos ? line : line.substr(colon + 2);
    const std::string text =
        head + FitText(canvas, tail, std::max(kMaxWidth - canvas.TextWidth(head), 0), true);
    const int width = canvas.TextWidth(text);
    const int height = canvas.TextHeight(text);
    const int left = kRight - width - 2 * kPadding;
    // Lines that would run past the bottom are left out, the latest first.
    if (top + height + 2 * kPadding > bottom) break;
    DarkenBox(frame, left, top, kRight, top + height + 2 * kPadding);
    canvas.TextOut(left + kPadding, top + kPadding, text);
    top += height + 2 * kPadding + kGap;
  }
  canvas.Release();
}

}  // namespace zerant
