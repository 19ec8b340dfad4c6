// Loading the pictures of a data folder: file names as found on disk, masks
// and lookups that ignore letter case, magenta keys, the flame strip's cells.
#include <gtest/gtest.h>

#include <string>

#include "content/picture_files.h"
#include "media/decode/bmp_writer.h"
#include "media/decode/jpeg_writer.h"
#include "media/errors.h"
#include "media/images/image_list.h"
#include "shell/dump_images.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

// Encodes a w by h 24-bit BMP filled with one colour and returns its bytes as a string, the form
// TempFolder::Write takes.
std::string Bmp(int w, int h, uint32_t color) {
  const std::vector<uint8_t> bytes =
      EncodeBmp24(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, color));
  return std::string(bytes.begin(), bytes.end());
}

// Each test gets its own TempFolder and an empty picture list; count is the running total that
// LoadPictures adds to, so it starts at zero.
class LoadGraphicTest : public ::testing::Test {
 protected:
  // The list gets its 16-bit pixel format here, before any test loads into it.
  LoadGraphicTest() { items.Initialize(TPixelFormat::ForBitCount(16)); }
  zerant::testing::TempFolder folder;
  TPictureCollection items{nullptr};
  int count = 0;
};

TEST_F(LoadGraphicTest, LoadsEveryMatchingFileUnderItsOwnName) {
  folder.Write("Panel.BMP", Bmp(4, 2, 0x102030));
  folder.Write("a.bmp", Bmp(1, 1, 0xFF00FF));
  // Neither "Panel.jpg.txt" nor "readme.txt" matches "*.bmp", so only the two pictures are
  // counted.
  folder.Write("Panel.jpg.txt", "not a picture");
  folder.Write("readme.txt", "text");
  LoadPictures(items, count, folder.Path(), "*.bmp");
  ASSERT_EQ(count, 2);
  ASSERT_EQ(items.Count(), 2);
  // Name order without regard to case: "a.bmp" before "Panel.BMP".
  EXPECT_EQ(items[0].Name(), "a.bmp");
  EXPECT_EQ(items[1].Name(), "Panel.BMP");
  // Find with an all lower-case name returns the very item stored as "Panel.BMP", so the lookup
  // ignores letter case.
  TPictureCollectionItem& panel = items.Find("panel.bmp");
  EXPECT_EQ(&panel, &items[1]);
  EXPECT_EQ(panel.Width(), 4);
  EXPECT_EQ(panel.Height(), 2);
  EXPECT_EQ(panel.PatternCount(), 1);
  // Panel holds no magenta pixel at all, so the magenta key does not come from its pixels.
  EXPECT_EQ(panel.TransparentColor(), 0xFF00FFu);
  // Rebuilt on the prepared surfaces, keyed on magenta.
  ASSERT_NE(panel.Surface(), nullptr);
  EXPECT_EQ(panel.Surface()->ColorKey(), panel.Surface()->NativeFromRGB(255, 0, 255));
}

TEST_F(LoadGraphicTest, FlameStripIsCutIntoNinetyNineByNinetyFiveCells) {
  // 396 by 190 cut into 99 by 95 cells gives 4 columns and 2 rows, 8 patterns; cells count row by
  // row, so pattern 4 is the first cell of the second row, {0, 95, 99, 190}.
  folder.Write("OHEN.BMP", Bmp(396, 190, 0x804020));
  LoadPictures(items, count, folder.Path(), "*.bmp");
  TPictureCollectionItem& ohen = items.Find("Ohen.bmp");
  ohen.PatternHeight = 95;
  ohen.PatternWidth = 99;
  // Both cell sizes are set first, then Restore rebuilds the item with them before the pattern
  // checks.
  ohen.Restore();
  EXPECT_EQ(ohen.PatternCount(), 8);
  EXPECT_EQ(ohen.PatternRect(4), (TRect{0, 95, 99, 190}));
}

TEST_F(LoadGraphicTest, DumpListsTheItemsInListOrder) {
  folder.Write("b.bmp", Bmp(396, 95, 0));
  folder.Write("A.bmp", Bmp(3, 2, 0));
  LoadPictures(items, count, folder.Path(), "*.bmp");
  // With cells 99 wide the 396-wide picture gives 396 / 99 = 4 patterns, and the dump reports the
  // cell width 99, not the file's; "A.bmp" still comes first because the order ignores case.
  items.Find("B.BMP").PatternWidth = 99;
  items.Find("B.BMP").Restore();
  nlohmann::json out;
  DumpPictureList(items, out);
  EXPECT_EQ(out["Images"], nlohmann::json::parse(R"([
    {"Name": "A.bmp", "Width": 3, "Height": 2, "Patterns": 1},
    {"Name": "b.bmp", "Width": 99, "Height": 95, "Patterns": 4}])"));
}

TEST_F(LoadGraphicTest, EmptyOrMissingFolderLoadsNothing) {
  // The first call sees an empty folder, the second a path that does not exist; neither throws and
  // count stays 0.
  LoadPictures(items, count, folder.Path(), "*.bmp");
  LoadPictures(items, count, folder.Path() + "nowhere/", "*.bmp");
  EXPECT_EQ(count, 0);
  EXPECT_EQ(items.Count(), 0);
}

TEST_F(LoadGraphicTest, DamagedFileEndsTheLoadLeavingAnUnnamedItem) {
  folder.Write("a.bmp", Bmp(1, 1, 0));
  // "b.bmp" has the "BM" signature and nothing valid after it, so decoding fails there: "a.bmp" is
  // counted, the item made for "b.bmp" stays in the list with no name, and "c.bmp" is never
  // reached.
  folder.Write("b.bmp", "BM broken");
  folder.Write("c.bmp", Bmp(1, 1, 0));
  EXPECT_THROW(LoadPictures(items, count, folder.Path(), "*.bmp"), Exception);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(items[1].Name(), "");
  EXPECT_THROW(items.Find("c.bmp"), EPictureCollectionError);
}

// A JPEG cut in half used to load with its lower half grey: now it stops the
// load as any damaged picture does, the reason in words, the file named on
// standard error.
TEST_F(LoadGraphicTest, ACutJpegFailsWithItsNameAndTheReason) {
  std::vector<uint32_t> pixels(64 * 48);
  // Every pixel gets its own colour, so the encoder has varied image data and keeping only the
  // first half of the bytes cuts into it.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 0x010203);
  const std::vector<uint8_t> whole = EncodeJpeg(64, 48, pixels, {});
  const std::string path =
      folder.Write("BK.jpg", std::string(whole.begin(), whole.begin() + whole.size() / 2));
  ::testing::internal::CaptureStderr();
  try {
    LoadPictures(items, count, folder.Path(), "*.jpg");
    ADD_FAILURE() << "a cut JPEG loaded";
  } catch (const EJPEG& error) {
    // rfind from position 0 can only match at the start, so this checks that the message begins
    // with "JPEG error #".
    EXPECT_EQ(std::string(error.what()).rfind("JPEG error #", 0), 0u) << error.what();
    EXPECT_NE(std::string(error.what()).find("Premature end of JPEG file"), std::string::npos)
        << error.what();
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("the picture " + path + " cannot be loaded: JPEG error #"), std::string::npos)
      << said;
}

TEST_F(LoadGraphicTest, FolderMatchingTheMaskFailsToLoad) {
  // A folder whose name matches the mask is listed like a file and fails when it is opened, so
  // nothing is counted.
  folder.MakeFolder("odd.bmp");
  EXPECT_ANY_THROW(LoadPictures(items, count, folder.Path(), "*.bmp"));
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace zerant
