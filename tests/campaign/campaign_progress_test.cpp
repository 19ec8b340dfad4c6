// The campaign progress: how far the next-mission command goes, the rule
// applied on leaving a mission with Esc, and the save file on disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/profile_file.h"
#include "media/errors.h"
#include "support/menu_game.h"
#include "support/system.h"

namespace zerant::menutest {
namespace {

// Every mission is won on its first tick: no score is needed.
GameOptions EasyWins(const std::string& save) {
  GameOptions o;
  o.SaveFile = save;
  o.MissionExtras = "[CIL]\r\nskore=0\r\n";
  return o;
}

std::string Save(int mission) {
  return "[ULOZENI]\r\nmise=" + std::to_string(mission) + "\r\n";
}

// From the main menu: the campaign's choice screen, on mission `index`.
void OpenCampaignAt(MenuGame& m, int index) {
  m.Click(0);
  m.Tick();
  while (m.game().CampaignIndex < index) m.Click(9);
  ASSERT_EQ(m.game().CampaignIndex, index);
}

// Starts the chosen mission, lets it end, and leaves it with Esc.
void FlyAndLeave(MenuGame& m, bool expectWon) {
  m.Click(4);
  ASSERT_FALSE(m.game().MenuActive);
  m.Tick();
  EXPECT_EQ(m.game().MissionOver, expectWon);
  m.game().FormKeyPress(27);
  ASSERT_TRUE(m.game().MenuActive);
}

TEST(CampaignProgressTest, NextMissionStopsAtTheMissionReached) {
  MenuGame m(EasyWins(Save(3)));
  TGameWindow& g = m.game();
  m.ToMainMenu();
  EXPECT_EQ(g.CampaignReached, 3);
  m.Click(0);
  m.Tick();
  for (int expected : {2, 3, 3, 3}) {
    m.Click(9);
    EXPECT_EQ(g.CampaignIndex, expected);
  }
  EXPECT_EQ(g.About.Lines[0], "Campaign 3");
  for (int expected : {2, 1, 1}) {
    m.Click(8);
    EXPECT_EQ(g.CampaignIndex, expected);
  }
}

TEST(CampaignProgressTest, WinningRaisesTheProgressToTheMissionAfterTheSelection) {
  MenuGame m(EasyWins(Save(3)));
  TGameWindow& g = m.game();
  m.ToMainMenu();
  OpenCampaignAt(m, 3);
  FlyAndLeave(m, true);
  EXPECT_EQ(g.CampaignReached, 4);  // mission 3 of 5 won
  m.Tick();
  m.Click(9);
  EXPECT_EQ(g.CampaignIndex, 4);  // now open

  // Winning an earlier mission again never takes the progress back.
  while (g.CampaignIndex > 1) m.Click(8);
  FlyAndLeave(m, true);
  EXPECT_EQ(g.CampaignReached, 4);
}

TEST(CampaignProgressTest, NothingChangesWhenAllIsOpenOrTheMissionIsNotWon) {
  {
    MenuGame m(EasyWins(Save(5)));  // as many as there are campaign files
    m.ToMainMenu();
    OpenCampaignAt(m, 2);
    FlyAndLeave(m, true);
    EXPECT_EQ(m.game().CampaignReached, 5);
  }
  {
    GameOptions o;
    o.SaveFile = Save(2);
    MenuGame m(o);  // the default target score is not reached in one tick
    m.ToMainMenu();
    OpenCampaignAt(m, 2);
    FlyAndLeave(m, false);
    EXPECT_EQ(m.game().CampaignReached, 2);
  }
}

// Only a campaign mission that ended won moves the progress, and only up;
// what reaches the disk on close is checked too.
int SavedProgress(MenuGame& m) {
  m.game().Close();
  EXPECT_TRUE(m.game().Closed());
  return TIniFile(m.folder().Path() + "DATA/Campaign/Save.ini").ReadInteger("ULOZENI", "mise", -1);
}

TEST(CampaignProgressTest, ASingleMissionWonLeavesTheProgressAlone) {
  for (const bool campaignOpenedBefore : {false, true}) {
    MenuGame m(EasyWins(Save(4)));
    TGameWindow& g = m.game();
    m.ToMainMenu();
    if (campaignOpenedBefore) {
      OpenCampaignAt(m, 2);  // the campaign selection stays 2 afterwards
      m.Click(5);
      m.Tick();
    }
    m.Click(1);
    m.Tick();
    FlyAndLeave(m, true);
    EXPECT_EQ(g.CampaignReached, 4);
    EXPECT_EQ(SavedProgress(m), 4);
  }
}

TEST(CampaignProgressTest, WinningTheFirstMissionAgainKeepsTheProgress) {
  MenuGame m(EasyWins(Save(4)));
  TGameWindow& g = m.game();
  m.ToMainMenu();
  OpenCampaignAt(m, 1);
  FlyAndLeave(m, true);
  EXPECT_EQ(g.CampaignReached, 4);
  EXPECT_EQ(SavedProgress(m), 4);
}

// The score may stand at the target (0 of 0 here) before the mission has
// ever been drawn, as after a start whose first frames all failed: leaving
// then is not a win.
TEST(CampaignProgressTest, AMissionThatNeverReachedItsEndIsNotAWin) {
  MenuGame m(EasyWins(Save(2)));
  TGameWindow& g = m.game();
  m.ToMainMenu();
  OpenCampaignAt(m, 2);
  m.Click(4);
  ASSERT_FALSE(g.MenuActive);
  ASSERT_GE(g.Score, g.TargetScore);
  g.FormKeyPress(27);  // no tick has run the mission
  EXPECT_EQ(g.CampaignReached, 2);
  EXPECT_EQ(SavedProgress(m), 2);
}

TEST(CampaignProgressTest, AStoredValueAbove200NeverLeadsPastTheEndOfTheList) {
  MenuGame m(EasyWins(Save(250)));
  TGameWindow& g = m.game();
  m.ToMainMenu();
  EXPECT_EQ(g.CampaignReached, 250);
  m.Click(0);
  m.PointAt(9);
  m.Tick();
  for (int i = 0; i < 205; ++i) m.ClickHere();  // the pointer stays on "next"
  EXPECT_EQ(g.CampaignIndex, kFileListCapacity);
  // Missions past the files take their defaults.
  EXPECT_EQ(g.DescriptionFile, "none.txt");
  m.Tick();  // the choice display shows the (empty) last entry
  EXPECT_EQ(g.CampaignReached, 250);
}

TEST(CampaignProgressTest, TheSaveFileRoundTripsThroughClose) {
  {
    MenuGame m;  // first run: no save file
    TGameWindow& g = m.game();
    EXPECT_EQ(g.CampaignReached, 1);
    m.ToMainMenu();
    g.Close();
    EXPECT_TRUE(g.Closed());
    const TIniFile save(m.folder().Path() + "DATA/Campaign/Save.ini");
    EXPECT_EQ(save.ReadInteger("ULOZENI", "mise", -1), 1);
  }
  {
    MenuGame m(EasyWins(Save(3)));
    TGameWindow& g = m.game();
    m.ToMainMenu();
    OpenCampaignAt(m, 3);
    FlyAndLeave(m, true);
    m.Tick();
    m.Click(5);
    m.Click(3);  // exit
    EXPECT_TRUE(g.Closed());
    const TIniFile save(m.folder().Path() + "DATA/Campaign/Save.ini");
    EXPECT_EQ(save.ReadInteger("ULOZENI", "mise", -1), 4);
  }
}

TEST(CampaignProgressTest, AFailedSaveRaisesUnableToWriteWithTheReason) {
  MenuGame m;
  TGameWindow& g = m.game();
  m.ToMainMenu();
  // The save is a link into a folder that does not exist: nothing can be
  // written there.
  const std::string path = g.CampaignFolder + "Save.ini";
  if (!zerant::testing::MakeSymbolicLink(m.folder().Path() + "missing/Save.ini", path)) {
    GTEST_SKIP() << "no symbolic link the game's calls follow can be made here";
  }
  const std::string failure = "Unable to write to " + path + ": ";
  try {
    g.SaveSMission();
    FAIL() << "no error";
  } catch (const Exception& e) {
    // The reason follows the path.
    EXPECT_EQ(e.Message().rfind(failure, 0), 0u) << e.Message();
    EXPECT_GT(e.Message().size(), failure.size());
  }
  // Through the close command the player is asked to try again or to quit
  // without saving; unanswered, the headless platform quits.
  g.Close();
  ASSERT_EQ(m.platform().Questions().size(), 1u);
  EXPECT_EQ(m.platform().Questions()[0].Text.rfind(failure, 0), 0u);
  EXPECT_TRUE(g.Closed());
  EXPECT_EQ(g.ExitStatus(), 1);
}

TEST(CampaignProgressTest, TheMissingCampaignFolderIsMadeOnSaving) {
  MenuGame m;
  TGameWindow& g = m.game();
  m.ToMainMenu();
  std::filesystem::remove_all(m.folder().Path() + "DATA/Campaign");
  g.Close();
  EXPECT_TRUE(g.Closed());
  EXPECT_EQ(
      TIniFile(m.folder().Path() + "DATA/Campaign/Save.ini").ReadInteger("ULOZENI", "mise", 0), 1);
}

}  // namespace
}  // namespace zerant::menutest
