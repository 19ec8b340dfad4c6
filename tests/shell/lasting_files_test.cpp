// The progress and the player's settings are handed to the platform after
// every write, so a platform whose files vanish (a browser page) can keep
// them; a write that failed hands nothing over.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/game_fixture.h"
#include "support/system.h"

namespace zerant {
namespace {

using testing::GameFixture;

TEST(LastingFiles, SaveAndSettingWritesAreReportedWithTheirPaths) {
  GameFixture f;
  f.WriteMinimalData();
  f.WriteTexts();
  TGameWindow& game = f.Start();
  EXPECT_TRUE(f.Platform().WrittenFiles().empty());

  game.WritePlayerSetting("ZVUK", "volume", "40");
  game.CampaignReached = 3;
  game.Close();
  const std::vector<std::string> expected = {game.PlayerSettingsFile,
                                             game.CampaignFolder + "Save.ini"};
  EXPECT_EQ(f.Platform().WrittenFiles(), expected);
  // Reported after the write, so the copy the platform takes is the new one.
  EXPECT_NE(f.Folder().Read("DATA/Campaign/Save.ini").find("mise=3"), std::string::npos);
}

TEST(LastingFiles, AFailedSaveReportsNoFile) {
  GameFixture f;
  f.WriteMinimalData();
  f.WriteTexts();
  TGameWindow& game = f.Start();
  // The save is a link into a folder that does not exist: the write cannot succeed.
  if (!zerant::testing::MakeSymbolicLink(f.Folder().Path() + "missing/Save.ini",
                                         game.CampaignFolder + "Save.ini")) {
    GTEST_SKIP() << "no symbolic link the game's calls follow can be made here";
  }
  game.Close();
  // Asked Retry or Quit, the headless player quits without saving.
  EXPECT_EQ(f.Platform().Questions().size(), 1u);
  EXPECT_TRUE(game.Closed());
  EXPECT_TRUE(f.Platform().WrittenFiles().empty());
}

}  // namespace
}  // namespace zerant
