// The settings panel's recordings page: the player's recorded flights,
// newest first, one line each (when, what, which ship, how it ended, how
// long, the money, and whether it is kept or flown with cheat keys), with
// Watch, Keep, Export and Delete for the chosen one. Worked with the mouse
// (or touch), the keyboard and a gamepad, in the panel's own box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "campaign/recordings_folder.h"
#include "media/platform/pad_buttons.h"
#include "media/platform/platform.h"
#include "shell/overlay/overlay_drawing.h"

namespace zerant {

class TDirectDrawSurface;
class TGameWindow;

// Share is shown where the platform makes links (the browser's page).
enum class TRecordingAction { Watch, Keep, Export, Share, Delete, Count };
inline constexpr int kRecordingActionCount = static_cast<int>(TRecordingAction::Count);

// What a line shows of a recording, a text for each column.
struct TRecordingLine {
  std::string Date;  // "12-14 05:40", on the player's clock
  std::string Mission;
  std::string Ship;
  std::string Result;  // "Won", "Lost", "Left"
  std::string Time;    // "1:05"
  std::string Money;   // "250 €" (Windows-1250)
  std::string Marks;   // "Kept", "Cheat keys", both or none
};
TRecordingLine LineOf(const TFlightRecording& recording, int tickMs);

class TRecordingsList {
 public:
  // The list shows this many flights at a time.
  static constexpr int kLinesShown = 13;

  explicit TRecordingsList(TGameWindow& game) : game_(game) {}

  bool IsOpen() const { return open_; }
  // Reads the recordings folder afresh.
  void Open();
  void Close();

  // Input while open; Back (Esc, Backspace, B) closes the page.
  void KeyDown(int virtualKey);
  void MouseEvent(const PlatformEvent& event);
  void PadButtonDown(PadButton button);

  void Paint(TDirectDrawSurface& frame);

  // What it shows (the state dump and tests read it).
  const std::vector<TRecordingEntry>& Entries() const { return entries_; }
  // -1 when the list is empty.
  int Selected() const { return entries_.empty() ? -1 : selected_; }
  int FirstShown() const { return first_; }
  std::vector<TRecordingLine> ShownLines() const;
  // What the last action did, or why it could not; empty: nothing yet.
  const std::string& Status() const { return status_; }
  static const char* ActionLabel(TRecordingAction action, bool selectedKept);

  using TBox = TOverlayBox;
  // Where the nth shown line lies (0: the top one), and each button (with
  // links: the Share button among them; without, it has no box).
  static TBox LineBox(int shown);
  // Where a column's text stands on the nth shown line; columns count from
  // 0 in TRecordingLine's order (Date, Mission, Ship, ...).
  static TBox CellBox(int column, int shown);
  static TBox ButtonBox(TRecordingAction action, bool links = false);
  static bool HasButton(TRecordingAction action, bool links) {
    return links || action != TRecordingAction::Share;
  }
  // The whole list window.
  static TBox Area();

 private:
  void Reload(std::vector<std::string>* unreadable = nullptr);
  void Select(int index);
  void MoveTo(int index);
  void Act(TRecordingAction action);
  void Watch();
  void Keep();
  void Export();
  void Share();
  void Delete();
  void Scroll(int lines);
  int LineAt(int x, int y) const;
  const TRecordingEntry* Chosen() const;

  TGameWindow& game_;
  bool open_ = false;
  std::vector<TRecordingEntry> entries_;
  int selected_ = 0;
  int first_ = 0;
  std::string status_;
  // The file a first Delete asked about; a second Delete on it removes it.
  std::string deleteAsked_;
  // The last click on a line, for a double click.
  int lastClickLine_ = -1;
  uint32_t lastClickMs_ = 0;
};

}  // namespace zerant
