// The settings panel's leaderboard page: the server's address (none by
// default: nothing is sent anywhere until the player sets one), the player's
// name as the board shows it, and whether won flights are sent. Enter (or a
// click) on the address or the name types it anew: letters go into it,
// Backspace takes one back, Enter keeps it (checked; a refusal is said in
// words and the old value stays), Esc leaves it as it was.
#pragma once

#include <string>
#include <vector>

#include "media/platform/pad_buttons.h"
#include "media/platform/platform.h"
#include "shell/overlay/overlay_drawing.h"

namespace zerant {

class TDirectDrawSurface;
class TGameWindow;

enum class TLeaderboardLine { Server, Name, Send, Count };
inline constexpr int kLeaderboardLineCount = static_cast<int>(TLeaderboardLine::Count);

class TLeaderboardPage {
 public:
  explicit TLeaderboardPage(TGameWindow& game) : game_(game) {}

  bool IsOpen() const { return open_; }
  void Open();
  void Close();

  void KeyDown(int virtualKey);
  // A typed character (Windows-1250) while a line is being typed.
  void Typed(int character);
  void MouseEvent(const PlatformEvent& event);
  void PadButtonDown(PadButton button);
  void Paint(TDirectDrawSurface& frame);

  // What it shows (tests read it).
  TLeaderboardLine Selected() const { return selected_; }
  static const char* Label(TLeaderboardLine line);
  std::string Value(TLeaderboardLine line) const;
  // The line being typed (Count: none) and its text so far.
  TLeaderboardLine Editing() const { return editing_; }
  const std::string& Draft() const { return draft_; }
  std::vector<std::string> Facts() const;
  const std::string& Status() const { return status_; }

  using TBox = TOverlayBox;
  static TBox LineBox(TLeaderboardLine line);
  static TBox Area();

 private:
  void Act();
  void StartEditing(TLeaderboardLine line);
  void StopEditing();
  void Keep();

  TGameWindow& game_;
  bool open_ = false;
  TLeaderboardLine selected_ = TLeaderboardLine::Server;
  TLeaderboardLine editing_ = TLeaderboardLine::Count;
  std::string draft_;
  std::string status_;
};

}  // namespace zerant
