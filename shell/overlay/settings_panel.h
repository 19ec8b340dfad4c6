// The player's settings panel, drawn in the game's own look (its window and
// backdrop pictures, its font) over the picture the window shows: sound
// volume and mute, full screen, scaling, language, the flight keys with a
// reset, the gamepad and its buttons, a page of the recorded flights, one
// to export and import the progress and one for the leaderboard.
// Worked with the mouse (or touch), the
// keyboard and a gamepad; every change is applied and written at once. The
// game's timer stands still while it is open.
#pragma once

#include <string>

#include "media/platform/pad_buttons.h"
#include "media/platform/platform.h"
#include "shell/overlay/leaderboard_page.h"
#include "shell/overlay/progress_page.h"
#include "shell/overlay/recordings_list.h"

namespace zerant {

class TDirectDrawSurface;
class TGameWindow;

enum class TSettingsRow {
  Volume,
  Sound,
  FullScreen,
  Scaling,
  Language,
  Thrust,
  TurnLeft,
  TurnRight,
  Fire,
  ResetControls,
  Gamepad,
  PadFire,
  PadThrust,
  Leaderboard,
  Progress,
  Recordings,
  Back,
  Count
};
inline constexpr int kSettingsRowCount = static_cast<int>(TSettingsRow::Count);

class TSettingsPanel {
 public:
  explicit TSettingsPanel(TGameWindow& game)
      : game_(game), recordings_(game), progressPage_(game), leaderboardPage_(game) {}

  bool IsOpen() const { return open_; }
  void Open();
  void Close();

  // Input while open.
  void KeyDown(int virtualKey);
  void MouseEvent(const PlatformEvent& event);
  void PadButtonDown(PadButton button);
  // A typed character; true when the open page types it into a line.
  bool Typed(int character);

  void Paint(TDirectDrawSurface& frame);

  // What it shows (the state dump and tests read it).
  TSettingsRow Selected() const { return selected_; }
  static const char* Label(TSettingsRow row);
  std::string Value(TSettingsRow row) const;
  // Waiting for a key (or a gamepad button) for this row; Count: none.
  TSettingsRow Capturing() const { return capturing_; }
  // The panel's status, or the open page's.
  const std::string& Status() const;
  const TRecordingsList& Recordings() const { return recordings_; }
  const TProgressPage& ProgressPage() const { return progressPage_; }
  TProgressPage& ProgressPage() { return progressPage_; }
  const TLeaderboardPage& LeaderboardPage() const { return leaderboardPage_; }

  // Where a row lies on the frame (tests click there).
  using TBox = TOverlayBox;
  static TBox RowBox(TSettingsRow row);
  // The whole panel on the frame.
  static TBox Area();
  // Where a choice's value stands, between its "<" and ">" (a longer value
  // is cut to its width), and how wide a text is in the rows' font.
  static TBox ChoiceValueBox(TSettingsRow row);
  static int ChoiceValueWidth();
  static int ValueTextWidth(const std::string& text);

 private:
  void Select(TSettingsRow row);
  void MoveSelection(int step);
  // A choice row steps through its values; the others do nothing.
  void Change(TSettingsRow row, int step);
  // Enter, A, a click: a choice steps on, a key row waits for its key.
  void Activate(TSettingsRow row);
  void Capture(int virtualKey);
  void CapturePad(PadButton button);
  void StopCapture(const std::string& status);
  void ChangeLanguage(int step);
  void ChangeGamepad(int step);
  void ChangePadButton(bool fire, int step);
  TSettingsRow RowAt(int x, int y) const;
  void PaintRows(TDirectDrawSurface& frame);
  // Back on the steel bar and the status lines under the rows or the page.
  void PaintBar(TDirectDrawSurface& frame);

  TGameWindow& game_;
  bool open_ = false;
  TSettingsRow selected_ = TSettingsRow::Volume;
  TSettingsRow capturing_ = TSettingsRow::Count;
  std::string status_;
  TRecordingsList recordings_;
  TProgressPage progressPage_;
  TLeaderboardPage leaderboardPage_;
};

}  // namespace zerant
