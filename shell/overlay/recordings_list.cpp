/*
 * Lists the recorded flights of the game's recordings folder as a scrolling table inside one dark
 * window, and acts on the chosen one. Open and Reload read the folder into entries_, LineOf turns
 * each entry into column texts, and Paint draws the visible slice given by first_ and selected_.
 * Keyboard, mouse and gamepad input all end in MoveTo, Scroll or Act. Act hands the chosen
 * recording to Watch, Keep, Export, Share or Delete, and each leaves its outcome in status_. A
 * Delete happens only on a second request for the same file, with no other action, move or wheel
 * turn in between; deleteAsked_ tracks the first request.
 */
#include "shell/overlay/recordings_list.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/os/system.h"
#include "base/text/cp1250.h"
#include "base/text/paths.h"
#include "base/text/time_stamp.h"
#include "campaign/best_times.h"
#include "media/canvas/canvas.h"
#include "media/input/dxinput.h"
#include "shell/game_window.h"
#include "shell/overlay/list_keys.h"
#include "shell/overlay/overlay_drawing.h"
#include "shell/recording_export.h"

namespace zerant {

namespace {

// One window over the panel's four, above the panel's steel bar: the
// column titles, the lines, and the buttons along its foot.
constexpr int kWindowLeft = 50;
constexpr int kWindowTop = 50;
constexpr int kWindowRight = 750;
constexpr int kWindowBottom = 440;
constexpr int kPadding = 10;
constexpr int kTitlesTop = 74;
constexpr int kFirstLineTop = 94;
// Lines stand 22 apart and are 20 high, so the last shown line (shown 12) spans 358 to 378, above
// the buttons that start at 396.
constexpr int kLineStep = 22;
constexpr int kLineHeight = 20;
constexpr int kButtonTop = 396;
constexpr int kButtonBottom = 428;
constexpr int kButtonGap = 10;
constexpr int kColumnGap = 8;
constexpr const char* kFont = "Verdana";
constexpr int kHeadingFontSize = 12;
constexpr int kLineFontSize = 10;
constexpr int kButtonFontSize = 11;
// One wheel notch moves the view by this many lines.
constexpr int kWheelLines = 3;
// Two clicks on one line this close together watch it.
constexpr uint32_t kDoubleClickMs = 500;

constexpr TColor kLabelInk = 0xFFFFFF;
constexpr TColor kValueInk = 0x00C8FF;  // the orange of the windows' corners

// The columns, left to right, and how wide each is; the mission takes what
// the others leave.
struct TColumn {
  const char* Title;
  int Width;
  // The TRecordingLine field this column shows; Paint reads a cell as lines[n].*Text.
  std::string TRecordingLine::*Text;
  bool AlignRight;
};
constexpr int kMissionWidth = 204;
// Indexed by CellBox's column number. The widths, 622 in all, plus six gaps of 8 make 670, so the
// last column ends at x 735, inside the line's right edge at 745.
const std::array<TColumn, 7> kColumns = {{
    {"Date", 78, &TRecordingLine::Date, false},
    {"Mission", kMissionWidth, &TRecordingLine::Mission, false},
    {"Ship", 110, &TRecordingLine::Ship, false},
    {"Result", 46, &TRecordingLine::Result, false},
    {"Time", 44, &TRecordingLine::Time, true},
    {"Money", 56, &TRecordingLine::Money, true},
    {"", 84, &TRecordingLine::Marks, false},
}};

}  // namespace

// The date goes through the player's local clock, and the time is the recording's tick count at
// tickMs per tick. Marks joins the two flags: kept alone gives "Kept", cheat keys alone give
// "Cheat keys", both give "Kept, cheat keys", and neither leaves it empty.
TRecordingLine LineOf(const TFlightRecording& r, int tickMs) {
  const os::TLocalTime t = os::LocalTimeOf(r.Date);
  TRecordingLine line;
  line.Date = ShortTimeStamp(t);
  line.Mission = r.MissionTitle;
  line.Ship = r.ShipName;
  line.Result = FlightResultText(r.Result);
  line.Time = FlightTimeText(r.Ticks(), tickMs);
  line.Money = std::to_string(r.Money) + " \x80";
  if (r.Kept) line.Marks = "Kept";
  if (r.CheatMode) line.Marks += line.Marks.empty() ? "Cheat keys" : ", cheat keys";
  return line;
}

// The Keep button names what a press would do, so it reads Unkeep for a recording already kept;
// any action not listed, Delete included, falls to the default.
const char* TRecordingsList::ActionLabel(TRecordingAction action, bool selectedKept) {
  switch (action) {
    case TRecordingAction::Watch:
      return "Watch (Enter)";
    case TRecordingAction::Keep:
      return selectedKept ? "Unkeep (K)" : "Keep (K)";
    case TRecordingAction::Export:
      return "Export (X)";
    case TRecordingAction::Share:
      return "Share (L)";
    default:
      return "Delete (Del)";
  }
}

TRecordingsList::TBox TRecordingsList::Area() {
  return {kWindowLeft, kWindowTop, kWindowRight, kWindowBottom};
}

// A line box depends only on the shown position, not on which entry fills it; shown 2, for one,
// spans x 55 to 745 and y 138 to 158.
TRecordingsList::TBox TRecordingsList::LineBox(int shown) {
  const int top = kFirstLineTop + shown * kLineStep;
  return {kWindowLeft + 5, top, kWindowRight - 5, top + kLineHeight};
}

// Each column starts after the widths and gaps of those to its left: column 2 (Ship) begins at 55
// + 10 + (78 + 8) + (204 + 8) = 363 and is 110 wide.
TRecordingsList::TBox TRecordingsList::CellBox(int column, int shown) {
  const TBox line = LineBox(shown);
  int left = line.Left + kPadding;
  for (int c = 0; c < column; ++c) left += kColumns[static_cast<size_t>(c)].Width + kColumnGap;
  return {left, line.Top, left + kColumns[static_cast<size_t>(column)].Width, line.Bottom};
}

// The buttons share the window's inner width of 680 evenly. Without links there are four, each
// (680 - 3 * 10) / 4 = 162 wide, and Delete moves into Share's slot 3, at x 576. With links there
// are five, each 128 wide, and Delete sits in slot 4, at x 612. A button that is not shown gets an
// empty box.
TRecordingsList::TBox TRecordingsList::ButtonBox(TRecordingAction action, bool links) {
  if (!HasButton(action, links)) return {0, 0, 0, 0};
  const int count = links ? kRecordingActionCount : kRecordingActionCount - 1;
  int place = static_cast<int>(action);
  if (!links && action > TRecordingAction::Share) --place;
  const int inner = kWindowRight - kWindowLeft - 2 * kPadding;
  const int width = (inner - (count - 1) * kButtonGap) / count;
  const int left = kWindowLeft + kPadding + place * (width + kButtonGap);
  return {left, kButtonTop, left + width, kButtonBottom};
}

// Starts from the top with no status, no pending Delete question and no half of a double click,
// then reads the folder.
void TRecordingsList::Open() {
  open_ = true;
  selected_ = 0;
  first_ = 0;
  status_.clear();
  deleteAsked_.clear();
  lastClickLine_ = -1;
  // A file the list leaves out is counted, so that none goes unseen.
  std::vector<std::string> unreadable;
  Reload(&unreadable);
  if (!unreadable.empty()) {
    status_ = std::to_string(unreadable.size()) +
              (unreadable.size() == 1 ? " file in the folder is" : " files in the folder are") +
              " no recording this game can read";
  }
}

// Only entries_ is dropped; selected_ and first_ stay until the next Open resets them.
void TRecordingsList::Close() {
  open_ = false;
  entries_.clear();
}

// Reads the folder again; the selection stays on its file, or at its place
// when the file went.
void TRecordingsList::Reload(std::vector<std::string>* unreadable) {
  // Taken before entries_ is replaced, since Chosen points into the old list.
  const std::string chosen = Chosen() ? Chosen()->Path : std::string();
  // Open passes a vector for the files the folder holds but cannot be read as recordings; the
  // other callers pass none.
  entries_ = TRecordingsFolder(game_.RecordingsFolder).List(unreadable);
  // When the chosen path is gone, or nothing was chosen, the old index stays and Select clamps it:
  // once the last of five lines goes, index 4 becomes 3.
  int index = selected_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].Path == chosen) index = static_cast<int>(i);
  }
  Select(index);
}

const TRecordingEntry* TRecordingsList::Chosen() const {
  if (selected_ < 0 || selected_ >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[static_cast<size_t>(selected_)];
}

void TRecordingsList::Select(int index) {
  const int count = static_cast<int>(entries_.size());
  // Clamps the selection into the list, then moves the view just enough to show it. With 20
  // entries, first_ 0 and index 15, first_ becomes 15 - 13 + 1 = 3. An empty list leaves both at
  // 0.
  selected_ = std::clamp(index, 0, std::max(count - 1, 0));
  if (selected_ < first_) first_ = selected_;
  if (selected_ >= first_ + kLinesShown) first_ = selected_ - kLinesShown + 1;
  first_ = std::clamp(first_, 0, std::max(count - kLinesShown, 0));
}

// The player moves to another line: a Delete asked about the last one
// asks again.
void TRecordingsList::MoveTo(int index) {
  deleteAsked_.clear();
  Select(index);
}

// The wheel moves the view; the selection comes along when it would leave it.
void TRecordingsList::Scroll(int lines) {
  const int count = static_cast<int>(entries_.size());
  first_ = std::clamp(first_ + lines, 0, std::max(count - kLinesShown, 0));
  selected_ = std::clamp(selected_, first_, std::max(first_ + kLinesShown - 1, 0));
  selected_ = std::min(selected_, std::max(count - 1, 0));
}

std::vector<TRecordingLine> TRecordingsList::ShownLines() const {
  std::vector<TRecordingLine> lines;
  // Only the visible slice is converted, with the game timer's interval as the tick length.
  const int end = std::min(first_ + kLinesShown, static_cast<int>(entries_.size()));
  for (int i = first_; i < end; ++i) {
    lines.push_back(LineOf(entries_[static_cast<size_t>(i)].Recording, game_.Timer.Interval()));
  }
  return lines;
}

void TRecordingsList::Act(TRecordingAction action) {
  // A second Delete confirms only when nothing came between.
  const std::string asked = deleteAsked_;
  // Cleared before anything else, also when nothing is chosen, so only the Delete branch below can
  // set the question again.
  deleteAsked_.clear();
  if (Chosen() == nullptr) {
    status_ = "No recording chosen";
    return;
  }
  switch (action) {
    case TRecordingAction::Watch:
      Watch();
      break;
    case TRecordingAction::Keep:
      Keep();
      break;
    case TRecordingAction::Export:
      Export();
      break;
    case TRecordingAction::Share:
      Share();
      break;
    default:
      // The question is tied to the file's path, not to the line, so a list that changed under the
      // selection asks again.
      if (asked == Chosen()->Path) {
        Delete();
      } else {
        deleteAsked_ = Chosen()->Path;
        status_ = "Press Delete again to delete this flight (Y on the gamepad)";
      }
      break;
  }
}

void TRecordingsList::Watch() {
  const std::string path = Chosen()->Path;
  // The status is set only when watching cannot start.
  if (game_.WatchFile(path)) {
    // The panel goes; the watching ends where the game was.
    if (game_.SettingsPanel.IsOpen()) game_.ToggleSettingsPanel();
    return;
  }
  status_ = "This flight cannot be watched";
}

void TRecordingsList::Keep() {
  // Flips the recording's kept flag on disk. A reason for refusal comes back in UTF-8 and is
  // converted to Windows-1250 for the page's text, as are the other reasons and paths in this
  // file.
  const bool kept = !Chosen()->Recording.Kept;
  std::string reason;
  if (!TRecordingsFolder(game_.RecordingsFolder).SetKept(Chosen()->Path, kept, reason)) {
    status_ = std::string(kept ? "Cannot keep" : "Cannot unkeep") +
              " this flight: " + Utf8ToCp1250(reason);
    return;
  }
  // The platform hears of the rewritten file before the list is read again. Reload looks the entry
  // up by path, so the selection stays on it, and the Kept mark and the Keep button's label follow
  // the file.
  game_.platform().FileWritten(Chosen()->Path);
  Reload();
  status_ = kept ? "Kept: it stays until you delete it" : "No longer kept";
}

void TRecordingsList::Export() {
  std::string written;
  std::string reason;
  // The browser hands the file over as a download of its own.
  if (std::vector<uint8_t> bytes; ReadRecordingBytes(Chosen()->Path, bytes, reason) &&
                                  game_.platform().OfferDownload(NameOf(Chosen()->Path), bytes)) {
    status_ = "Downloading " + Utf8ToCp1250(NameOf(Chosen()->Path));
    return;
  }
  // written receives where the copy went, which both the status and the notice show.
  if (!ExportRecording(Chosen()->Path, game_.RecordingsFolder, written, reason)) {
    status_ = "Cannot export this flight: " + Utf8ToCp1250(reason);
    return;
  }
  status_ = "Exported to " + Utf8ToCp1250(written);
  // The notice has room for the whole path where the status line may cut it.
  game_.Notice(status_);
}

void TRecordingsList::Share() {
  std::string reason;
  std::vector<uint8_t> bytes;
  if (!ReadRecordingBytes(Chosen()->Path, bytes, reason)) {
    status_ = "Cannot share this flight: " + Utf8ToCp1250(reason);
    return;
  }
  const TFlightRecording& r = Chosen()->Recording;
  // ShareLink returns an empty string when the link is on its way and a reason otherwise. The
  // title is built from the recording's Windows-1250 texts and converted to UTF-8 for the
  // platform.
  reason = game_.platform().ShareLink(Cp1250ToUtf8(r.MissionTitle + ", " + r.ShipName), bytes);
  status_ = reason.empty() ? "A link to this flight is on its way"
                           : "Cannot share this flight: " + Utf8ToCp1250(reason);
}

void TRecordingsList::Delete() {
  std::string reason;
  if (!TRecordingsFolder(game_.RecordingsFolder).Remove(Chosen()->Path, reason)) {
    status_ = "Cannot delete this flight: " + Utf8ToCp1250(reason);
    return;
  }
  game_.platform().FileRemoved(Chosen()->Path);
  // The next line takes its place.
  entries_.erase(entries_.begin() + selected_);
  Reload();
  status_ = "Deleted";
}

void TRecordingsList::KeyDown(int virtualKey) {
  if (const std::optional<int> line =
          ListLineAfterKey(virtualKey, selected_, static_cast<int>(entries_.size()), kLinesShown)) {
    MoveTo(*line);
    return;
  }
  switch (virtualKey) {
    case VK_RETURN:
    case VK_SPACE:
      Act(TRecordingAction::Watch);
      break;
    case 'K':
      Act(TRecordingAction::Keep);
      break;
    case 'X':
      Act(TRecordingAction::Export);
      break;
    case 'L':
      Act(TRecordingAction::Share);
      break;
    case VK_DELETE:
      Act(TRecordingAction::Delete);
      break;
    case VK_ESCAPE:
    case VK_BACK:
      Close();
      break;
    default:
      break;
  }
}

void TRecordingsList::PadButtonDown(PadButton button) {
  switch (button) {
    case PadButton::DPadUp:
      MoveTo(selected_ - 1);
      break;
    case PadButton::DPadDown:
      MoveTo(selected_ + 1);
      break;
    case PadButton::LeftShoulder:
      // The shoulders page by a screenful, and Select clamps a target beyond either end. Export
      // and Share have no gamepad button here.
      MoveTo(selected_ - kLinesShown);
      break;
    case PadButton::RightShoulder:
      MoveTo(selected_ + kLinesShown);
      break;
    case PadButton::A:
      Act(TRecordingAction::Watch);
      break;
    case PadButton::X:
      Act(TRecordingAction::Keep);
      break;
    case PadButton::Y:
      Act(TRecordingAction::Delete);
      break;
    case PadButton::B:
    case PadButton::Back:
      Close();
      break;
    default:
      break;
  }
}

int TRecordingsList::LineAt(int x, int y) const {
  for (int shown = 0; shown < kLinesShown; ++shown) {
    const TBox box = LineBox(shown);
    const int index = first_ + shown;
    // Only shown positions that hold an entry count, and the result is the entry's index in the
    // whole list, not its shown position.
    if (index < static_cast<int>(entries_.size()) && x >= box.Left && x < box.Right &&
        y >= box.Top && y < box.Bottom) {
      return index;
    }
  }
  return -1;
}

void TRecordingsList::MouseEvent(const PlatformEvent& event) {
  if (event.type == PlatformEvent::Type::MouseWheel) {
    deleteAsked_.clear();
    // Y is negated: Y 1 gives Scroll(-3), which moves the view three lines toward the start.
    Scroll(-event.Y * kWheelLines);
    return;
  }
  if (event.type != PlatformEvent::Type::MouseDown) return;
  const bool links = game_.platform().CanShareLinks();
  // Buttons are tested before lines. A button click forgets the last line click, so that click
  // cannot complete a double click.
  for (int a = 0; a < kRecordingActionCount; ++a) {
    if (!HasButton(static_cast<TRecordingAction>(a), links)) continue;
    const TBox box = ButtonBox(static_cast<TRecordingAction>(a), links);
    if (event.X >= box.Left && event.X < box.Right && event.Y >= box.Top && event.Y < box.Bottom) {
      lastClickLine_ = -1;
      Act(static_cast<TRecordingAction>(a));
      return;
    }
  }
  const int line = LineAt(event.X, event.Y);
  if (line < 0) return;
  const uint32_t now = game_.platform().Milliseconds();
  // Unsigned subtraction keeps the gap right even when the millisecond counter wraps. After a
  // double click lastClickLine_ is reset, so a third quick click starts a new pair.
  const bool second = line == lastClickLine_ && now - lastClickMs_ <= kDoubleClickMs;
  lastClickLine_ = second ? -1 : line;
  lastClickMs_ = now;
  // A click on the line already chosen skips MoveTo, so it keeps a pending Delete question.
  if (line != selected_) MoveTo(line);
  if (second) Act(TRecordingAction::Watch);
}

void TRecordingsList::Paint(TDirectDrawSurface& frame) {
  TGameWindow& g = game_;
  // The choice screen's dark window, drawn to the size of the list.
  if (TPictureCollectionItem* window = g.ImageList.Items.TryFind("okno.jpg")) {
    window->DrawRotated(frame, kWindowLeft, kWindowTop, kWindowRight - kWindowLeft,
                        kWindowBottom - kWindowTop, 0, 0.0, 0.0, 0);
  } else {
    FillBox(frame, kWindowLeft, kWindowTop, kWindowRight, kWindowBottom, 0x202020);
  }

  // The chosen line lights up as the panel's chosen row does.
  if (Chosen() != nullptr && selected_ >= first_ && selected_ < first_ + kLinesShown) {
    const TBox box = LineBox(selected_ - first_);
    LightenBox(frame, box.Left, box.Top, box.Right, box.Bottom);
    GlowBox(g.ImageList.Items, frame, box.Left, box.Top, box.Right, box.Bottom);
  }

  TDirectDrawSurfaceCanvas& canvas = frame.Canvas();
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Font.Name = kFont;
  canvas.Font.Bold = false;
  canvas.Font.Size = kHeadingFontSize;
  canvas.Font.Color = kLabelInk;
  const std::string heading =
      entries_.empty() ? "Recordings" : "Recordings (" + std::to_string(entries_.size()) + ")";
  canvas.TextOut(kWindowLeft + 10, kWindowTop, heading);
  // Where the list stands when it is longer than the window.
  if (static_cast<int>(entries_.size()) > kLinesShown) {
    // first_ never exceeds the entry count minus kLinesShown, so the range stays inside the list:
    // 20 entries with first_ 7 read "8-20 of 20".
    const std::string place = std::to_string(first_ + 1) + "-" +
                              std::to_string(first_ + kLinesShown) + " of " +
                              std::to_string(entries_.size());
    canvas.Font.Size = kLineFontSize;
    canvas.Font.Color = kValueInk;
    canvas.TextOut(kWindowRight - kPadding - canvas.TextWidth(place), kWindowTop + 2, place);
  }

  canvas.Font.Size = kLineFontSize;
  if (entries_.empty()) {
    canvas.Font.Color = kLabelInk;
    canvas.TextOut(CellBox(0, 0).Left, kFirstLineTop + 2, "No recordings yet");
  } else {
    canvas.Font.Color = kValueInk;
    for (size_t c = 0; c < kColumns.size(); ++c) {
      const TBox cell = CellBox(static_cast<int>(c), 0);
      const std::string title = FitText(canvas, kColumns[c].Title, cell.Right - cell.Left);
      canvas.TextOut(kColumns[c].AlignRight ? cell.Right - canvas.TextWidth(title) : cell.Left,
                     kTitlesTop, title);
    }
    const std::vector<TRecordingLine> lines = ShownLines();
    for (size_t n = 0; n < lines.size(); ++n) {
      for (size_t c = 0; c < kColumns.size(); ++c) {
        const TColumn& column = kColumns[c];
        const TBox cell = CellBox(static_cast<int>(c), static_cast<int>(n));
        // The first column (Date) and the last (Marks) use the orange ink, the rest white.
        canvas.Font.Color = c == 0 || c + 1 == kColumns.size() ? kValueInk : kLabelInk;
        const std::string text = FitText(canvas, lines[n].*column.Text, cell.Right - cell.Left);
        canvas.TextOut(column.AlignRight ? cell.Right - canvas.TextWidth(text) : cell.Left,
                       cell.Top + 3, text);
      }
    }
  }
  canvas.Release();

  // The buttons along the window's foot, lit as the panel's rows are; with
  // nothing to act on they stay dark.
  const bool kept = Chosen() != nullptr && Chosen()->Recording.Kept;
  const bool links = g.platform().CanShareLinks();
  for (int a = 0; a < kRecordingActionCount; ++a) {
    const auto action = static_cast<TRecordingAction>(a);
    if (!HasButton(action, links)) continue;
    const TBox box = ButtonBox(action, links);
    if (Chosen() != nullptr) LightenBox(frame, box.Left, box.Top, box.Right, box.Bottom);
    canvas.Font.Size = kButtonFontSize;
    canvas.Font.Color = Chosen() != nullptr ? kLabelInk : kValueInk;
    // Labels are cut to the button's width less 8 and centred both ways; the Keep label follows
    // the chosen recording's flag, and with nothing chosen the boxes stay unlit and the text
    // orange.
    const std::string label = FitText(canvas, ActionLabel(action, kept), box.Right - box.Left - 8);
    canvas.TextOut((box.Left + box.Right - canvas.TextWidth(label)) / 2,
                   (box.Top + box.Bottom - canvas.TextHeight(label)) / 2, label);
    canvas.Release();
  }
}

}  // namespace zerant
