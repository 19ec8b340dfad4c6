/*
 * Draws and drives the settings panel: its rows placed in four dark windows with Back on the steel
 * bar, plus three pages (recordings, progress, leaderboard) that take over the panel's inside.
 * Keyboard, gamepad and mouse input goes first to whichever page is open, then to a waiting key or
 * button capture, and only then moves selected_ or changes a row. Status follows the same order.
 * Changes go through TGameWindow's setters, and Value reads them back when the rows are painted.
 * capturing_ holds TSettingsRow::Count when no capture is waiting.
 */
#include "shell/overlay/settings_panel.h"

#include <algorithm>
#include <array>

#include "base/files/file_search.h"
#include "base/text/cp1250.h"
#include "media/canvas/canvas.h"
#include "media/input/dxinput.h"
#include "media/input/key_names.h"
#include "shell/flight_key_rules.h"
#include "shell/game_window.h"
#include "shell/overlay/overlay_drawing.h"

namespace zerant {

namespace {

// The panel stands where the menu's backdrop window stands, with four of the
// choice screen's dark windows in it and the Back button on its steel bar.
constexpr int kBackdropLeft = 40;
constexpr int kBackdropTop = 40;
constexpr int kBackdropRight = 760;
constexpr int kBackdropBottom = 500;
// Each window is 330 by 190. The columns at x 50 and 420 end at 380 and 750, and the lines at y 50
// and 250 end at 240 and 440, all inside the backdrop.
constexpr int kWindowWidth = 330;
constexpr int kWindowHeight = 190;

struct TWindow {
  int Left, Top;
  const char* Heading;
};
constexpr std::array<TWindow, 4> kWindows = {{
    {50, 50, "Sound and picture"},
    {420, 50, "Flight keys"},
    {50, 250, "Gamepad, leaderboard, progress"},
    {420, 250, "Recordings, window keys"},
}};

// Rows are 28 high and 32 apart, starting 26 below a window's top, so position 4 spans 154 to 182
// of the window's 190.
constexpr int kFirstRowTop = 26;
constexpr int kRowStep = 32;
constexpr int kRowHeight = 28;
constexpr int kValueArrowZone = 25;  // the "<" and ">" of a choice take clicks this wide
constexpr int kValueLeft = 150;      // from the row's left edge
constexpr int kValueMargin = 20;     // a choice's value keeps this clear of "<" and ">"
constexpr const char* kPanelFont = "Verdana";
constexpr int kRowFontSize = 12;

constexpr TColor kLabelInk = 0xFFFFFF;
constexpr TColor kValueInk = 0x00C8FF;  // the orange of the windows' corners
constexpr TColor kBarInk = 0x000000;
constexpr TColor kHotInk = 0xFFFFFF;

// Back stands on the steel bar between its orange mark and the status
// lines, in a size the bar holds; a longer word is cut to fit.
constexpr int kBackLeft = 60;
constexpr int kBackTop = 450;
constexpr int kBackBottom = 490;
constexpr int kBackRight = 215;
constexpr int kBackFontSize = 18;
// The status and folder lines start to the right of Back's clickable box, which ends at 220.
constexpr int kStatusLeft = 230;

// The window and place of each row.
struct TPlace {
  int Window, Position;
};
// Indexed by a row's enum value, so this order must follow TSettingsRow's. Window -1 means the
// steel bar. Window 3 holds a single row, and the rest of it shows the key list.
constexpr std::array<TPlace, kSettingsRowCount> kPlaces = {{
    {0, 0},
    {0, 1},
    {0, 2},
    {0, 3},
    {0, 4},
    {1, 0},
    {1, 1},
    {1, 2},
    {1, 3},
    {1, 4},
    {2, 0},
    {2, 1},
    {2, 2},
    {2, 3},
    {2, 4},
    {3, 0},   // Recordings, over the window's keys
    {-1, 0},  // Back, on the steel bar
}};

// The keys of the window, as the last window lists them.
constexpr std::array<std::pair<const char*, const char*>, 7> kWindowKeys = {{
    {"F1", "this panel"},
    {"P, Start", "pause"},
    {"M", "sound on and off"},
    {"F11, Alt+Enter", "full screen"},
    {"F12", "screenshot"},
    {"Arrows, Enter", "menus"},
    {"Esc, B", "back"},
}};

// Choice rows show a value between "<" and ">", and left and right step them through Change.
bool IsChoice(TSettingsRow row) {
  switch (row) {
    case TSettingsRow::Volume:
    case TSettingsRow::Sound:
    case TSettingsRow::FullScreen:
    case TSettingsRow::Scaling:
    case TSettingsRow::Language:
    case TSettingsRow::Gamepad:
    case TSettingsRow::PadFire:
    case TSettingsRow::PadThrust:
      return true;
    default:
      return false;
  }
}

bool IsKeyRow(TSettingsRow row) {
  return row == TSettingsRow::Thrust || row == TSettingsRow::TurnLeft ||
         row == TSettingsRow::TurnRight || row == TSettingsRow::Fire;
}

bool IsPadRow(TSettingsRow row) {
  return row == TSettingsRow::PadFire || row == TSettingsRow::PadThrust;
}

// Relies on the four key rows standing together in TSettingsRow, in TFlightAction's order and
// starting at Thrust.
TFlightAction ActionOf(TSettingsRow row) {
  return static_cast<TFlightAction>(static_cast<int>(row) - static_cast<int>(TSettingsRow::Thrust));
}

// Any scaling not named above reads as Sharp fill.
const char* ScalingLabel(FrameScaling scaling) {
  switch (scaling) {
    case FrameScaling::Integer:
      return "Whole multiples";
    case FrameScaling::Smooth:
      return "Smooth";
    default:
      return "Sharp fill";
  }
}

// Zero entries in the classic key list are skipped; the rest are named and joined with commas.
std::string ClassicKeysLabel(TFlightAction action) {
  std::string label;
  for (int key : TKeyRemap::ClassicKeys(action)) {
    if (key == 0) continue;
    if (!label.empty()) label += ", ";
    label += KeyName(key);
  }
  return label;
}

// The index of value in the list (letter case ignored), -1 when missing.
int IndexIn(const std::vector<std::string>& list, const std::string& value) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (SameTextAscii(list[i], value)) return static_cast<int>(i);
  }
  return -1;
}

// A modulo that stays in 0..count-1 for negative input: Wrapped(-1, 5) is 4, so stepping back from
// the first item reaches the last. count must be above zero.
int Wrapped(int index, int count) {
  return ((index % count) + count) % count;
}

}  // namespace

const char* TSettingsPanel::Label(TSettingsRow row) {
  switch (row) {
    case TSettingsRow::Volume:
      return "Volume";
    case TSettingsRow::Sound:
      return "Sound";
    case TSettingsRow::FullScreen:
      return "Full screen";
    case TSettingsRow::Scaling:
      return "Scaling";
    case TSettingsRow::Language:
      return "Language";
    case TSettingsRow::Thrust:
      return "Thrust";
    case TSettingsRow::TurnLeft:
      return "Turn left";
    case TSettingsRow::TurnRight:
      return "Turn right";
    case TSettingsRow::Fire:
      return "Fire";
    case TSettingsRow::ResetControls:
      return "Reset keys and buttons";
    case TSettingsRow::Gamepad:
      return "Gamepad";
    case TSettingsRow::PadFire:
      return "Fire button";
    case TSettingsRow::PadThrust:
      return "Thrust button";
    case TSettingsRow::Recordings:
      return "Recordings";
    case TSettingsRow::Progress:
      return "Progress";
    case TSettingsRow::Leaderboard:
      return "Leaderboard";
    default:
      return "Back";
  }
}

// Back's box is 5 wider on each side than its text area; a window row is inset 5 from the window's
// sides. Window 1, position 2, for one, spans x 425 to 745 and y 140 to 168.
TSettingsPanel::TBox TSettingsPanel::RowBox(TSettingsRow row) {
  const TPlace& place = kPlaces[static_cast<size_t>(row)];
  if (place.Window < 0) return {kBackLeft - 5, kBackTop, kBackRight + 5, kBackBottom};
  const TWindow& window = kWindows[static_cast<size_t>(place.Window)];
  const int top = window.Top + kFirstRowTop + place.Position * kRowStep;
  return {window.Left + 5, top, window.Left + kWindowWidth - 5, top + kRowHeight};
}

// Between a choice's "<" and ">".
TSettingsPanel::TBox TSettingsPanel::ChoiceValueBox(TSettingsRow row) {
  const TBox box = RowBox(row);
  const int left = box.Left + kValueLeft;
  const int right = box.Right - 5;
  return {left + kValueMargin, box.Top, right - kValueMargin, box.Bottom};
}

// Every window is equally wide, so one choice row gives the width for all of them: 125.
int TSettingsPanel::ChoiceValueWidth() {
  const TBox box = ChoiceValueBox(TSettingsRow::Language);
  return box.Right - box.Left;
}

// Measured in the font and size PaintRows uses for values, with no surface needed.
int TSettingsPanel::ValueTextWidth(const std::string& text) {
  return MeasureTextWidth(kPanelFont, kRowFontSize, text);
}

TSettingsPanel::TBox TSettingsPanel::Area() {
  return {kBackdropLeft, kBackdropTop, kBackdropRight, kBackdropBottom};
}

// While a row waits for a capture, its value is the prompt. A key row with no chosen key (0) lists
// the classic keys. Progress never shows below Mission 1. The leaderboard reads No server when
// there is no client or its server is empty.
std::string TSettingsPanel::Value(TSettingsRow row) const {
  if (capturing_ == row) return IsPadRow(row) ? "Press a button" : "Press a key";
  const TGameWindow& g = game_;
  switch (row) {
    case TSettingsRow::Volume:
      return std::to_string(g.SoundVolume) + " %";
    case TSettingsRow::Sound:
      return g.SoundMuted ? "Muted" : "On";
    case TSettingsRow::FullScreen:
      return g.FullScreen ? "On" : "Off";
    case TSettingsRow::Scaling:
      return ScalingLabel(g.Draw.WindowSettings.Scaling);
    case TSettingsRow::Language:
      return g.PendingCountry.empty() ? game_.LanguageName(g.Country)
                                      : game_.LanguageName(g.PendingCountry) + " (next start)";
    case TSettingsRow::Thrust:
    case TSettingsRow::TurnLeft:
    case TSettingsRow::TurnRight:
    case TSettingsRow::Fire: {
      const int chosen = g.Input.Keyboard.Remap.Chosen(ActionOf(row));
      return chosen == 0 ? ClassicKeysLabel(ActionOf(row)) : KeyName(chosen);
    }
    case TSettingsRow::Gamepad:
      return g.PreferredGamepad.empty() ? "Last used" : Utf8ToCp1250(g.PreferredGamepad);
    case TSettingsRow::PadFire:
      return PadButtonLabel(g.PadFlightButtons.Fire);
    case TSettingsRow::PadThrust:
      return PadButtonLabel(g.PadFlightButtons.Thrust);
    case TSettingsRow::Progress:
      return "Mission " + std::to_string(std::max(g.CampaignReached, 1));
    case TSettingsRow::Leaderboard: {
      const TLeaderboardClient* board = game_.Leaderboard();
      if (board == nullptr || board->Server().empty()) return "No server";
      return board->Settings.SendWins ? "Sending" : "Not sending";
    }
    default:
      return {};
  }
}

// selected_ is kept, so the panel reopens on the row last chosen.
void TSettingsPanel::Open() {
  open_ = true;
  capturing_ = TSettingsRow::Count;
  status_.clear();
}

// The pages are closed too, so the next Open shows the rows.
void TSettingsPanel::Close() {
  open_ = false;
  capturing_ = TSettingsRow::Count;
  recordings_.Close();
  progressPage_.Close();
  leaderboardPage_.Close();
}

// Same order as the input routing: an open page's status wins over the panel's own.
const std::string& TSettingsPanel::Status() const {
  if (recordings_.IsOpen()) return recordings_.Status();
  if (progressPage_.IsOpen()) return progressPage_.Status();
  if (leaderboardPage_.IsOpen()) return leaderboardPage_.Status();
  return status_;
}

void TSettingsPanel::Select(TSettingsRow row) {
  selected_ = row;
}

void TSettingsPanel::MoveSelection(int step) {
  Select(static_cast<TSettingsRow>(Wrapped(static_cast<int>(selected_) + step, kSettingsRowCount)));
}

// Steps through the language folders from the pending choice if there is one, else from the
// current country. A language not found among them starts over at the first, whatever the step.
// With [a, b, c] and current b, step -1 gives a. ChooseLanguage tells whether the change took
// effect now or waits for the next start.
void TSettingsPanel::ChangeLanguage(int step) {
  const std::vector<std::string> languages = game_.LanguageFolders();
  if (languages.empty()) {
    status_ = "No language folder holds a Country.spe";
    return;
  }
  const std::string current = game_.PendingCountry.empty() ? game_.Country : game_.PendingCountry;
  const int index = IndexIn(languages, current);
  const std::string next = languages[static_cast<size_t>(
      Wrapped(index < 0 ? 0 : index + step, static_cast<int>(languages.size())))];
  const std::string name = game_.LanguageName(next);
  status_ = game_.ChooseLanguage(next) ? "Language: " + name
                                       : "Language " + name + ": from the next start";
}

// The empty choice, shown as Last used, comes first, then each connected pad once, case ignored. A
// preferred pad that is not connected is added at the end so stepping starts from it: preferred X
// with pads [A] gives ["", A, X], and +1 from X wraps to the empty choice.
void TSettingsPanel::ChangeGamepad(int step) {
  std::vector<std::string> choices = {""};
  for (const std::string& name : game_.platform().GamepadNames()) {
    if (IndexIn(choices, name) < 0) choices.push_back(name);
  }
  if (IndexIn(choices, game_.PreferredGamepad) < 0) choices.push_back(game_.PreferredGamepad);
  const int index = std::max(IndexIn(choices, game_.PreferredGamepad), 0);
  game_.ChooseGamepad(
      choices[static_cast<size_t>(Wrapped(index + step, static_cast<int>(choices.size())))]);
  const std::string active = game_.platform().ActiveGamepadName();
  status_ = active.empty() ? "No gamepad connected" : "Playing with " + Utf8ToCp1250(active);
}

// Steps past buttons that cannot be assigned; when only the current button is assignable, it comes
// back to it. At least one assignable button is needed for the loop to end.
void TSettingsPanel::ChangePadButton(bool fire, int step) {
  const PadButton current = fire ? game_.PadFlightButtons.Fire : game_.PadFlightButtons.Thrust;
  int index = static_cast<int>(current);
  do {
    index = Wrapped(index + step, kPadButtonCount);
  } while (!AssignablePadButton(static_cast<PadButton>(index)));
  game_.ChoosePadFlightButton(fire, static_cast<PadButton>(index));
}

// Volume moves in tens within 0..100 (95 + 10 gives 100). Sound and Full screen toggle whichever
// way the step goes, and Scaling wraps over three modes. Rows without a choice ignore the call.
void TSettingsPanel::Change(TSettingsRow row, int step) {
  TGameWindow& g = game_;
  switch (row) {
    case TSettingsRow::Volume:
      g.SetSoundVolume(std::clamp(g.SoundVolume + 10 * step, 0, 100));
      break;
    case TSettingsRow::Sound:
      g.ToggleMute();
      break;
    case TSettingsRow::FullScreen:
      g.ToggleFullScreen();
      break;
    case TSettingsRow::Scaling:
      g.SetFrameScaling(static_cast<FrameScaling>(
          Wrapped(static_cast<int>(g.Draw.WindowSettings.Scaling) + step, 3)));
      break;
    case TSettingsRow::Language:
      ChangeLanguage(step);
      break;
    case TSettingsRow::Gamepad:
      ChangeGamepad(step);
      break;
    case TSettingsRow::PadFire:
    case TSettingsRow::PadThrust:
      ChangePadButton(row == TSettingsRow::PadFire, step);
      break;
    default:
      break;
  }
}

// Pages, Back, reset and capture come before the choice rows, which step forward. Only Volume
// wraps here, from 100 to 0, where Change would stop at 100.
void TSettingsPanel::Activate(TSettingsRow row) {
  if (row == TSettingsRow::Back) {
    game_.ToggleSettingsPanel();
    return;
  }
  if (row == TSettingsRow::Recordings) {
    recordings_.Open();
    return;
  }
  if (row == TSettingsRow::Progress) {
    progressPage_.Open();
    return;
  }
  if (row == TSettingsRow::Leaderboard) {
    leaderboardPage_.Open();
    return;
  }
  if (row == TSettingsRow::ResetControls) {
    game_.ResetControls();
    status_ = "Keys and buttons as they were at first";
    return;
  }
  if (IsKeyRow(row)) {
    capturing_ = row;
    status_ = std::string("Press the key for ") + Label(row) + "; Esc keeps the old one";
    return;
  }
  if (IsPadRow(row)) {
    capturing_ = row;
    status_ = std::string("Press the gamepad button for ") + Label(row) +
              "; Esc or Start keeps the old one";
    return;
  }
  // Volume climbs and starts again from silence.
  if (row == TSettingsRow::Volume && game_.SoundVolume >= 100) {
    game_.SetSoundVolume(0);
    return;
  }
  Change(row, +1);
}

// With capturing_ back at Count, input reaches the rows again.
void TSettingsPanel::StopCapture(const std::string& status) {
  capturing_ = TSettingsRow::Count;
  status_ = status;
}

void TSettingsPanel::Capture(int virtualKey) {
  // Esc, or any key while a gamepad row waits, ends the capture with no change.
  if (virtualKey == VK_ESCAPE || IsPadRow(capturing_)) {
    StopCapture("Kept as it was");
    return;
  }
  const TSettingsRow row = capturing_;
  const std::string refusal =
      FlightKeyRefusal(game_.Input.Keyboard.Remap, ActionOf(row), virtualKey);
  // A refused key keeps the capture going, so another key can be pressed.
  if (!refusal.empty()) {
    status_ = refusal + "; choose another key";
    return;
  }
  game_.ChooseFlightKey(ActionOf(row), virtualKey);
  StopCapture(std::string(Label(row)) + ": " + KeyName(virtualKey));
}

void TSettingsPanel::CapturePad(PadButton button) {
  // A button pressed while a key row waits, or Start or Back, ends the capture with no change.
  if (!IsPadRow(capturing_) || button == PadButton::Start || button == PadButton::Back) {
    StopCapture("Kept as it was");
    return;
  }
  if (!AssignablePadButton(button)) {
    status_ = std::string(PadButtonLabel(button)) + " has work of its own; choose another";
    return;
  }
  const TSettingsRow row = capturing_;
  game_.ChoosePadFlightButton(row == TSettingsRow::PadFire, button);
  StopCapture(std::string(Label(row)) + ": " + PadButtonLabel(button));
}

// Input goes to the first open page, then to a waiting capture. Only then do the arrows, Tab,
// Enter, Space and Esc work the rows, with Up and Down wrapping at the ends.
void TSettingsPanel::KeyDown(int virtualKey) {
  if (recordings_.IsOpen()) {
    recordings_.KeyDown(virtualKey);
    return;
  }
  if (progressPage_.IsOpen()) {
    progressPage_.KeyDown(virtualKey);
    return;
  }
  if (leaderboardPage_.IsOpen()) {
    leaderboardPage_.KeyDown(virtualKey);
    return;
  }
  if (capturing_ != TSettingsRow::Count) {
    Capture(virtualKey);
    return;
  }
  switch (virtualKey) {
    case VK_UP:
      MoveSelection(-1);
      break;
    case VK_DOWN:
    case VK_TAB:
      MoveSelection(+1);
      break;
    case VK_LEFT:
      Change(selected_, -1);
      break;
    case VK_RIGHT:
      Change(selected_, +1);
      break;
    case VK_RETURN:
    case VK_SPACE:
      Activate(selected_);
      break;
    case VK_ESCAPE:
      game_.ToggleSettingsPanel();
      break;
    default:
      break;
  }
}

// Returns true, after passing the character on, only when the leaderboard page is open and editing
// a line; otherwise the character is left to the caller.
bool TSettingsPanel::Typed(int character) {
  if (!leaderboardPage_.IsOpen() || leaderboardPage_.Editing() == TLeaderboardLine::Count) {
    return false;
  }
  leaderboardPage_.Typed(character);
  return true;
}

void TSettingsPanel::PadButtonDown(PadButton button) {
  // Start is never handed to a page: with a page open and no capture waiting, it reaches the
  // switch below and toggles the panel.
  if (recordings_.IsOpen() && button != PadButton::Start) {
    recordings_.PadButtonDown(button);
    return;
  }
  if (progressPage_.IsOpen() && button != PadButton::Start) {
    progressPage_.PadButtonDown(button);
    return;
  }
  if (leaderboardPage_.IsOpen() && button != PadButton::Start) {
    leaderboardPage_.PadButtonDown(button);
    return;
  }
  if (capturing_ != TSettingsRow::Count) {
    CapturePad(button);
    return;
  }
  switch (button) {
    case PadButton::DPadUp:
      MoveSelection(-1);
      break;
    case PadButton::DPadDown:
      MoveSelection(+1);
      break;
    case PadButton::DPadLeft:
      Change(selected_, -1);
      break;
    case PadButton::DPadRight:
      Change(selected_, +1);
      break;
    case PadButton::A:
      Activate(selected_);
      break;
    case PadButton::B:
    case PadButton::Back:
    case PadButton::Start:
      game_.ToggleSettingsPanel();
      break;
    default:
      break;
  }
}

// The first row whose box holds the point, Back's box on the bar included; Count when none does.
TSettingsRow TSettingsPanel::RowAt(int x, int y) const {
  for (int r = 0; r < kSettingsRowCount; ++r) {
    const TBox box = RowBox(static_cast<TSettingsRow>(r));
    if (x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom) {
      return static_cast<TSettingsRow>(r);
    }
  }
  return TSettingsRow::Count;
}

void TSettingsPanel::MouseEvent(const PlatformEvent& event) {
  // Found before routing, so that a click on Back's box reaches the panel even while a page covers
  // the windows.
  const TSettingsRow row = RowAt(event.X, event.Y);
  // Back on the bar leaves the recordings page for the rows.
  if (recordings_.IsOpen()) {
    if (event.type == PlatformEvent::Type::MouseDown && row == TSettingsRow::Back) {
      recordings_.Close();
    } else {
      recordings_.MouseEvent(event);
    }
    return;
  }
  if (progressPage_.IsOpen()) {
    if (event.type == PlatformEvent::Type::MouseDown && row == TSettingsRow::Back) {
      progressPage_.Close();
    } else {
      progressPage_.MouseEvent(event);
    }
    return;
  }
  if (leaderboardPage_.IsOpen()) {
    if (event.type == PlatformEvent::Type::MouseDown && row == TSettingsRow::Back) {
      leaderboardPage_.Close();
    } else {
      leaderboardPage_.MouseEvent(event);
    }
    return;
  }
  if (event.type == PlatformEvent::Type::MouseMove) {
    // Hovering selects a row, except while a capture waits.
    if (row != TSettingsRow::Count && capturing_ == TSettingsRow::Count) Select(row);
    return;
  }
  if (event.type != PlatformEvent::Type::MouseDown) return;
  if (capturing_ != TSettingsRow::Count) {
    // Any click during a capture cancels it, wherever it lands.
    StopCapture("Kept as it was");
    return;
  }
  if (row == TSettingsRow::Count) return;
  Select(row);
  const TBox box = RowBox(row);
  const int valueLeft = box.Left + kValueLeft;
  // The left arrow's zone runs from 5 before the value column to 25 past it, and the right arrow's
  // covers the row's last 25 pixels. In a left window row (55 to 375), x 200 to 229 steps back and
  // 350 onward steps forward. A click anywhere else on the row activates it, which steps a choice
  // forward.
  if (IsChoice(row) && event.X >= valueLeft - 5 && event.X < valueLeft + kValueArrowZone) {
    Change(row, -1);
  } else if (IsChoice(row) && event.X >= box.Right - kValueArrowZone) {
    Change(row, +1);
  } else {
    Activate(row);
  }
}

void TSettingsPanel::Paint(TDirectDrawSurface& frame) {
  TGameWindow& g = game_;
  // The whole frame is darkened first, then the backdrop picture or a grey fill goes on; the steel
  // bar's contents are drawn last, over either the page or the rows.
  DarkenBox(frame, 0, 0, frame.Width(), frame.Height());
  DrawPictureOr(g.ImageList.Items, frame, "BK.jpg", kBackdropLeft, kBackdropTop,
                kBackdropRight - kBackdropLeft, kBackdropBottom - kBackdropTop, 0x808080);
  if (recordings_.IsOpen()) {
    recordings_.Paint(frame);
  } else if (progressPage_.IsOpen()) {
    progressPage_.Paint(frame);
  } else if (leaderboardPage_.IsOpen()) {
    leaderboardPage_.Paint(frame);
  } else {
    PaintRows(frame);
  }
  PaintBar(frame);
}

void TSettingsPanel::PaintRows(TDirectDrawSurface& frame) {
  TGameWindow& g = game_;
  TDirectDrawSurfaceCanvas& canvas = frame.Canvas();
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Font.Name = kPanelFont;
  canvas.Font.Bold = false;

  // The four windows with their headings, as the choice screen's panels.
  for (const TWindow& window : kWindows) {
    DrawPictureOr(g.ImageList.Items, frame, "okno.jpg", window.Left, window.Top, kWindowWidth,
                  kWindowHeight, 0x202020);
    canvas.Font.Size = 12;
    canvas.Font.Color = kLabelInk;
    canvas.TextOut(window.Left + 10, window.Top, window.Heading);
  }
  canvas.Release();

  // The chosen row lights up and glows as a menu button under the pointer does.
  if (selected_ != TSettingsRow::Back) {
    const TBox box = RowBox(selected_);
    LightenBox(frame, box.Left, box.Top, box.Right, box.Bottom);
    GlowBox(g.ImageList.Items, frame, box.Left, box.Top, box.Right, box.Bottom);
  }

  canvas.Font.Size = kRowFontSize;
  // Back is left out here, since PaintBar draws it; only rows whose enum value is below Back's are
  // drawn.
  for (int r = 0; r < static_cast<int>(TSettingsRow::Back); ++r) {
    const auto row = static_cast<TSettingsRow>(r);
    const TBox box = RowBox(row);
    canvas.Font.Color = kLabelInk;
    canvas.TextOut(box.Left + 5, box.Top + 4, Label(row));
    canvas.Font.Color = kValueInk;
    const int valueLeft = box.Left + kValueLeft;
    // A choice shows "<" at the value column, its value centred between the arrows and cut to
    // their gap, and ">" flush right. Other rows show their value flush right, cut to the space
    // from the value column.
    if (IsChoice(row)) {
      const TBox between = ChoiceValueBox(row);
      const int width = between.Right - between.Left;
      const std::string value = FitText(canvas, Value(row), width);
      canvas.TextOut(valueLeft, box.Top + 4, "<");
      canvas.TextOut(between.Left + (width - canvas.TextWidth(value)) / 2, box.Top + 4, value);
      canvas.TextOut(box.Right - 5 - canvas.TextWidth(">"), box.Top + 4, ">");
    } else {
      const std::string value = FitText(canvas, Value(row), box.Right - 5 - valueLeft);
      canvas.TextOut(box.Right - 5 - canvas.TextWidth(value), box.Top + 4, value);
    }
  }

  // The keys of the window, under the recordings' row.
  const TWindow& keys = kWindows[3];
  canvas.Font.Size = 10;
  for (size_t i = 0; i < kWindowKeys.size(); ++i) {
    const int y = keys.Top + kFirstRowTop + kRowStep + static_cast<int>(i) * 18;
    canvas.Font.Color = kValueInk;
    canvas.TextOut(keys.Left + 10, y, kWindowKeys[i].first);
    canvas.Font.Color = kLabelInk;
    canvas.TextOut(keys.Left + 140, y, kWindowKeys[i].second);
  }
  canvas.Release();
}

void TSettingsPanel::PaintBar(TDirectDrawSurface& frame) {
  TGameWindow& g = game_;
  TDirectDrawSurfaceCanvas& canvas = frame.Canvas();
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Font.Name = kPanelFont;
  canvas.Font.Bold = false;
  // Back, as the menus' own Back: black on the steel bar, white when chosen.
  const bool page = recordings_.IsOpen() || progressPage_.IsOpen() || leaderboardPage_.IsOpen();
  // Back is never lit while a page is open, though a click on it still closes the page.
  const bool backChosen = !page && selected_ == TSettingsRow::Back;
  canvas.Font.Size = kBackFontSize;
  canvas.Font.Color = backChosen ? kHotInk : kBarInk;
  // The game's text 7 is used when it is not empty, cut to the 155 pixels between kBackLeft and
  // kBackRight.
  const std::string back = FitText(canvas, g.Texts[7].empty() ? std::string("Back") : g.Texts[7],
                                   kBackRight - kBackLeft);
  const int backTop = (kBackTop + kBackBottom - canvas.TextHeight(back)) / 2;
  canvas.TextOut(kBackLeft, backTop, back);
  const int backRight = kBackLeft + canvas.TextWidth(back);
  canvas.Release();
  // The glow covers only the drawn word, as wide as its measured text.
  if (backChosen) GlowBox(g.ImageList.Items, frame, kBackLeft, kBackTop, backRight, kBackBottom);

  // What just happened, and where the settings (or the recordings) are kept.
  canvas.Font.Size = 10;
  canvas.Font.Color = kBarInk;
  // The status lines get 515 pixels, from x 230 to 15 short of the backdrop's right edge.
  const int statusWidth = kBackdropRight - 15 - kStatusLeft;
  const char* hint = recordings_.IsOpen()
                         ? "Arrows or d-pad choose; A watches, X keeps, Y deletes, B goes back"
                     : progressPage_.IsOpen() || leaderboardPage_.IsOpen()
                         ? "Arrows or d-pad choose; Enter or A does it, Esc or B goes back"
                         : "Arrows or d-pad choose, Enter or A changes, Esc or B closes";
  // Any status, the open page's or the panel's, replaces the hint, and the hint matches the page
  // that is open.
  const std::string status = Status().empty() ? std::string(hint) : Status();
  canvas.TextOut(kStatusLeft, kBackTop + 2, FitText(canvas, status, statusWidth));
  // The second line names the recordings folder on the recordings page, the save file on the
  // progress page, and the player settings file otherwise, on the leaderboard page too; the path
  // is cut to what the label leaves.
  const std::string savedIn = recordings_.IsOpen() ? "Recorded in " : "Saved in ";
  const std::string where = recordings_.IsOpen()     ? g.RecordingsFolder
                            : progressPage_.IsOpen() ? g.SaveFile
                                                     : g.PlayerSettingsFile;
  canvas.TextOut(kStatusLeft, kBackTop + 20,
                 savedIn + FitText(canvas, Utf8ToCp1250(where),
                                   statusWidth - canvas.TextWidth(savedIn), true));
  canvas.Release();
}

}  // namespace zerant
