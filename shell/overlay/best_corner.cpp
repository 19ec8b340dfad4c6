// The selected mission's best time, over the corner of its preview on the
// choice screen.
#include "base/files/file_search.h"
#include "base/os/system.h"
#include "campaign/best_times.h"
#include "media/canvas/canvas.h"
#include "shell/game_window.h"
#include "shell/overlay/overlay_drawing.h"

namespace zerant {

namespace {

// The mission window's display on the choice screen.
constexpr int kLeft = 56;
// The strip starts at 256. The board list drawn in board_corner starts at 274, just below it.
constexpr int kTop = 256;
constexpr int kPadding = 3;
constexpr TColor kInk = 0x00C8FF;

}  // namespace

std::string TGameWindow::SelectedMissionBest() {
  // This is the same choice-screen test that SelectedMissionBoard uses.
  const bool choice = MenuActive && !IntroRunning && MenuButtons[kButtonStart].Visible;
  if (!choice || BestTimesFile.empty()) return {};
  const int index = CampaignMode ? CampaignIndex : MissionIndex;
  if (index < 1 || index > kFileListCapacity) return {};
  const std::string& name = CampaignMode ? CampaignFiles[index] : MissionFiles[index];
  if (name.empty()) return {};
  const std::string path = ResolvePathCase((CampaignMode ? CampaignFolder : DataFolder) + name);
  // Read again only when the selection, the mission file or the bests changed.
  const std::string key = path + "|" + std::to_string(os::Look(path).Modified) + "|" +
                          std::to_string(os::Look(BestTimesFile).Modified) + "|" +
                          std::to_string(Timer.Interval());
  if (key == bestKey_) return bestText_;
  bestKey_ = key;
  // Cleared first, so a mission with no best gives an empty text and PaintBestCorner draws
  // nothing.
  bestText_.clear();
  const std::optional<TBestFlight> best =
      MissionBest(CampaignMode ? CampaignFolder : DataFolder, name);
  if (best) {
    bestText_ = "Best " + FlightTimeText(best->Ticks, Timer.Interval()) + ", " +
                std::to_string(best->Money) + " \x80";
  }
  return bestText_;
}

// Measures the text first so the dark box fits it with kPadding on each side. For example, width
// 100 and height 13 give a box from 56 to 162 across and from 256 to 275 down.
void PaintBestCorner(TDirectDrawSurface& frame, const std::string& text) {
  if (text.empty()) return;
  TDirectDrawSurfaceCanvas& canvas = frame.Canvas();
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Font.Name = "Verdana";
  canvas.Font.Bold = false;
  canvas.Font.Size = 8;
  canvas.Font.Color = kInk;
  const int width = canvas.TextWidth(text);
  const int height = canvas.TextHeight(text);
  canvas.Release();
  DarkenBox(frame, kLeft, kTop, kLeft + width + 2 * kPadding, kTop + height + 2 * kPadding);
  canvas.TextOut(kLeft + kPadding, kTop + kPadding, text);
  canvas.Release();
}

}  // namespace zerant
