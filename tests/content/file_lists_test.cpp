// The ship, single-mission and campaign lists.
#include <gtest/gtest.h>

#include "media/errors.h"
#include "support/game_fixture.h"

namespace zerant {
namespace {

using testing::GameFixture;

class FileListsTest : public ::testing::Test {
 protected:
  FileListsTest() { game_ = &f_.Start(); }  // no data: start-up stops early, lists stay empty
  GameFixture f_;
  TGameWindow* game_;
};

// Only the first 200 names in sorted order are kept; the lists are indexed from 1, so ship1000 is
// in slot 1 and ship1199 in slot 200.
TEST_F(FileListsTest, TakesAtMost200Files) {
  for (int i = 0; i < 250; ++i)
    f_.Folder().Write("DATA/ship" + std::to_string(1000 + i) + ".shi", "");
  // The last argument chooses the list, as these tests use it: 1 for ships, 2 for single missions,
  // 3 for the campaign.
  game_->FindFiles(game_->DataFolder, "*.shi", 1);
  EXPECT_EQ(game_->ShipFileCount, 200);
  EXPECT_EQ(game_->ShipFiles[1], "ship1000.shi");
  EXPECT_EQ(game_->ShipFiles[200], "ship1199.shi");
}

TEST_F(FileListsTest, SortedByNameRegardlessOfCase) {
  for (const char* name : {"b.mis", "C.MIS", "a.Mis", "notes.txt"}) {
    f_.Folder().Write(std::string("DATA/") + name, "");
  }
  game_->FindFiles(game_->DataFolder, "*.mis", 2);
  EXPECT_EQ(game_->MissionFileCount, 3);
  EXPECT_EQ(game_->MissionFiles[1], "a.Mis");
  EXPECT_EQ(game_->MissionFiles[2], "b.mis");
  EXPECT_EQ(game_->MissionFiles[3], "C.MIS");
  // The slot after the last file found is empty.
  EXPECT_EQ(game_->MissionFiles[4], "");
}

TEST_F(FileListsTest, CampaignIsPlacedByItsFirstDigit) {
  // A file's slot is its leading digit; the count of 3 shows that "0_skipped.mis" is neither
  // placed nor counted.
  for (const char* name : {"1_a.mis", "2_b.mis", "4_d.mis", "0_skipped.mis"}) {
    f_.Folder().Write(std::string("DATA/Campaign/") + name, "");
  }
  game_->FindFiles(game_->CampaignFolder, "*.mis", 3);
  EXPECT_EQ(game_->CampaignFileCount, 3);
  EXPECT_EQ(game_->CampaignFiles[1], "1_a.mis");
  EXPECT_EQ(game_->CampaignFiles[2], "2_b.mis");
  // No file starts with 3, so its slot stays empty while slot 4 is filled.
  EXPECT_EQ(game_->CampaignFiles[3], "");
  EXPECT_EQ(game_->CampaignFiles[4], "4_d.mis");
}

TEST_F(FileListsTest, SameDigitTwiceKeepsTheLaterAndCountsBoth) {
  f_.Folder().Write("DATA/Campaign/1_a.mis", "");
  f_.Folder().Write("DATA/Campaign/1_b.mis", "");
  game_->FindFiles(game_->CampaignFolder, "*.mis", 3);
  // The count can exceed the filled slots: two files share slot 1, and the later in name order
  // holds it.
  EXPECT_EQ(game_->CampaignFileCount, 2);
  EXPECT_EQ(game_->CampaignFiles[1], "1_b.mis");
}

TEST_F(FileListsTest, CampaignNameWithoutDigitRaises) {
  f_.Folder().Write("DATA/Campaign/intro.mis", "");
  // A campaign name with no leading digit makes the whole listing throw.
  EXPECT_THROW(game_->FindFiles(game_->CampaignFolder, "*.mis", 3), EConvertError);
}

TEST_F(FileListsTest, MissingFoldersGiveEmptyLists) {
  // The fixture wrote no data, so both folders are absent.
  game_->FindFiles(game_->DataFolder, "*.shi", 1);
  game_->FindFiles(game_->CampaignFolder, "*.mis", 3);
  EXPECT_EQ(game_->ShipFileCount, 0);
  EXPECT_EQ(game_->CampaignFileCount, 0);
}

}  // namespace
}  // namespace zerant
