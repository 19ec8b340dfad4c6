/*
 * Implements the leaderboard settings page with three lines: server, name and sending. One line is
 * selected, and at most one is being edited as a draft. Keys, the gamepad and the mouse move the
 * selection. Act either turns sending on or off at once, or starts an edit. Keep hands the draft
 * to the game's ChooseLeaderboardServer or ChooseLeaderboardName, which check it and store it.
 * editing_ equal to Count means no edit is running, and the platform's text input is on only while
 * one is. Paint draws the window, the highlight, every line's label and value, and the facts.
 */
#include "shell/overlay/leaderboard_page.h"

#include "base/text/cp1250.h"
#include "media/canvas/canvas.h"
#include "media/input/dxinput.h"
#include "shell/game_window.h"

namespace zerant {

namespace {

// One window over the panel's four, above its steel bar, as the other pages.
constexpr int kWindowLeft = 50;
constexpr int kWindowTop = 50;
constexpr int kWindowRight = 750;
constexpr int kWindowBottom = 440;
constexpr int kPadding = 10;
// Each line starts kLineStep below the last and is kLineHeight tall, which leaves a 4-pixel gap
// between lines.
constexpr int kFirstLineTop = 80;
constexpr int kLineStep = 30;
constexpr int kLineHeight = 26;
constexpr int kValueLeft = 220;  // from the line's left edge
constexpr int kFactsTop = 200;
constexpr int kFactStep = 20;
constexpr const char* kFont = "Verdana";
// Longer than any address a player types; a name is cut at 20 by its rule.
constexpr size_t kMostDraft = 200;

constexpr TColor kLabelInk = 0xFFFFFF;
constexpr TColor kValueInk = 0x00C8FF;

}  // namespace

TLeaderboardPage::TBox TLeaderboardPage::Area() {
  return {kWindowLeft, kWindowTop, kWindowRight, kWindowBottom};
}

// Line index n starts at 80 + 30n. For example, index 1 covers 110..136 down and 55..745 across.
TLeaderboardPage::TBox TLeaderboardPage::LineBox(TLeaderboardLine line) {
  const int top = kFirstLineTop + static_cast<int>(line) * kLineStep;
  return {kWindowLeft + 5, top, kWindowRight - 5, top + kLineHeight};
}

// Every line other than Server and Name gets the sending label.
const char* TLeaderboardPage::Label(TLeaderboardLine line) {
  switch (line) {
    case TLeaderboardLine::Server:
      return "Server address";
    case TLeaderboardLine::Name:
      return "Player name";
    default:
      return "Send my won flights";
  }
}

std::string TLeaderboardPage::Value(TLeaderboardLine line) const {
  // While a line is edited, its draft shows with "_" as the caret.
  if (editing_ == line) return draft_ + "_";
  const TLeaderboardClient* board = game_.Leaderboard();
  if (board == nullptr) return {};
  switch (line) {
    case TLeaderboardLine::Server:
      if (!board->Settings.Server.empty()) return board->Settings.Server;
      // With no server of its own, the line shows the page's server if there is one.
      if (!board->PageServer().empty()) return "this page's: " + board->PageServer();
      return "none: nothing is sent";
    case TLeaderboardLine::Name:
      return board->Settings.Name.empty() ? "not set" : board->Settings.Name;
    default:
      return board->Settings.SendWins ? "On" : "Off";
  }
}

// The queue count is added only when the queue is not empty. It is then at index 2, which Paint
// colours in kValueInk.
std::vector<std::string> TLeaderboardPage::Facts() const {
  std::vector<std::string> facts;
  facts.push_back("Won flights go to the server, which flies them again before it ranks them.");
  facts.push_back("Your name: 1 to 20 English letters, digits, spaces, '-' and '_'.");
  const TLeaderboardClient* board = game_.Leaderboard();
  if (board != nullptr && !board->Queue().empty()) {
    facts.push_back(std::to_string(board->Queue().size()) + " flight(s) waiting to be sent again");
  }
  return facts;
}

// Each opening starts on the Server line with no status and no edit running.
void TLeaderboardPage::Open() {
  open_ = true;
  selected_ = TLeaderboardLine::Server;
  status_.clear();
  StopEditing();
}

void TLeaderboardPage::Close() {
  StopEditing();
  open_ = false;
}

void TLeaderboardPage::StartEditing(TLeaderboardLine line) {
  const TLeaderboardClient* board = game_.Leaderboard();
  if (board == nullptr) return;
  editing_ = line;
  // The draft starts from the stored value, so Backspace trims it instead of the player typing it
  // again. Every line other than Server starts from the name.
  draft_ = line == TLeaderboardLine::Server ? board->Settings.Server : board->Settings.Name;
  status_ = "Type it, Enter keeps it, Esc leaves it as it was";
  game_.platform().TypeText(true);
}

void TLeaderboardPage::StopEditing() {
  // Text input is turned off only if an edit was running, so Open and Close on an idle page leave
  // it alone.
  if (editing_ != TLeaderboardLine::Count) game_.platform().TypeText(false);
  editing_ = TLeaderboardLine::Count;
  draft_.clear();
}

void TLeaderboardPage::Keep() {
  std::string said;
  // Only the Server line goes to the server chooser; any other edited line is taken as the name.
  const bool kept = editing_ == TLeaderboardLine::Server
                        ? game_.ChooseLeaderboardServer(draft_, said)
                        : game_.ChooseLeaderboardName(draft_, said);
  status_ = said;
  // A refused value stays to be put right.
  if (kept) StopEditing();
}

void TLeaderboardPage::Act() {
  // The Send line changes at once; any other line starts an edit.
  if (selected_ == TLeaderboardLine::Send) {
    const TLeaderboardClient* board = game_.Leaderboard();
    if (board == nullptr) return;
    // on is the new state, the opposite of the stored one.
    const bool on = !board->Settings.SendWins;
    game_.ChooseLeaderboardSending(on);
    // The status names what still stops sending, checked in this order: sending off, no server, no
    // name.
    if (!on) {
      status_ = "Won flights are not sent";
    } else if (board->Server().empty()) {
      status_ = "Won flights will be sent once a server address is set";
    } else if (board->Settings.Name.empty()) {
      status_ = "Won flights will be sent once your name is set";
    } else {
      status_ = "Won flights are sent to " + board->Server();
    }
    return;
  }
  StartEditing(selected_);
}

void TLeaderboardPage::Typed(int character) {
  if (editing_ == TLeaderboardLine::Count) return;
  // Characters arrive apart from key presses. Control codes below 32 and DEL are dropped here.
  if (character < 32 || character == 127) return;  // Backspace, Enter, Esc come as keys
  // The draft stops growing at kMostDraft characters; further characters are ignored.
  if (draft_.size() < kMostDraft) draft_ += static_cast<char>(character);
}

void TLeaderboardPage::KeyDown(int virtualKey) {
  // While editing, only Enter, Esc and Backspace act. Arrows and Tab are ignored, so the selection
  // cannot move during an edit.
  if (editing_ != TLeaderboardLine::Count) {
    switch (virtualKey) {
      case VK_RETURN:
        Keep();
        break;
      case VK_ESCAPE:
        StopEditing();
        status_ = "Kept as it was";
        break;
      case VK_BACK:
        if (!draft_.empty()) draft_.pop_back();
        break;
      default:
        break;
    }
    return;
  }
  const int line = static_cast<int>(selected_);
  switch (virtualKey) {
    case VK_UP:
      selected_ =
          static_cast<TLeaderboardLine>((line + kLeaderboardLineCount - 1) % kLeaderboardLineCount);
      break;
    case VK_DOWN:
    case VK_TAB:
      selected_ = static_cast<TLeaderboardLine>((line + 1) % kLeaderboardLineCount);
      break;
    case VK_RETURN:
    case VK_SPACE:
      Act();
      break;
    case VK_LEFT:
    case VK_RIGHT:
      // Left and Right act only on the Send line, where they turn sending on or off.
      if (selected_ == TLeaderboardLine::Send) Act();
      break;
    case VK_ESCAPE:
    // Esc and Backspace close the page only when no edit is running; during an edit they are
    // handled above.
    case VK_BACK:
      Close();
      break;
    default:
      break;
  }
}

void TLeaderboardPage::PadButtonDown(PadButton button) {
  if (editing_ != TLeaderboardLine::Count) {
    // The gamepad cannot keep a draft. B or Back drops it, and every other button is ignored.
    if (button == PadButton::B || button == PadButton::Back) StopEditing();
    return;
  }
  const int line = static_cast<int>(selected_);
  switch (button) {
    case PadButton::DPadUp:
      selected_ =
          static_cast<TLeaderboardLine>((line + kLeaderboardLineCount - 1) % kLeaderboardLineCount);
      break;
    case PadButton::DPadDown:
      selected_ = static_cast<TLeaderboardLine>((line + 1) % kLeaderboardLineCount);
      break;
    case PadButton::A:
      // Text is typed on a keyboard; the gamepad turns the sending on and off.
      if (selected_ == TLeaderboardLine::Send) {
        Act();
      } else {
        status_ = "Type the address and the name with the keyboard";
      }
      break;
    case PadButton::B:
    case PadButton::Back:
      Close();
      break;
    default:
      break;
  }
}

void TLeaderboardPage::MouseEvent(const PlatformEvent& event) {
  for (int l = 0; l < kLeaderboardLineCount; ++l) {
    const auto line = static_cast<TLeaderboardLine>(l);
    const TBox box = LineBox(line);
    // Right and bottom edges are outside the box. Only the first line holding the point is used.
    if (event.X < box.Left || event.X >= box.Right || event.Y < box.Top || event.Y >= box.Bottom) {
      continue;
    }
    // Hovering moves the selection only when no edit is running, so the pointer cannot take the
    // highlight from the line being typed.
    if (event.type == PlatformEvent::Type::MouseMove && editing_ == TLeaderboardLine::Count) {
      selected_ = line;
    } else if (event.type == PlatformEvent::Type::MouseDown) {
      // A click on the line being edited keeps the edit. A click on another line drops the draft
      // unkept and acts on that line.
      if (editing_ == line) return;
      StopEditing();
      selected_ = line;
      Act();
    }
    return;
  }
}

void TLeaderboardPage::Paint(TDirectDrawSurface& frame) {
  TGameWindow& g = game_;
  // Without the "okno.jpg" picture, the window is a plain dark fill.
  if (TPictureCollectionItem* window = g.ImageList.Items.TryFind("okno.jpg")) {
    window->DrawRotated(frame, kWindowLeft, kWindowTop, kWindowRight - kWindowLeft,
                        kWindowBottom - kWindowTop, 0, 0.0, 0.0, 0);
  } else {
    FillBox(frame, kWindowLeft, kWindowTop, kWindowRight, kWindowBottom, 0x202020);
  }
  // The highlight is drawn before the text, so the labels sit on top of it.
  const TBox chosen = LineBox(selected_);
  LightenBox(frame, chosen.Left, chosen.Top, chosen.Right, chosen.Bottom);
  GlowBox(g.ImageList.Items, frame, chosen.Left, chosen.Top, chosen.Right, chosen.Bottom);

  TDirectDrawSurfaceCanvas& canvas = frame.Canvas();
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Font.Name = kFont;
  canvas.Font.Bold = false;
  canvas.Font.Size = 12;
  canvas.Font.Color = kLabelInk;
  canvas.TextOut(kWindowLeft + 10, kWindowTop, "Leaderboard");
  for (int l = 0; l < kLeaderboardLineCount; ++l) {
    const auto line = static_cast<TLeaderboardLine>(l);
    const TBox box = LineBox(line);
    canvas.Font.Color = kLabelInk;
    canvas.TextOut(box.Left + kPadding, box.Top + 5, Label(line));
    canvas.Font.Color = kValueInk;
    // While typed, the end of a long text shows, where the caret is.
    canvas.TextOut(box.Left + kValueLeft, box.Top + 5,
                   FitText(canvas, Value(line), box.Right - kPadding - box.Left - kValueLeft,
                           editing_ == line));
  }
  canvas.Font.Size = 10;
  const std::vector<std::string> facts = Facts();
  for (size_t i = 0; i < facts.size(); ++i) {
    canvas.Font.Color = i == 2 ? kValueInk : kLabelInk;
    canvas.TextOut(kWindowLeft + kPadding, kFactsTop + static_cast<int>(i) * kFactStep,
                   FitText(canvas, facts[i], kWindowRight - kWindowLeft - 2 * kPadding));
  }
  canvas.Release();
}

}  // namespace zerant
