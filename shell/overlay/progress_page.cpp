/*
 * Runs the settings panel's progress page: a scrolling list of export and import lines over a
 * window with a heading and a few facts. Open resets the selection and status and calls Reload,
 * which rebuilds the lines from the platform. A platform that can pick files gets a download line
 * and a pick line; any other gets one export line per exchange folder and one import line per
 * progress file found in them. Keys, pad buttons and the mouse all move the selection through
 * Select, which keeps it and the first shown line within the list, and run the chosen line through
 * Act. Paint draws from the same lines_, first_ and selected_ state.
 */
#include "shell/overlay/progress_page.h"

#include <algorithm>
#include <optional>
#include <set>

#include "base/os/system.h"
#include "base/text/cp1250.h"
#include "base/text/paths.h"
#include "base/text/time_stamp.h"
#include "campaign/progress_file.h"
#include "media/canvas/canvas.h"
#include "media/input/dxinput.h"
#include "shell/game_window.h"
#include "shell/overlay/list_keys.h"

namespace zerant {

namespace {

// One window over the panel's four, above its steel bar, as the recordings
// page stands: the heading, the facts, then the lines.
constexpr int kWindowLeft = 50;
constexpr int kWindowTop = 50;
constexpr int kWindowRight = 750;
constexpr int kWindowBottom = 440;
constexpr int kPadding = 10;
constexpr int kFactsTop = 76;
// Facts are drawn 20 pixels apart from y 76, so four facts end before the first line at 160.
constexpr int kFactStep = 20;
constexpr int kFirstLineTop = 160;
// Each line is 24 high on a 26 step, leaving a 2-pixel gap between lines.
constexpr int kLineStep = 26;
constexpr int kLineHeight = 24;
// Labels get the part left of this, less padding on both sides (420 pixels), and details are
// right-aligned in the rest.
constexpr int kDetailLeft = 440;  // from the line's left edge
constexpr const char* kFont = "Verdana";
constexpr int kHeadingFontSize = 12;
constexpr int kLineFontSize = 10;

constexpr TColor kLabelInk = 0xFFFFFF;
constexpr TColor kValueInk = 0x00C8FF;  // the orange of the windows' corners

struct TFoundFile {
  std::string Path;
  std::string Folder;
  int64_t Modified = 0;
};

// The progress files in the folders, newest first; a folder named twice
// (a desktop that is the home folder, say) is looked in once.
std::vector<TFoundFile> FindProgressFiles(const std::vector<TExchangeFolder>& folders) {
  std::vector<TFoundFile> found;
  // Folders are compared after WithTrailingSlash, and a path already in the set is skipped, so the
  // same folder given twice is read once.
  std::set<std::string> looked;
  for (const TExchangeFolder& folder : folders) {
    const std::string path = WithTrailingSlash(folder.Path);
    if (!looked.insert(path).second) continue;
    for (const std::string& name : os::FolderEntries(path)) {
      if (!NamesAProgressFile(name)) continue;
      const os::TEntryInfo entry = os::Look(path + name);
      // Only plain files whose names pass NamesAProgressFile become lines.
      if (entry.Kind != os::TEntryKind::File) continue;
      found.push_back({path + name, folder.Name, entry.Modified});
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const TFoundFile& a, const TFoundFile& b) {
    // Newest first; equal times fall back to path order, so the list keeps the same order from one
    // reload to the next.
    return a.Modified != b.Modified ? a.Modified > b.Modified : a.Path < b.Path;
  });
  return found;
}

}  // namespace

TProgressPage::TBox TProgressPage::Area() {
  return {kWindowLeft, kWindowTop, kWindowRight, kWindowBottom};
}

TProgressPage::TBox TProgressPage::LineBox(int shown) {
  // Line slot k starts at 160 + 26k: slot 2 spans y 212 to 236, inset 5 pixels from the window's
  // sides.
  const int top = kFirstLineTop + shown * kLineStep;
  return {kWindowLeft + 5, top, kWindowRight - 5, top + kLineHeight};
}

void TProgressPage::Open() {
  open_ = true;
  selected_ = 0;
  first_ = 0;
  status_.clear();
  // The selection is reset before Reload, so Reload's final Select starts from the top line.
  Reload();
}

void TProgressPage::Close() {
  open_ = false;
  // Lines are dropped on close; the next Open builds them again.
  lines_.clear();
}

void TProgressPage::Reload() {
  lines_.clear();
  Platform& platform = game_.platform();
  if (platform.CanPickFiles()) {
    // These two lines have empty paths: the export chooses its own name, and the pick asks the
    // player for a file.
    lines_.push_back({TProgressAction::Download, "Export: download a progress file",
                      "progress, settings, best times", ""});
    lines_.push_back({TProgressAction::PickFile, "Import a progress file",
                      "choose a " + std::string(kProgressFileExtension) + " file", ""});
  } else {
    // The labels and details are converted to Windows-1250 for drawing, while Path keeps the UTF-8
    // form that the export and import calls take.
    const std::vector<TExchangeFolder> folders = game_.ExchangeFolders();
    for (const TExchangeFolder& folder : folders) {
      lines_.push_back({TProgressAction::ExportTo, "Export to " + folder.Name,
                        Utf8ToCp1250(folder.Path), folder.Path});
    }
    for (const TFoundFile& file : FindProgressFiles(folders)) {
      const os::TLocalTime when = os::LocalTimeOf(file.Modified / 10000000);
      lines_.push_back({TProgressAction::ImportFile, "Import " + Utf8ToCp1250(NameOf(file.Path)),
                        file.Folder + ", " + ShortTimeStamp(when), file.Path});
    }
  }
  // Re-clamps the kept selection and scroll to the new list, which can grow or shrink, for example
  // after an export adds a file.
  Select(selected_);
}

std::vector<std::string> TProgressPage::Facts() const {
  std::vector<std::string> facts;
  facts.push_back("Campaign: open to mission " +
                  std::to_string(std::max(game_.CampaignReached, 1)));
  facts.push_back("A progress file holds the campaign, the settings and the best times;");
  facts.push_back("importing one never takes the campaign or a best time back.");
  // The storage fact appears only for Kept and MayBeCleared, so there are three or four facts;
  // Paint colours the first and the fourth as values.
  switch (game_.platform().StorageState()) {
    case StorageKeeping::Kept:
      facts.push_back("Storage: kept by the browser");
      break;
    case StorageKeeping::MayBeCleared:
      facts.push_back("Storage: the browser may clear it; export a copy to be safe");
      break;
    default:
      break;
  }
  return facts;
}

void TProgressPage::Select(int index) {
  const int count = static_cast<int>(lines_.size());
  // The index is kept within 0 to count - 1, or at 0 for an empty list; Tab on the last line
  // therefore stays there.
  selected_ = std::clamp(index, 0, std::max(count - 1, 0));
  if (selected_ < first_) first_ = selected_;
  // Scrolls just far enough that the selected line is the last one shown.
  if (selected_ >= first_ + kLinesShown) first_ = selected_ - kLinesShown + 1;
  // Keeps the window from scrolling past the end, so no blank slots show below a list that is
  // longer than the page.
  first_ = std::clamp(first_, 0, std::max(count - kLinesShown, 0));
}

void TProgressPage::Act() {
  if (lines_.empty()) return;
  // A copy, because the export branch calls Reload, which replaces lines_.
  const TProgressLine line = lines_[static_cast<size_t>(selected_)];
  std::string reason;
  std::string written;
  switch (line.Action) {
    case TProgressAction::Download:
    case TProgressAction::ExportTo:
      // On failure the reason goes to the status line and nothing is reloaded.
      if (!game_.ExportProgress(line.Path, written, reason)) {
        status_ = "Cannot export the progress: " + Utf8ToCp1250(reason);
        return;
      }
      // A download neither reloads nor shows a notice; the status only names the file.
      if (line.Action == TProgressAction::Download) {
        status_ = "Downloading " + Utf8ToCp1250(written);
        return;
      }
      status_ = "Exported to " + Utf8ToCp1250(written);
      // The notice has room for the whole path where the status line may cut it.
      game_.Notice(status_);
      // Reloading lists the file just written as a new import line.
      Reload();
      return;
    case TProgressAction::PickFile:
      reason = game_.platform().PickFile(kProgressFileExtension);
      // An empty reason means the picker opened; the chosen file arrives later, outside this
      // method.
      status_ = reason.empty() ? "Choose the progress file to import"
                               : "Cannot choose a file: " + Utf8ToCp1250(reason);
      return;
    case TProgressAction::ImportFile: {
      std::string said;
      // The import's result is not tested: its message becomes the status and a notice either way.
      game_.ImportProgress(line.Path, said);
      status_ = Utf8ToCp1250(said);
      game_.Notice(status_);
      return;
    }
  }
}

void TProgressPage::KeyDown(int virtualKey) {
  // The shared list keys come first, and Select clamps whatever index they return.
  if (const std::optional<int> line =
          ListLineAfterKey(virtualKey, selected_, static_cast<int>(lines_.size()), kLinesShown)) {
    Select(*line);
    return;
  }
  switch (virtualKey) {
    case VK_TAB:
      // Tab only moves down and stops at the last line.
      Select(selected_ + 1);
      break;
    case VK_RETURN:
    case VK_SPACE:
      Act();
      break;
    case VK_ESCAPE:
    case VK_BACK:
      Close();
      break;
    default:
      break;
  }
}

void TProgressPage::PadButtonDown(PadButton button) {
  switch (button) {
    case PadButton::DPadUp:
      // The pad moves one line at a time; Select clamps at both ends.
      Select(selected_ - 1);
      break;
    case PadButton::DPadDown:
      Select(selected_ + 1);
      break;
    case PadButton::A:
      Act();
      break;
    case PadButton::B:
    case PadButton::Back:
      Close();
      break;
    default:
      break;
  }
}

int TProgressPage::LineAt(int x, int y) const {
  for (int shown = 0; shown < kLinesShown; ++shown) {
    const TBox box = LineBox(shown);
    const int index = first_ + shown;
    // Slots past the end of a short list do not count, so a click there chooses nothing.
    if (index < static_cast<int>(lines_.size()) && x >= box.Left && x < box.Right && y >= box.Top &&
        y < box.Bottom) {
      return index;
    }
  }
  // -1: the point is on no shown line.
  return -1;
}

void TProgressPage::MouseEvent(const PlatformEvent& event) {
  if (event.type == PlatformEvent::Type::MouseWheel) {
    const int count = static_cast<int>(lines_.size());
    // The wheel's Y is subtracted, so a positive Y scrolls toward the top. The selection is then
    // pulled into the visible lines, and then limited to the list, which can be shorter than a
    // page.
    first_ = std::clamp(first_ - event.Y, 0, std::max(count - kLinesShown, 0));
    selected_ = std::clamp(selected_, first_, std::max(first_ + kLinesShown - 1, 0));
    selected_ = std::min(selected_, std::max(count - 1, 0));
    return;
  }
  const int line = LineAt(event.X, event.Y);
  // Points off every line are ignored for every event type, before the type is checked.
  if (line < 0) return;
  if (event.type == PlatformEvent::Type::MouseMove) {
    Select(line);
  } else if (event.type == PlatformEvent::Type::MouseDown) {
    // A click works its line, as a click on the panel's rows does.
    Select(line);
    Act();
  }
}

void TProgressPage::Paint(TDirectDrawSurface& frame) {
  TGameWindow& g = game_;
  if (TPictureCollectionItem* window = g.ImageList.Items.TryFind("okno.jpg")) {
    window->DrawRotated(frame, kWindowLeft, kWindowTop, kWindowRight - kWindowLeft,
                        kWindowBottom - kWindowTop, 0, 0.0, 0.0, 0);
  } else {
    // The fallback is a dark fill over the same box when the data set has no window picture.
    FillBox(frame, kWindowLeft, kWindowTop, kWindowRight, kWindowBottom, 0x202020);
  }
  // The highlight is drawn only when the selected line is among those shown, which the wheel can
  // leave otherwise.
  if (!lines_.empty() && selected_ >= first_ && selected_ < first_ + kLinesShown) {
    const TBox box = LineBox(selected_ - first_);
    // The highlight is drawn before any text, so the labels lie on top of the lightened row and
    // its glow.
    LightenBox(frame, box.Left, box.Top, box.Right, box.Bottom);
    GlowBox(g.ImageList.Items, frame, box.Left, box.Top, box.Right, box.Bottom);
  }

  TDirectDrawSurfaceCanvas& canvas = frame.Canvas();
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Font.Name = kFont;
  canvas.Font.Bold = false;
  canvas.Font.Size = kHeadingFontSize;
  canvas.Font.Color = kLabelInk;
  canvas.TextOut(kWindowLeft + 10, kWindowTop, "Progress");
  canvas.Font.Size = kLineFontSize;
  const int inner = kWindowRight - kWindowLeft - 2 * kPadding;
  const std::vector<std::string> facts = Facts();
  for (size_t i = 0; i < facts.size(); ++i) {
    // The value colour falls on the campaign fact and on the storage fact when it is present.
    canvas.Font.Color = i == 0 || i == 3 ? kValueInk : kLabelInk;
    canvas.TextOut(kWindowLeft + kPadding, kFactsTop + static_cast<int>(i) * kFactStep,
                   FitText(canvas, facts[i], inner));
  }
  const int end = std::min(first_ + kLinesShown, static_cast<int>(lines_.size()));
  for (int i = first_; i < end; ++i) {
    const TProgressLine& line = lines_[static_cast<size_t>(i)];
    const TBox box = LineBox(i - first_);
    const int top = box.Top + 5;
    canvas.Font.Color = kLabelInk;
    canvas.TextOut(box.Left + kPadding, top,
                   FitText(canvas, line.Label, kDetailLeft - 2 * kPadding));
    canvas.Font.Color = kValueInk;
    // Details get 745 - 10 - (55 + 440) = 240 pixels and keep their end, where a path's file name
    // is.
    const int detailWidth = box.Right - kPadding - (box.Left + kDetailLeft);
    const std::string detail = FitText(canvas, line.Detail, detailWidth, true);
    canvas.TextOut(box.Right - kPadding - canvas.TextWidth(detail), top, detail);
  }
  // An empty list happens only on a platform without a file picker and with no exchange folders,
  // since the picker branch always adds two lines.
  if (lines_.empty()) {
    canvas.Font.Color = kLabelInk;
    canvas.TextOut(kWindowLeft + kPadding, kFirstLineTop + 5, "No folder to export to");
  }
  // The range shown as "first+1-first+kLinesShown of N" never passes N, because first_ is clamped
  // to at most count - kLinesShown.
  if (static_cast<int>(lines_.size()) > kLinesShown) {
    const std::string place = std::to_string(first_ + 1) + "-" +
                              std::to_string(first_ + kLinesShown) + " of " +
                              std::to_string(lines_.size());
    canvas.Font.Color = kValueInk;
    canvas.TextOut(kWindowRight - kPadding - canvas.TextWidth(place), kWindowTop + 2, place);
  }
  // Releases the canvas taken from frame.Canvas() at the start of the text drawing.
  canvas.Release();
}

}  // namespace zerant
