// Picture sizes are checked from the file's header before any pixel is made:
// a side past 4096 pixels is refused, and all pictures together stay within
// their budget. A few bytes that declare a huge picture cost nothing.
#include "media/decode/picture_budget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/picture_files.h"
#include "media/decode/bmp_writer.h"
#include "media/decode/jpeg_reader.h"
#include "media/decode/jpeg_writer.h"
#include "media/decode/picture.h"
#include "media/errors.h"
#include "media/images/image_list.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

std::string AsText(const std::vector<uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

void PutLe(std::string& bytes, size_t at, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// An 8-bit run-length BMP of any declared size whose data is only the
// end-of-bitmap mark: about a kilobyte, whatever it declares.
std::string RleBmp(int width, int height) {
  std::string bytes(14 + 40 + 256 * 4 + 2, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutLe(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
  PutLe(bytes, 10, 14 + 40 + 256 * 4, 4);
  PutLe(bytes, 14, 40, 4);
  PutLe(bytes, 18, static_cast<uint32_t>(width), 4);
  PutLe(bytes, 22, static_cast<uint32_t>(height), 4);
  PutLe(bytes, 26, 1, 2);       // planes
  PutLe(bytes, 28, 8, 2);       // bits per pixel
  PutLe(bytes, 30, 1, 4);       // RLE8
  bytes[bytes.size() - 1] = 1;  // 00 01: end of bitmap
  return bytes;
}

// A small real JPEG whose frame header is made to declare another size.
std::string JpegDeclaring(int width, int height) {
  std::string bytes = AsText(EncodeJpeg(16, 16, std::vector<uint32_t>(256, 0x336699), {}));
  const size_t frame = bytes.find("\xFF\xC0");
  EXPECT_NE(frame, std::string::npos);
  // FF C0, length, precision, then height and width, big-endian.
  bytes[frame + 5] = static_cast<char>(height >> 8);
  bytes[frame + 6] = static_cast<char>(height & 0xFF);
  bytes[frame + 7] = static_cast<char>(width >> 8);
  bytes[frame + 8] = static_cast<char>(width & 0xFF);
  return bytes;
}

std::string SolidBmp(int width, int height) {
  return AsText(EncodeBmp24(width, height,
                            std::vector<uint32_t>(static_cast<size_t>(width) * height, 0x123456)));
}

struct SizeCase {
  const char* name;
  bool jpeg;
  int width;
  int height;
  bool accepted;
};

class PictureSideTest : public ::testing::TestWithParam<SizeCase> {
 protected:
  zerant::testing::TempFolder folder_;
};

TEST_P(PictureSideTest, IsCheckedFromTheHeader) {
  const SizeCase& c = GetParam();
  const std::string path = c.jpeg ? folder_.Write("Huge.jpg", JpegDeclaring(c.width, c.height))
                                  : folder_.Write("Huge.bmp", RleBmp(c.width, c.height));
  TPicture picture;
  if (c.accepted) {
    ASSERT_NO_THROW(picture.LoadFromFile(path));
    EXPECT_EQ(picture.Width(), c.width);
    EXPECT_EQ(picture.Height(), c.height);
    return;
  }
  try {
    picture.LoadFromFile(path);
    FAIL() << "a " << c.width << " x " << c.height << " picture was loaded";
  } catch (const EInvalidGraphic& error) {
    const std::string message = error.what();
    EXPECT_EQ(message, "Picture " + path + " is too large: " + std::to_string(c.width) + " x " +
                           std::to_string(c.height) +
                           " pixels (a picture may have at most 4096 x 4096)");
  }
  EXPECT_TRUE(picture.Empty());
}

INSTANTIATE_TEST_SUITE_P(Picture, PictureSideTest,
                         ::testing::Values(SizeCase{"RleBmpHuge", false, 8192, 8192, false},
                                           SizeCase{"RleBmpOneTooWide", false, 4097, 1, false},
                                           SizeCase{"RleBmpOneTooHigh", false, 1, 4097, false},
                                           SizeCase{"RleBmpAtTheLimit", false, 4096, 2, true},
                                           SizeCase{"JpegHuge", true, 8192, 8192, false},
                                           SizeCase{"JpegLargestLibjpegReads", true, 65500, 65500,
                                                    false},
                                           SizeCase{"JpegOneTooWide", true, 4097, 16, false},
                                           SizeCase{"JpegAtTheLimit", true, 4096, 4096, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Decoders called on their own hold the same line before allocating.
TEST(PictureSide, DecoderRefusesAnOversizedHeaderItself) {
  const std::string jpeg = JpegDeclaring(8192, 8192);
  try {
    DecodeJpeg(std::vector<uint8_t>(jpeg.begin(), jpeg.end()));
    FAIL() << "decoded";
  } catch (const EJPEG& error) {
    EXPECT_NE(std::string(error.what()).find(": Maximum supported image dimension is 4096 pixels"),
              std::string::npos)
        << error.what();
  }
}

class PictureBudgetTest : public ::testing::Test {
 protected:
  zerant::testing::TempFolder folder_;
  TPictureBudget budget_{2000};  // two 10 x 10 pictures of 800 bytes, not three
};

TEST_F(PictureBudgetTest, RefusesThePictureThatDoesNotFitNamingIt) {
  const std::string jpeg = JpegDeclaring(10, 10);
  // The BMP's 800 bytes (decoded and its surface); the JPEG's surface of
  // 400, its file, and the room of 400 it decodes into; not a second BMP.
  const int64_t both = 800 + 400 + static_cast<int64_t>(jpeg.size()) + 400;
  TPictureBudget budget(both + 799);
  auto first = std::make_unique<TPicture>();
  first->LoadFromFile(folder_.Write("a.bmp", SolidBmp(10, 10)), &budget);
  TPicture second;
  second.LoadFromFile(folder_.Write("b.jpg", jpeg), &budget);
  EXPECT_EQ(budget.Used(), both);

  TPicture third;
  const std::string path = folder_.Write("c.bmp", SolidBmp(10, 10));
  try {
    third.LoadFromFile(path, &budget);
    FAIL() << "the third picture was loaded";
  } catch (const EInvalidGraphic& error) {
    EXPECT_EQ(std::string(error.what()),
              "Picture " + path +
                  " does not fit in the memory for pictures: 10 x 10 pixels need 1 MB, 0 MB of "
                  "1 MB are left");
  }
  EXPECT_EQ(budget.Used(), both);

  // A picture gives its share back when it goes.
  first.reset();
  EXPECT_EQ(budget.Used(), both - 800);
  third.LoadFromFile(path, &budget);
  EXPECT_EQ(budget.Used(), both);
}

TEST_F(PictureBudgetTest, ReloadingOrAssigningReplacesTheShare) {
  TPicture picture;
  picture.LoadFromFile(folder_.Write("a.bmp", SolidBmp(10, 10)), &budget_);
  picture.LoadFromFile(folder_.Write("b.bmp", SolidBmp(5, 5)), &budget_);
  EXPECT_EQ(budget_.Used(), 200);
  // A failed load keeps the old picture and its share.
  EXPECT_THROW(picture.LoadFromFile(folder_.Write("c.bmp", "BM broken"), &budget_),
               EInvalidGraphic);
  EXPECT_EQ(budget_.Used(), 200);
  EXPECT_EQ(picture.Width(), 5);
  picture.Assign(1, 1, {0});
  EXPECT_EQ(budget_.Used(), 0);
}

// Loading a data folder charges the list's budget: the picture past it stops
// the load with its name, as a damaged file does.
TEST(PictureBudgetLoad, DataFolderPastTheBudgetStopsAtTheFileThatDoesNotFit) {
  zerant::testing::TempFolder folder;
  TPictureCollection items{nullptr};
  items.PictureBudget() = TPictureBudget(2000);
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) folder.Write(name, SolidBmp(10, 10));
  int count = 0;
  try {
    LoadPictures(items, count, folder.Path(), "*.bmp");
    FAIL() << "all three pictures were loaded";
  } catch (const EInvalidGraphic& error) {
    EXPECT_NE(std::string(error.what()).find(folder.Path() + "c.bmp"), std::string::npos)
        << error.what();
  }
  EXPECT_EQ(count, 2);
  EXPECT_EQ(items.PictureBudget().Used(), 1600);
}

// A BMP is held twice, decoded and as the surface drawn from it; a JPEG as
// its surface and its compressed bytes, with one room to decode into that
// serves every JPEG and is charged at the largest.
TEST(PictureBudgetDefault, WhatTheLargestPicturesTake) {
  constexpr int64_t kMB = 1024 * 1024;
  TPictureBudget bitmaps;
  EXPECT_EQ(bitmaps.Limit(), 256 * kMB);
  for (int i = 0; i < 2; ++i) bitmaps.Charge("big.bmp", 4096, 4096);
  EXPECT_THROW(bitmaps.Charge("one-more.bmp", 1, 1), EInvalidGraphic);

  const TPictureHolding jpeg{false, kMB};
  TPictureBudget jpegs;
  const int64_t first = jpegs.Charge("a.jpg", 4096, 4096, jpeg);
  EXPECT_EQ(first, 65 * kMB);
  EXPECT_EQ(jpegs.Used(), 129 * kMB);  // and the room
  jpegs.Charge("b.jpg", 4096, 4096, jpeg);
  jpegs.Charge("small.jpg", 512, 512, jpeg);
  EXPECT_EQ(jpegs.Used(), 196 * kMB);  // the room is not charged again
  EXPECT_THROW(jpegs.Charge("c.jpg", 4096, 4096, jpeg), EInvalidGraphic);
  // A picture gives back its own share; the room stays for the next restore.
  jpegs.Refund(first);
  EXPECT_EQ(jpegs.Used(), 131 * kMB);
}

}  // namespace
}  // namespace zerant
