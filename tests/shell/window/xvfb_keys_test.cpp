// One key press, one action, in a real window with real key events: the
// window system delivers a press as the key going down, the character it
// types and the key going up, and whatever the settings panel or the pause
// takes of it is taken whole. Esc that closes the panel does not also leave
// the mission; Enter or Space that closes it neither skips the intro nor
// fires; a key held since does not fly. Skipped where Xvfb is not installed.
#include <gtest/gtest.h>

#include <string>

#include "support/virtual_pad.h"
#include "tests/shell/window/xvfb_game.h"

namespace zerant {
namespace {

using testing::VirtualPad;
using testing::XDoTool;

class XvfbKeysTest : public XvfbGameTest {
 protected:
  // xdotool's key names ("Escape", "space", "F1"), one at a time, each
  // pressed and let go as a player's finger does.
  void Keys(const std::string& names) {
    XDoTool(server_->Name(), "key --delay 60 " + names);
    RunFor(200);
  }
  void KeyDown(const std::string& name) {
    XDoTool(server_->Name(), "keydown " + name);
    RunFor(200);
  }
  void KeyUp(const std::string& name) {
    XDoTool(server_->Name(), "keyup " + name);
    RunFor(200);
  }

  bool ReachTheKeyboard() {
    // The first press may come before the window system gives the focus.
    return RunUntil(
        [this] {
          XDoTool(server_->Name(), "key space");
          RunFor(100);
          return !game().IntroRunning;
        },
        10000);
  }

  // From the main menu into the first single mission, by the menu buttons.
  void StartFlying() {
    ASSERT_TRUE(ReachTheKeyboard()) << "the keyboard does not reach the window";
    const TRect& single = game().MenuButtons[1].Bounds;
    ASSERT_TRUE(RunUntil([&] { return single.Right > single.Left; }, 5000));
    game().PressMenuButton(1);
    ASSERT_TRUE(RunUntil([this] { return game().MenuButtons[4].Visible; }, 5000));
    const TRect& start = game().MenuButtons[4].Bounds;
    ASSERT_TRUE(RunUntil([&] { return start.Right > start.Left; }, 5000));
    game().PressMenuButton(4);
    ASSERT_TRUE(RunUntil([this] { return !game().MenuActive; }, 5000));
    RunFor(200);
  }

  void OpenThePanel() {
    Keys("F1");
    ASSERT_TRUE(RunUntil([this] { return game().SettingsPanel.IsOpen(); }, 5000));
  }

  // Up moves the choice round to the Back row (the panel keeps its choice).
  void ChooseBack() {
    for (int i = 0; i < kSettingsRowCount && game().SettingsPanel.Selected() != TSettingsRow::Back;
         ++i) {
      Keys("Up");
    }
    ASSERT_EQ(game().SettingsPanel.Selected(), TSettingsRow::Back);
  }

  bool Flying() const { return !game_->MenuActive && !game_->SettingsPanel.IsOpen(); }
};

// The keys that close the panel: Esc anywhere, Enter and Space on its Back
// row.
struct ClosingKeys {
  bool onBack;
  const char* keys;
  const char* what;
};
constexpr ClosingKeys kClosingKeys[] = {
    {false, "Escape", "Esc"},
    {true, "Return", "Enter on Back"},
    {true, "space", "Space on Back"},
};

TEST_F(XvfbKeysTest, TheKeyThatClosesThePanelInFlightDoesNothingElse) {
  StartFlying();
  for (const ClosingKeys& closing : kClosingKeys) {
    SCOPED_TRACE(closing.what);
    const int missiles = game().MissileIndex;
    OpenThePanel();
    if (closing.onBack) ChooseBack();
    Keys(closing.keys);
    EXPECT_FALSE(game().SettingsPanel.IsOpen());
    RunFor(300);
    EXPECT_FALSE(game().MenuActive) << "the mission was left";
    EXPECT_EQ(game().MissileIndex, missiles) << "a missile was fired";
  }
  // Esc on its own still leaves the mission.
  Keys("Escape");
  EXPECT_TRUE(RunUntil([this] { return game().MenuActive; }, 5000));
}

TEST_F(XvfbKeysTest, TheKeyThatClosesThePanelInTheIntroDoesNotEndIt) {
  ASSERT_TRUE(RunUntil([this] { return platform_->IsForeground(); }, 5000));
  ASSERT_TRUE(game().IntroRunning);
  for (const ClosingKeys& closing : kClosingKeys) {
    SCOPED_TRACE(closing.what);
    OpenThePanel();
    if (closing.onBack) ChooseBack();
    Keys(closing.keys);
    EXPECT_FALSE(game().SettingsPanel.IsOpen());
    RunFor(300);
    EXPECT_TRUE(game().IntroRunning) << "the intro ended";
  }
}

TEST_F(XvfbKeysTest, ASpaceHeldSinceThePanelClosedFiresOnlyWhenPressedAnew) {
  StartFlying();
  const int missiles = game().MissileIndex;
  OpenThePanel();
  ChooseBack();
  KeyDown("space");  // presses Back: the panel closes
  EXPECT_FALSE(game().SettingsPanel.IsOpen());
  RunFor(300);
  EXPECT_EQ(game().MissileIndex, missiles) << "the held space fired";
  KeyUp("space");
  KeyDown("space");
  EXPECT_TRUE(RunUntil([&] { return game().MissileIndex != missiles; }, 5000));
  KeyUp("space");
}

TEST_F(XvfbKeysTest, KeysPressedWhilePausedStayWithThePause) {
  StartFlying();
  const int missiles = game().MissileIndex;
  Keys("p");
  ASSERT_TRUE(game().PlayerPaused);
  KeyDown("space");
  Keys("Escape");
  Keys("p");  // goes on, with the space still held
  ASSERT_FALSE(game().PlayerPaused);
  RunFor(300);
  EXPECT_TRUE(Flying()) << "Esc pressed in the pause left the mission";
  EXPECT_EQ(game().MissileIndex, missiles) << "the space pressed in the pause fired";
  KeyUp("space");
}

// A recorded flight watched, and the recordings page of the panel: each
// takes a press whole. Space pauses once and goes on once, Esc leaves the
// watching without also leaving the choice screen, and Esc on the page goes
// back to the panel's rows without also closing the panel.
TEST_F(XvfbKeysTest, WatchingAndTheRecordingsPageTakeEachPressOnce) {
  StartFlying();
  Keys("Escape");  // the flight ends and is stored
  ASSERT_TRUE(RunUntil([this] { return !game().LastRecordingFile.empty(); }, 5000));
  ASSERT_TRUE(game().MenuButtons[4].Visible);

  ASSERT_TRUE(game().WatchFile(game().LastRecordingFile));
  Keys("space");
  EXPECT_TRUE(game().Watch.Paused) << "Space paused and went on again";
  const int tick = game().Watch.Playback().Tick();
  RunFor(300);
  EXPECT_EQ(game().Watch.Playback().Tick(), tick) << "the paused flight moved";
  Keys("space");
  EXPECT_FALSE(game().Watch.Paused);
  Keys("Escape");
  EXPECT_FALSE(game().Watch.Active());
  RunFor(300);
  EXPECT_TRUE(game().MenuButtons[4].Visible) << "Esc also left the choice screen";

  OpenThePanel();
  for (int i = 0;
       i < kSettingsRowCount && game().SettingsPanel.Selected() != TSettingsRow::Recordings; ++i) {
    Keys("Up");
  }
  ASSERT_EQ(game().SettingsPanel.Selected(), TSettingsRow::Recordings);
  Keys("Return");
  ASSERT_TRUE(game().SettingsPanel.Recordings().IsOpen());
  EXPECT_EQ(game().SettingsPanel.Recordings().Entries().size(), 1u);
  Keys("Escape");
  EXPECT_FALSE(game().SettingsPanel.Recordings().IsOpen());
  EXPECT_TRUE(game().SettingsPanel.IsOpen()) << "Esc on the page also closed the panel";
  Keys("Escape");
  EXPECT_FALSE(game().SettingsPanel.IsOpen());
  RunFor(300);
  EXPECT_TRUE(game().MenuButtons[4].Visible) << "Esc that closed the panel left the choice screen";
}

TEST_F(XvfbKeysTest, TheProgressPageTakesEachPressOnce) {
  StartFlying();
  Keys("Escape");
  ASSERT_TRUE(RunUntil([this] { return game().MenuButtons[4].Visible; }, 5000));
  OpenThePanel();
  for (int i = 0;
       i < kSettingsRowCount && game().SettingsPanel.Selected() != TSettingsRow::Progress; ++i) {
    Keys("Up");
  }
  ASSERT_EQ(game().SettingsPanel.Selected(), TSettingsRow::Progress);
  Keys("Return");
  const TProgressPage& page = game().SettingsPanel.ProgressPage();
  ASSERT_TRUE(page.IsOpen());
  const int last = static_cast<int>(page.Lines().size()) - 1;
  ASSERT_GE(last, 0) << "the page lists nothing to choose";
  Keys("End");
  EXPECT_EQ(page.Selected(), last);
  if (last > 0) {
    Keys("Up");
    EXPECT_EQ(page.Selected(), last - 1) << "one press, one line";
  }
  Keys("Escape");
  EXPECT_FALSE(page.IsOpen());
  EXPECT_TRUE(game().SettingsPanel.IsOpen()) << "Esc on the page also closed the panel";
  Keys("Escape");
  EXPECT_FALSE(game().SettingsPanel.IsOpen());
  RunFor(300);
  EXPECT_TRUE(game().MenuButtons[4].Visible) << "Esc that closed the panel left the choice screen";
}

class XvfbCheatKeysTest : public XvfbKeysTest {
 protected:
  XvfbCheatKeysTest() { options_.Args = {"PILOT_KEYS"}; }
};

TEST_F(XvfbCheatKeysTest, ACheatLetterCannotBecomeAFlightKey) {
  StartFlying();
  ASSERT_TRUE(game().CheatMode);
  game().Ship.Damage = 50;
  OpenThePanel();
  // Down to Thrust (the sixth row), Enter waits for its key.
  Keys("Down Down Down Down Down Return");
  ASSERT_EQ(game().SettingsPanel.Capturing(), TSettingsRow::Thrust);
  for (const char* letter : {"d", "e", "s"}) {
    SCOPED_TRACE(letter);
    Keys(letter);
    EXPECT_EQ(game().Input.Keyboard.Remap.Chosen(TFlightAction::Thrust), 0);
    EXPECT_EQ(game().SettingsPanel.Capturing(), TSettingsRow::Thrust);
    EXPECT_NE(game().SettingsPanel.Status().find("choose another"), std::string::npos)
        << game().SettingsPanel.Status();
  }
  Keys("w");
  EXPECT_EQ(game().Input.Keyboard.Remap.Chosen(TFlightAction::Thrust), 'W');
  Keys("Escape");
  EXPECT_FALSE(game().SettingsPanel.IsOpen());
  RunFor(300);
  EXPECT_TRUE(Flying());
  EXPECT_EQ(game().Ship.Damage, 50) << "a letter typed in the panel repaired the ship";
  // The cheat letters themselves still work in flight.
  Keys("d");
  EXPECT_EQ(game().Ship.Damage, 0);
}

class XvfbPadKeysTest : public XvfbKeysTest {
 protected:
  void SetUp() override {
    XvfbKeysTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    pad_ = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad_->ok()) << SDL_GetError();
    RunFor(200);
  }
  void TearDown() override {
    pad_.reset();
    XvfbKeysTest::TearDown();
  }
  std::unique_ptr<VirtualPad> pad_;
};

TEST_F(XvfbPadKeysTest, AHeldPadButtonThatClosedThePanelFiresOnlyWhenPressedAnew) {
  StartFlying();
  const int missiles = game().MissileIndex;
  OpenThePanel();
  pad_->Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);  // to Back
  RunFor(150);
  pad_->Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  RunFor(150);
  ASSERT_EQ(game().SettingsPanel.Selected(), TSettingsRow::Back);
  pad_->Button(SDL_CONTROLLER_BUTTON_A, true);  // A fires in flight
  RunFor(150);
  EXPECT_FALSE(game().SettingsPanel.IsOpen());
  RunFor(300);
  EXPECT_EQ(game().MissileIndex, missiles) << "the held A fired";
  pad_->Button(SDL_CONTROLLER_BUTTON_A, false);
  RunFor(150);
  pad_->Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(RunUntil([&] { return game().MissileIndex != missiles; }, 5000));
  pad_->Button(SDL_CONTROLLER_BUTTON_A, false);
  // B closes the panel and leaves nothing behind either.
  OpenThePanel();
  pad_->Button(SDL_CONTROLLER_BUTTON_B, true);
  RunFor(150);
  pad_->Button(SDL_CONTROLLER_BUTTON_B, false);
  RunFor(300);
  EXPECT_TRUE(Flying());
}

}  // namespace
}  // namespace zerant
