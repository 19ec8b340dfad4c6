// The settings panel's leaderboard page: the address and the name typed in
// and kept only when the server would take them (a refusal said in words,
// the old value kept), sending turned on and off, each written to the
// player's settings at once; nothing set, nothing is shown or sent.
#include <gtest/gtest.h>

#include <string>

#include "media/input/dxinput.h"
#include "support/menu_game.h"

namespace zerant::menutest {
namespace {

class LeaderboardPageTest : public ::testing::Test {
 protected:
  LeaderboardPageTest() : menu_(GameOptions{}) { menu_.ToMainMenu(); }

  TGameWindow& game() { return menu_.game(); }
  const TLeaderboardPage& page() { return game().SettingsPanel.LeaderboardPage(); }
  void Key(int key) { menu_.Key(key); }
  void Type(const std::string& text) {
    for (const char c : text) {
      PlatformEvent event;
      event.type = PlatformEvent::Type::Char;
      event.Char = static_cast<unsigned char>(c);
      game().InputEvent(event);
    }
  }
  void ClickOn(const TOverlayBox& box) {
    PlatformEvent event;
    event.type = PlatformEvent::Type::MouseDown;
    event.X = box.Left + 3;
    event.Y = box.Top + 3;
    event.Button = 1;
    game().InputEvent(event);
    event.type = PlatformEvent::Type::MouseUp;
    game().InputEvent(event);
  }
  void OpenPage() {
    game().ToggleSettingsPanel();
    ClickOn(TSettingsPanel::RowBox(TSettingsRow::Leaderboard));
    ASSERT_TRUE(page().IsOpen());
  }
  // Enter on the line, its text cleared, the text typed, Enter.
  void Enter(TLeaderboardLine line, const std::string& text) {
    ClickOn(TLeaderboardPage::LineBox(line));
    ASSERT_EQ(page().Editing(), line);
    while (!page().Draft().empty()) Key(VK_BACK);
    Type(text);
    Key(VK_RETURN);
  }
  std::string PlayerSettings() { return menu_.folder().Read("Player.ini"); }

  MenuGame menu_;
};

TEST_F(LeaderboardPageTest, NothingIsSetAtFirst) {
  OpenPage();
  EXPECT_EQ(page().Value(TLeaderboardLine::Server), "none: nothing is sent");
  EXPECT_EQ(page().Value(TLeaderboardLine::Name), "not set");
  EXPECT_EQ(page().Value(TLeaderboardLine::Send), "Off");
  EXPECT_EQ(game().SettingsPanel.Value(TSettingsRow::Leaderboard), "No server");
  EXPECT_EQ(game().SelectedMissionBoard(), nullptr);
}

TEST_F(LeaderboardPageTest, TypedValuesAreKeptOnlyWhenTheServerWouldTakeThem) {
  OpenPage();
  struct Case {
    TLeaderboardLine Line;
    std::string Typed;
    std::string Status;  // what the page says
    std::string Kept;    // the value then
  };
  const Case cases[] = {
      {TLeaderboardLine::Name, "  Ace Pilot ", "Player name: Ace Pilot", "Ace Pilot"},
      {TLeaderboardLine::Name, "Ji\xF8\xED", "Name refused: a name holds only English letters",
       "Ace Pilot"},
      {TLeaderboardLine::Name, "a name far longer than twenty", "Name refused: a name has at most",
       "Ace Pilot"},
      {TLeaderboardLine::Server, "board.example.org:8080",
       "Leaderboard server: http://board.example.org:8080", "http://board.example.org:8080"},
      {TLeaderboardLine::Server, "ftp://x", "Not a server address",
       "http://board.example.org:8080"},
  };
  for (const Case& c : cases) {
    Enter(c.Line, c.Typed);
    EXPECT_EQ(page().Status().rfind(c.Status, 0), 0u) << c.Typed << ": " << page().Status();
    if (page().Editing() != TLeaderboardLine::Count) {
      Key(VK_ESCAPE);  // a refused value is left as it was
      EXPECT_EQ(page().Status(), "Kept as it was");
    }
    EXPECT_EQ(page().Value(c.Line), c.Kept) << c.Typed;
  }
  const std::string settings = PlayerSettings();
  EXPECT_NE(settings.find("name=Ace Pilot"), std::string::npos) << settings;
  EXPECT_NE(settings.find("server=http://board.example.org:8080"), std::string::npos) << settings;
  EXPECT_NE(settings.find("secret="), std::string::npos) << settings;
  // The panel's keys did not act on the letters typed (P pauses, M mutes).
  EXPECT_TRUE(page().IsOpen());
}

TEST_F(LeaderboardPageTest, SendingIsTurnedOnAndOffAndRemembered) {
  OpenPage();
  ClickOn(TLeaderboardPage::LineBox(TLeaderboardLine::Send));
  EXPECT_EQ(page().Value(TLeaderboardLine::Send), "On");
  EXPECT_EQ(page().Status(), "Won flights will be sent once a server address is set");
  EXPECT_NE(PlayerSettings().find("send=1"), std::string::npos);
  Key(VK_RETURN);
  EXPECT_EQ(page().Value(TLeaderboardLine::Send), "Off");
  EXPECT_NE(PlayerSettings().find("send=0"), std::string::npos);
  // Esc leaves the page, then the panel.
  Key(VK_ESCAPE);
  EXPECT_FALSE(page().IsOpen());
  EXPECT_TRUE(game().SettingsPanel.IsOpen());
}

}  // namespace
}  // namespace zerant::menutest
