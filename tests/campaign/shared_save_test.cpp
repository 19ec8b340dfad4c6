// Two copies of the game on one save file: the progress written never goes
// back, whatever copy closes last. (The lock held by another process and a
// game killed right after a win: shared_save_linux_test.cpp.)
#include "tests/campaign/shared_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zerant::menutest {
namespace {

namespace fs = std::filesystem;

const char* const kSave = kSharedSave;

// From the main menu: campaign mission `index` flown, won and left with Esc.
void WinCampaignMission(MenuGame& m, int index) {
  m.Click(0);
  m.Tick();
  while (m.game().CampaignIndex < index) m.Click(9);
  ASSERT_EQ(m.game().CampaignIndex, index);
  m.Click(4);
  m.Tick();
  ASSERT_TRUE(m.game().MissionOver);
  m.game().FormKeyPress(27);
  ASSERT_TRUE(m.game().MenuActive);
  m.Click(5);  // back to the main menu
}

TEST(SharedSaveTest, TheHigherProgressSurvivesEitherClosingOrder) {
  for (const bool winnerClosesFirst : {true, false}) {
    SCOPED_TRACE(winnerClosesFirst ? "the winner closes first" : "the idle copy closes first");
    MenuGame idle(EasyWins(Save(1)));
    MenuGame winner(MenuGame::SameFolderAs{idle});
    idle.ToMainMenu();
    winner.ToMainMenu();
    WinCampaignMission(winner, 1);
    EXPECT_EQ(winner.game().CampaignReached, 2);
    EXPECT_EQ(SavedProgress(idle), 2);  // written as it was won

    MenuGame& first = winnerClosesFirst ? winner : idle;
    MenuGame& last = winnerClosesFirst ? idle : winner;
    first.game().Close();
    EXPECT_EQ(SavedProgress(idle), 2);
    last.game().Close();
    ASSERT_TRUE(idle.game().Closed() && winner.game().Closed());
    EXPECT_EQ(SavedProgress(idle), 2);
    // The idle copy took the other's progress as its own when it saved.
    EXPECT_EQ(idle.game().CampaignReached, 2);
    EXPECT_EQ(idle.game().ExitStatus(), 0);
    // Neither the lock nor a temporary is left beside the save.
    for (const auto& entry : fs::directory_iterator(idle.folder().Path() + "DATA/Campaign")) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "Save.ini" || name == "Bests.ini" || name.ends_with(".mis")) << name;
    }
  }
}

// Each copy wins a mission of its own: a rise saved by one never lowers what
// the other saved, and the copy behind takes the higher progress.
TEST(SharedSaveTest, ARiseBehindTheOtherCopyKeepsTheOthersProgress) {
  MenuGame behind(EasyWins(Save(2)));
  MenuGame ahead(MenuGame::SameFolderAs{behind});
  behind.ToMainMenu();
  ahead.ToMainMenu();
  WinCampaignMission(ahead, 2);
  WinCampaignMission(ahead, 3);
  EXPECT_EQ(SavedProgress(behind), 4);
  WinCampaignMission(behind, 2);  // 3 for this copy alone
  EXPECT_EQ(SavedProgress(behind), 4);
  EXPECT_EQ(behind.game().CampaignReached, 4);
  ahead.game().Close();
  behind.game().Close();
  EXPECT_EQ(SavedProgress(behind), 4);
}

}  // namespace
}  // namespace zerant::menutest
