// The picture collection: name lookup through the hash index, patterns cut
// by Restore, colour keys, and what an item without a display does.
#include <gtest/gtest.h>

#include "media/decode/picture.h"
#include "media/errors.h"
#include "media/images/image_list.h"
#include "media/images/picture_ref.h"
#include "media/text/name_hash.h"

namespace zerant {
namespace {

constexpr uint32_t kMagenta = 0xFF00FF;  // 0x00RRGGBB

TPictureCollectionItem& AddPicture(TPictureCollection& items, const std::string& name, int w, int h,
                                   uint32_t color = 0x336699) {
  TPictureCollectionItem& item = items.Add();
  item.Picture().Assign(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, color));
  item.SetName(name);
  item.SetTransparentColor(0xFF00FF);
  return item;
}

TEST(NameHash, FollowsTheLowerCasedLengthAndTwoCharacters) {
  // "BK.jpg": n = 6, lower "bk.jpg": 'p' (112) + 'b' (98); 96 + 210 = 306 mod 256 = 50.
  EXPECT_EQ(NameHash("BK.jpg"), 50);
  EXPECT_EQ(NameHash("bk.JPG"), 50);
  EXPECT_EQ(NameHash(""), 0);
  EXPECT_EQ(NameHash("A"), 16);
  // Windows-1250 capitals lower-case too: "\xC8" (C caron) hashes as "\xE8".
  EXPECT_EQ(NameHash("\xC8x.bmp"), NameHash("\xE8x.bmp"));
  EXPECT_EQ(LowerName("\x8A\xC1\xD7Z"), "\x9A\xE1\xD7z");
}

TEST(PictureCollection, FindIgnoresLetterCase) {
  TPictureCollection items(nullptr);
  AddPicture(items, "BK.jpg", 2, 2);
  AddPicture(items, "Ohen.jpg", 2, 2);
  for (const char* asked : {"BK.jpg", "bk.jpg", "BK.JPG", "bK.JpG"}) {
    EXPECT_EQ(items.Find(asked).Name(), "BK.jpg") << asked;
  }
  EXPECT_EQ(items.Find("OHEN.JPG").Name(), "Ohen.jpg");
}

TEST(PictureCollection, FindUnknownNameRaisesWithTheName) {
  TPictureCollection items(nullptr);
  AddPicture(items, "BK.jpg", 2, 2);
  try {
    items.Find("Missing.bmp");
    FAIL() << "no exception";
  } catch (const EPictureCollectionError& e) {
    EXPECT_STREQ(e.what(), "Image 'Missing.bmp' not found");
  }
}

TEST(PictureCollection, MostRecentlyNamedWinsAmongEqualNames) {
  TPictureCollection items(nullptr);
  TPictureCollectionItem& first = AddPicture(items, "Same.bmp", 1, 1);
  TPictureCollectionItem& second = AddPicture(items, "SAME.bmp", 1, 1);
  EXPECT_EQ(&items.Find("same.bmp"), &second);
  // Renaming the first to the same name again is no change (same bytes).
  first.SetName("Same.bmp");
  EXPECT_EQ(&items.Find("same.bmp"), &second);
  // A real rename re-chains it at the front.
  first.SetName("same.BMP");
  EXPECT_EQ(&items.Find("Same.bmp"), &first);
  // Renamed away, the other one is found again.
  first.SetName("Other.bmp");
  EXPECT_EQ(&items.Find("Same.bmp"), &second);
  EXPECT_EQ(&items.Find("other.bmp"), &first);
  EXPECT_EQ(items.Count(), 2);
  EXPECT_EQ(&items[0], &first);
}

// A kept lookup answers as the list would at every step: the same name
// asked again, another name, a rename, a newer item of an equal name.
TEST(PictureRef, AnswersAsTheListDoes) {
  TPictureCollection items(nullptr);
  TPictureCollectionItem& first = AddPicture(items, "MET0.bmp", 1, 1);
  TPictureCollectionItem& other = AddPicture(items, "MET1.bmp", 1, 1);
  TPictureRef ref;
  const auto expectSame = [&](const std::string& name) {
    EXPECT_EQ(ref.TryFind(items, name), items.TryFind(name)) << name;
  };
  expectSame("MET0.bmp");
  expectSame("MET0.bmp");
  expectSame("met1.BMP");
  expectSame("Missing.bmp");
  expectSame("MET0.bmp");
  TPictureCollectionItem& newer = AddPicture(items, "met0.bmp", 1, 1);
  expectSame("MET0.bmp");
  EXPECT_EQ(ref.TryFind(items, "MET0.bmp"), &newer);
  newer.SetName("Gone.bmp");
  EXPECT_EQ(ref.TryFind(items, "MET0.bmp"), &first);
  other.SetName("MET0.BMP");
  EXPECT_EQ(ref.TryFind(items, "MET0.bmp"), &other);
  // A miss is not kept: a picture named later is found.
  EXPECT_EQ(ref.TryFind(items, "Late.bmp"), nullptr);
  TPictureCollectionItem& late = AddPicture(items, "Late.bmp", 1, 1);
  EXPECT_EQ(ref.TryFind(items, "Late.bmp"), &late);
  // Another list is asked afresh.
  TPictureCollection elsewhere(nullptr);
  EXPECT_EQ(ref.TryFind(elsewhere, "Late.bmp"), nullptr);
  try {
    ref.Find(elsewhere, "Late.bmp");
    FAIL() << "no exception";
  } catch (const EPictureCollectionError& e) {
    EXPECT_STREQ(e.what(), "Image 'Late.bmp' not found");
  }
}

TEST(PictureCollection, NewItemsAreFoundUnderTheEmptyName) {
  TPictureCollection items(nullptr);
  TPictureCollectionItem& a = items.Add();
  TPictureCollectionItem& b = items.Add();
  EXPECT_EQ(&items.Find(""), &b);
  b.SetName("B.bmp");
  EXPECT_EQ(&items.Find(""), &a);
}

TEST(PictureItem, WithoutAnInitializedDisplayNothingIsBuiltOrDrawn) {
  TPictureCollection items(nullptr);
  TPictureCollectionItem& item = AddPicture(items, "A.bmp", 4, 4, 0xFFFFFF);
  items.Restore();
  EXPECT_FALSE(item.Initialized());
  EXPECT_EQ(item.PatternCount(), 0);
  EXPECT_EQ(item.Width(), 4);
  TDirectDrawSurface dest(8, 8, TPixelFormat::ForBitCount(32));
  item.Draw(dest, 0, 0, 0);
  EXPECT_EQ(dest.GetPixel(0, 0), 0u);
}

struct PatternCase {
  int pictureW, pictureH, patternW, patternH, skipW, skipH;
  int count;
  int probe;  // a pattern index and its expected cell
  TRect cell;
};

class PatternCut : public testing::TestWithParam<PatternCase> {};

TEST_P(PatternCut, CellsAreNumberedRowByRow) {
  const PatternCase& c = GetParam();
  TPictureCollection items(nullptr);
  items.Initialize(TPixelFormat::ForBitCount(16));
  TPictureCollectionItem& item = AddPicture(items, "Strip.jpg", c.pictureW, c.pictureH);
  item.PatternWidth = c.patternW;
  item.PatternHeight = c.patternH;
  item.SkipWidth = c.skipW;
  item.SkipHeight = c.skipH;
  item.Restore();
  EXPECT_TRUE(item.Initialized());
  EXPECT_EQ(item.PatternCount(), c.count);
  EXPECT_EQ(item.PatternRect(c.probe), c.cell);
  EXPECT_EQ(item.Width(), c.patternW > 0 ? c.patternW : c.pictureW);
  EXPECT_EQ(item.Height(), c.patternH > 0 ? c.patternH : c.pictureH);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternCut,
    testing::Values(
        // The flame strip: 396 wide, cells of 99 x 95: four columns, pattern 4
        // is the first cell of the second row.
        PatternCase{396, 190, 99, 95, 0, 0, 8, 4, {0, 95, 99, 190}},
        PatternCase{396, 190, 99, 95, 0, 0, 8, 3, {297, 0, 396, 95}},
        // A whole picture is one cell.
        PatternCase{7, 5, 0, 0, 0, 0, 1, 0, {0, 0, 7, 5}},
        // Leftover pixels that do not fill a cell are dropped.
        PatternCase{10, 3, 4, 0, 0, 0, 2, 1, {4, 0, 8, 3}},
        // Gaps between cells: (10 + 1) div (3 + 1) = 2 columns.
        PatternCase{10, 4, 3, 4, 1, 0, 2, 1, {4, 0, 7, 4}},
        // A cell larger than the picture: no cells.
        PatternCase{10, 4, 11, 4, 0, 0, 0, 0, {}},
        // A gap that cancels the cell out: no cells rather than a division by zero.
        PatternCase{10, 4, 3, 4, -3, 0, 0, 0, {}}));

TEST(PictureItem, EmptyPictureGetsNoSurfaceAndNoPatterns) {
  TPictureCollection items(nullptr);
  items.Initialize(TPixelFormat::ForBitCount(32));
  TPictureCollectionItem& item = items.Add();
  item.Picture().Assign(0, 0, {});
  item.Restore();
  EXPECT_TRUE(item.Initialized());
  EXPECT_EQ(item.Surface(), nullptr);
  EXPECT_EQ(item.PatternCount(), 0);
}

TEST(PictureItem, FinalizeFreesSurfacesAndRestoreRebuildsThem) {
  TPictureCollection items(nullptr);
  items.Initialize(TPixelFormat::ForBitCount(32));
  TPictureCollectionItem& item = AddPicture(items, "A.bmp", 3, 2);
  items.Restore();
  ASSERT_NE(item.Surface(), nullptr);
  items.Finalize();
  EXPECT_FALSE(item.Initialized());
  EXPECT_EQ(item.Surface(), nullptr);
  items.Restore();  // no display: stays empty
  EXPECT_EQ(item.Surface(), nullptr);
  items.Initialize(TPixelFormat::ForBitCount(16));
  items.Restore();
  ASSERT_NE(item.Surface(), nullptr);
  EXPECT_EQ(item.Surface()->Format().BitCount, 16);
}

// A load pass restores every item of the list: a picture converted before is
// kept as it is, a picture loaded or assigned since is converted again.
TEST(PictureItem, RestoreConvertsOnlyPicturesThatChanged) {
  TPictureCollection items(nullptr);
  items.Initialize(TPixelFormat::ForBitCount(32));
  TPictureCollectionItem& first = AddPicture(items, "A.bmp", 4, 2, 0x112233);
  items.Restore();
  const TDirectDrawSurface* converted = first.Surface();
  ASSERT_NE(converted, nullptr);
  TPictureCollectionItem& second = AddPicture(items, "B.bmp", 2, 2, 0x445566);
  first.PatternWidth = 2;  // patterns are cut again all the same
  items.Restore();
  EXPECT_EQ(first.Surface(), converted);
  EXPECT_EQ(first.PatternCount(), 2);
  ASSERT_NE(second.Surface(), nullptr);
  EXPECT_EQ(second.Surface()->GetPixel(1, 1), 0x445566u);

  first.Picture().Assign(4, 2, std::vector<uint32_t>(8, 0x778899));
  items.Restore();
  ASSERT_NE(first.Surface(), nullptr);
  EXPECT_EQ(first.Surface()->GetPixel(3, 1), 0x778899u);
}

class ColorKeyDepth : public testing::TestWithParam<int> {};

// Magenta pixels are keyed out at every depth, because the key and the
// pixels go through the same conversion; a changed key re-keys at once.
TEST_P(ColorKeyDepth, MagentaIsSeeThrough) {
  const TPixelFormat format = TPixelFormat::ForBitCount(GetParam());
  TPictureCollection items(nullptr);
  items.Initialize(format);
  TPictureCollectionItem& item = items.Add();
  item.Picture().Assign(2, 1, {kMagenta, 0xFFFFFF});
  item.SetTransparentColor(0xFF00FF);
  item.Restore();
  TDirectDrawSurface dest(2, 1, format);
  const uint32_t background = dest.NativeFromRGB(0, 0x80, 0);
  dest.Fill(background);
  item.Draw(dest, 0, 0, 0);
  EXPECT_EQ(dest.GetPixel(0, 0), background);
  EXPECT_EQ(dest.GetPixel(1, 0), dest.NativeFromRGB(255, 255, 255));

  dest.Fill(background);
  item.DrawRotated(dest, 0, 0, 2, 1, 0, 0.0, 0.0, 0);
  EXPECT_EQ(dest.GetPixel(0, 0), background);
  EXPECT_EQ(dest.GetPixel(1, 0), dest.NativeFromRGB(255, 255, 255));
  dest.Fill(background);
  item.DrawRotated(dest, 0, 0, 2, 1, 0, 0.0, 0.0, 0);  // kept for the next drawing
  EXPECT_EQ(dest.GetPixel(0, 0), background);
  EXPECT_EQ(dest.GetPixel(1, 0), dest.NativeFromRGB(255, 255, 255));

  item.SetTransparentColor(0xFFFFFF);  // $BBGGRR white: now white is see-through
  dest.Fill(background);
  item.Draw(dest, 0, 0, 0);
  EXPECT_EQ(dest.GetPixel(0, 0), dest.NativeFromRGB(255, 0, 255));
  EXPECT_EQ(dest.GetPixel(1, 0), background);
  dest.Fill(background);
  item.DrawRotated(dest, 0, 0, 2, 1, 0, 0.0, 0.0, 0);  // the kept copy follows the key
  EXPECT_EQ(dest.GetPixel(0, 0), dest.NativeFromRGB(255, 0, 255));
  EXPECT_EQ(dest.GetPixel(1, 0), background);

  item.Transparent = false;
  dest.Fill(background);
  item.Draw(dest, 0, 0, 0);
  EXPECT_EQ(dest.GetPixel(1, 0), dest.NativeFromRGB(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Depths, ColorKeyDepth, testing::Values(32, 24, 16, 8));

// A cell with no pixel of the key colour is drawn by the unkeyed loops; what
// it holds is looked at per cell and again after the key or the picture
// changes, so a colour that becomes the key is see-through at once.
TEST(PictureItem, CellsWithoutTheKeyFollowKeyAndPictureChanges) {
  const TPixelFormat format = TPixelFormat::ForBitCount(32);
  TPictureCollection items(nullptr);
  items.Initialize(format);
  TPictureCollectionItem& item = items.Add();
  // Two 2 x 1 cells: the first with a magenta pixel, the second red and blue.
  item.Picture().Assign(4, 1, {kMagenta, 0x00FF00, 0xFF0000, 0x0000FF});
  item.PatternWidth = 2;
  item.PatternHeight = 1;
  item.SetTransparentColor(0xFF00FF);
  item.Restore();
  TDirectDrawSurface dest(2, 1, format);
  const uint32_t background = dest.NativeFromRGB(9, 9, 9);
  const auto drawn = [&](int pattern) {
    dest.Fill(background);
    item.Draw(dest, 0, 0, pattern);
    return std::vector<uint32_t>{dest.GetPixel(0, 0), dest.GetPixel(1, 0)};
  };
  const auto rgb = [&](uint32_t c) {
    return dest.NativeFromRGB(c >> 16, (c >> 8) & 0xFF, c & 0xFF);
  };
  EXPECT_EQ(drawn(0), (std::vector<uint32_t>{background, rgb(0x00FF00)}));
  EXPECT_EQ(drawn(1), (std::vector<uint32_t>{rgb(0xFF0000), rgb(0x0000FF)}));
  item.SetTransparentColor(0xFF0000);  // $BBGGRR blue
  EXPECT_EQ(drawn(1), (std::vector<uint32_t>{rgb(0xFF0000), background}));
  dest.Fill(background);
  item.DrawAdditive(dest, {0, 0, 2, 1}, 1, 255);
  EXPECT_EQ(dest.GetPixel(1, 0), background);
  // A new picture in the same cells: looked at afresh.
  item.Picture().Assign(4, 1, {kMagenta, 0x00FF00, 0x0000FF, 0x0000FF});
  item.Restore();
  EXPECT_EQ(drawn(1), (std::vector<uint32_t>{background, background}));
}

TEST(PictureItem, DrawingAMissingPatternDoesNothing) {
  TPictureCollection items(nullptr);
  items.Initialize(TPixelFormat::ForBitCount(32));
  TPictureCollectionItem& item = AddPicture(items, "A.bmp", 2, 2, 0xFFFFFF);
  items.Restore();
  TDirectDrawSurface dest(4, 4, TPixelFormat::ForBitCount(32));
  for (int pattern : {-1, 1}) {
    item.Draw(dest, 0, 0, pattern);
    item.DrawAdditive(dest, {0, 0, 4, 4}, pattern, 255);
    item.DrawSubtractive(dest, {0, 0, 4, 4}, pattern, 255);
    item.DrawRotated(dest, 2, 2, 2, 2, pattern, 0.5, 0.5, 0);
    item.DrawRotatedAdditive(dest, 2, 2, 2, 2, pattern, 0.5, 0.5, 0, 255);
    item.DrawWaved(dest, 0, 0, 2, 2, pattern, 1, 1, 0, 255);
  }
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dest.GetPixel(x, y), 0u);
}

}  // namespace
}  // namespace zerant
