// The menu screens and their transitions by mouse and keyboard: main menu,
// choice screen (campaign and single missions), about, information, start,
// Esc and exit; the hit test against the last drawn right edges; the ship
// arrows and the preview. (The hover highlight and the flames, as the menu
// frames draw them: tests/screens/menu_frames_test.cpp.)
#include <gtest/gtest.h>

#include <filesystem>

#include "media/errors.h"
#include "support/menu_game.h"

namespace zerant::menutest {
namespace {

const std::vector<int> kMainMenu = {0, 1, 2, 3, 11};
const std::vector<int> kSingleChoice = {4, 5, 6, 7, 8, 9};
const std::vector<int> kCampaignChoice = {4, 5, 8, 9};

struct BoxPlace {
  int Left, Top, Width, Height;
};

void ExpectBox(TGameWindow& g, bool visible, BoxPlace place, std::string firstLine) {
  EXPECT_EQ(g.About.Visible, visible);
  if (!visible) return;
  EXPECT_EQ(g.About.Left, place.Left);
  EXPECT_EQ(g.About.Top, place.Top);
  EXPECT_EQ(g.About.Width, place.Width);
  EXPECT_EQ(g.About.Height, place.Height);
  ASSERT_FALSE(g.About.Lines.empty());
  EXPECT_EQ(g.About.Lines[0], firstLine);
}

constexpr BoxPlace kInformationBox = {60, 50, 660, 371};
constexpr BoxPlace kAboutBox = {230, 50, 490, 371};
constexpr BoxPlace kDescriptionBox = {295, 360, 318, 73};

TEST(MenuCommandsTest, EveryScreenIsReachedAndLeftAsTheTransitionsSay) {
  MenuGame m;
  TGameWindow& g = m.game();
  m.ToMainMenu();
  EXPECT_EQ(m.VisibleButtons(), kMainMenu);

  // Information and back.
  m.Click(11);
  EXPECT_EQ(m.VisibleButtons(), std::vector<int>{12});
  ExpectBox(g, true, kInformationBox, "Information");
  m.Tick();
  m.Click(12);
  EXPECT_EQ(m.VisibleButtons(), kMainMenu);
  EXPECT_FALSE(g.About.Visible);

  // About and back.
  m.Click(2);
  EXPECT_EQ(m.VisibleButtons(), std::vector<int>{10});
  ExpectBox(g, true, kAboutBox, "About line 1");
  m.Tick();
  m.Click(10);
  EXPECT_EQ(m.VisibleButtons(), kMainMenu);
  EXPECT_FALSE(g.About.Visible);

  // The campaign: no ship arrows, the first campaign mission.
  m.Click(0);
  EXPECT_EQ(m.VisibleButtons(), kCampaignChoice);
  EXPECT_TRUE(g.CampaignMode);
  EXPECT_EQ(g.ShipIndex, 1);
  EXPECT_EQ(g.CampaignIndex, 1);
  ExpectBox(g, true, kDescriptionBox, "Campaign 1");
  m.Tick();
  m.Click(5);
  EXPECT_EQ(m.VisibleButtons(), kMainMenu);
  EXPECT_FALSE(g.CampaignMode);
  EXPECT_FALSE(g.About.Visible);

  // Single missions: start, fly, Esc back to the same choice.
  m.Click(1);
  EXPECT_EQ(m.VisibleButtons(), kSingleChoice);
  EXPECT_FALSE(g.CampaignMode);
  EXPECT_EQ(g.MissionIndex, 1);
  ExpectBox(g, true, kDescriptionBox, "Single 1");
  m.Tick();
  m.Click(9);
  EXPECT_EQ(g.MissionIndex, 2);
  EXPECT_EQ(g.About.Lines[0], "Single 2");
  m.Click(4);
  EXPECT_FALSE(g.MenuActive);
  EXPECT_FALSE(g.About.Visible);
  EXPECT_EQ(m.platform().CursorCounter(), -1);
  m.Tick(3);
  m.ClickHere();  // clicks in flight are ignored
  EXPECT_FALSE(g.MenuActive);
  g.FormKeyPress(27);
  EXPECT_TRUE(g.MenuActive);
  EXPECT_TRUE(g.About.Visible);
  EXPECT_EQ(m.platform().CursorCounter(), 0);
  EXPECT_EQ(m.VisibleButtons(), kSingleChoice);
  EXPECT_EQ(g.MissionIndex, 2);
  EXPECT_EQ(g.About.Lines[0], "Single 2");

  // Exit: its own sound, then the window closes and the progress is saved.
  m.Tick();
  m.Click(5);
  m.sounds().clear();
  m.Click(3);
  EXPECT_EQ(m.sounds(), std::vector<std::string>{"exit.wav"});
  EXPECT_TRUE(g.Closed());
  EXPECT_TRUE(std::filesystem::exists(m.folder().Path() + "DATA/Campaign/Save.ini"));
}

TEST(MenuCommandsTest, EachMenuClickSoundsOnceAndNotWhenSoundIsOff) {
  for (bool soundOn : {true, false}) {
    GameOptions options;
    options.SoundOn = soundOn;
    MenuGame m(options);
    m.ToMainMenu();
    m.Click(1);
    m.Tick();
    m.Click(9);  // on to mission 2
    m.Click(9);  // nothing follows: still a click
    m.Click(8);
    const std::vector<std::string> clicks(soundOn ? 4 : 0, "Click.wav");
    EXPECT_EQ(m.sounds(), clicks) << soundOn;
  }
}

TEST(MenuCommandsTest, ShipArrowsStepThroughTheShipsAndStopSilentlyAtTheEnds) {
  MenuGame m;
  TGameWindow& g = m.game();
  m.ToMainMenu();
  m.Click(1);
  m.Tick(10);
  EXPECT_EQ(g.PreviewAngle, 10);
  ASSERT_EQ(g.ShipFileCount, 2);

  m.sounds().clear();
  m.Click(6);  // no ship before the first: not even a click
  EXPECT_EQ(g.ShipIndex, 1);
  EXPECT_TRUE(m.sounds().empty());

  m.Click(7);
  EXPECT_EQ(g.ShipIndex, 2);
  EXPECT_EQ(g.PreviewAngle, 0);  // the new ship starts its turn again
  EXPECT_EQ(m.sounds().size(), 1u);
  m.Click(7);  // past the last ship
  EXPECT_EQ(g.ShipIndex, 2);
  EXPECT_EQ(m.sounds().size(), 1u);

  // The ship file is read again on every frame: its figures follow the file.
  const std::string file = g.ShipFiles[2];
  m.folder().Write("DATA/" + file, "[INFORMACE_O_LODI]\r\novladatelnost=9\r\n");
  m.Tick();
  EXPECT_EQ(g.Ship.Handling, 9);
}

TEST(MenuCommandsTest, AButtonJustMadeVisibleIsTestedWithItsLastDrawnRightEdge) {
  MenuGame m;
  TGameWindow& g = m.game();
  m.ToMainMenu();
  const auto clickSampledAt = [&](int x, int y) {
    g.MouseX = x;  // as the last menu frame sampled it
    g.MouseY = y;
    m.ClickHere();
  };

  // "Back" of the about screen was never drawn: its right edge is still 0.
  m.Click(2);
  EXPECT_EQ(g.MenuButtons[10].Bounds.Right, 0);
  clickSampledAt(52, 452);
  EXPECT_EQ(m.VisibleButtons(), std::vector<int>{10});
  m.platform().SetCursor(52, 452);
  m.Tick();  // drawn once: now it can be hit
  m.ClickHere();
  EXPECT_EQ(m.VisibleButtons(), kMainMenu);

  // With a longer caption the button grows only when it is drawn again:
  // until then a click past its old right edge misses.
  const int oldRight = g.MenuButtons[10].Bounds.Right;
  g.Texts[7] = "Back to the main menu";
  m.Click(2);
  EXPECT_EQ(g.MenuButtons[10].Bounds.Right, oldRight);
  clickSampledAt(oldRight + 5, 452);
  EXPECT_EQ(m.VisibleButtons(), std::vector<int>{10});
  m.platform().SetCursor(oldRight + 5, 452);
  m.Tick();
  EXPECT_GT(g.MenuButtons[10].Bounds.Right, oldRight + 5);
  m.ClickHere();
  EXPECT_EQ(m.VisibleButtons(), kMainMenu);
}

TEST(MenuCommandsTest, AMissingTextFileEndsTheCommandAtThatStep) {
  MenuGame m;
  TGameWindow& g = m.game();
  m.ToMainMenu();
  std::filesystem::remove(m.folder().Path() + "czech/About.txt");
  m.PointAt(2);
  m.Tick();
  try {
    m.ClickHere();
    FAIL() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file " + g.LanguageFolder + "About.txt");
  }
  // The steps before stay done: the screen changed and the box is shown.
  EXPECT_EQ(m.VisibleButtons(), std::vector<int>{10});
  EXPECT_TRUE(g.About.Visible);
}

}  // namespace
}  // namespace zerant::menutest
