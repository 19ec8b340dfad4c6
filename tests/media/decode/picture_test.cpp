// The picture holder: the extension chooses the decoder, JPEG pictures
// decode on first use, failures carry their messages; the writers' files
// read back.
#include "media/decode/picture.h"

#include <gtest/gtest.h>
#include <jerror.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "media/decode/bmp_writer.h"
#include "media/decode/jpeg_writer.h"
#include "media/errors.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

std::string AsText(const std::vector<uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// A 32 x 32 picture of four flat 16 x 16 quarters: JPEG keeps flat blocks
// within a few levels of their colour, away from the quarters' edges (where
// the smoothed colour planes blend).
constexpr int kSide = 32;
const std::vector<uint32_t> kQuarterColors = {0xC02010, 0x20C040, 0x3050D0, 0xE0E0E0};
const std::vector<uint32_t> kGreyQuarters = {0x202020, 0x808080, 0xC0C0C0, 0xF0F0F0};

std::vector<uint32_t> Quarters(const std::vector<uint32_t>& colors) {
  std::vector<uint32_t> pixels(kSide * kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) pixels[y * kSide + x] = colors[(y / 16) * 2 + x / 16];
  }
  return pixels;
}

void ExpectClose(const std::vector<uint32_t>& actual, const std::vector<uint32_t>& expected,
                 int tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    const size_t x = i % kSide % 16, y = i / kSide % 16;
    if (x < 2 || x > 13 || y < 2 || y > 13) continue;
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = static_cast<int>((actual[i] >> shift) & 0xFF);
      const int e = static_cast<int>((expected[i] >> shift) & 0xFF);
      ASSERT_LE(std::abs(a - e), tolerance)
          << "pixel " << i << ": " << std::hex << actual[i] << " vs " << expected[i];
    }
  }
}

class PictureTest : public ::testing::Test {
 protected:
  std::string WriteJpegFile(const std::string& name, const std::vector<uint32_t>& pixels,
                            const TJpegWriteOptions& options = {}) {
    return folder_.Write(name, AsText(EncodeJpeg(kSide, kSide, pixels, options)));
  }
  testing::TempFolder folder_;
};

struct JpegKind {
  const char* name;
  TJpegWriteOptions options;
  bool grayscale;
};

void PrintTo(const JpegKind& value, std::ostream* out) {
  *out << value.name;
}

class JpegKindTest : public PictureTest, public ::testing::WithParamInterface<JpegKind> {};

TEST_P(JpegKindTest, ReadsTheHeaderAtLoadAndDecodesOnFirstUse) {
  const JpegKind& kind = GetParam();
  const std::vector<uint32_t> source = Quarters(kind.grayscale ? kGreyQuarters : kQuarterColors);
  TPicture picture;
  picture.LoadFromFile(WriteJpegFile("BK.jpg", source, kind.options));
  EXPECT_EQ(picture.Width(), kSide);
  EXPECT_EQ(picture.Height(), kSide);
  EXPECT_FALSE(picture.Empty());
  EXPECT_EQ(picture.Grayscale(), kind.grayscale);
  EXPECT_EQ(picture.Progressive(), kind.options.Progressive);

  const std::vector<uint32_t>& pixels = picture.Pixels();
  ExpectClose(pixels, source, 4);
  if (kind.grayscale) {
    // Full grey levels, R = G = B, not a reduced palette.
    for (const uint32_t pixel : pixels) {
      EXPECT_EQ(pixel >> 16, pixel & 0xFF);
      EXPECT_EQ((pixel >> 8) & 0xFF, pixel & 0xFF);
    }
  }
  // Kept from the first decode.
  EXPECT_EQ(&picture.Pixels(), &pixels);
  EXPECT_EQ(picture.Pixels(), pixels);
}

INSTANTIATE_TEST_SUITE_P(Picture, JpegKindTest,
                         ::testing::Values(JpegKind{"Baseline", {}, false},
                                           JpegKind{"Progressive", {.Progressive = true}, false},
                                           JpegKind{"Greyscale", {.Grayscale = true}, true},
                                           JpegKind{"ProgressiveGreyscale",
                                                    {.Progressive = true, .Grayscale = true},
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The extension picks the decoder whatever its letter case; a BMP file
// named .jpg goes to the JPEG decoder and is refused by it.
TEST_F(PictureTest, ExtensionChoosesTheDecoderIgnoringCase) {
  const std::vector<uint32_t> pixels = Quarters(kQuarterColors);
  const std::string jpeg = AsText(EncodeJpeg(kSide, kSide, pixels, {}));
  for (const char* name : {"BK.JPG", "bk.Jpg", "Photo.jpeg", "PHOTO.JPEG"}) {
    TPicture picture;
    picture.LoadFromFile(folder_.Write(name, jpeg));
    EXPECT_EQ(picture.Width(), kSide) << name;
    ExpectClose(picture.Pixels(), pixels, 4);
  }
  const std::string bmp = AsText(EncodeBmp24(kSide, kSide, pixels));
  for (const char* name : {"Panel.bmp", "PANEL.BMP", "Pal01.Bmp"}) {
    TPicture picture;
    picture.LoadFromFile(folder_.Write(name, bmp));
    EXPECT_EQ(picture.Pixels(), pixels) << name;
  }
  TPicture picture;
  EXPECT_THROW(picture.LoadFromFile(folder_.Write("Disguised.jpg", bmp)), EJPEG);
}

TEST_F(PictureTest, UnknownExtensionIsRefusedNamingTheFile) {
  struct Case {
    const char* name;
    const char* extension;
  };
  for (const Case& c : {Case{"picture.png", "png"}, Case{"noextension", ""},
                        Case{"archive.bmp.gz", "gz"}, Case{"dir.jpg/picture", ""}}) {
    const std::string path = folder_.Path() + c.name;
    TPicture picture;
    try {
      picture.LoadFromFile(path);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const EInvalidGraphic& error) {
      EXPECT_EQ(std::string(error.what()),
                "Unknown picture file extension (." + std::string(c.extension) + "): " + path);
    }
  }
}

TEST_F(PictureTest, MissingFileRaisesTheOpenError) {
  for (const char* name : {"Missing.bmp", "Missing.jpg"}) {
    const std::string path = folder_.Path() + name;
    TPicture picture;
    try {
      picture.LoadFromFile(path);
      ADD_FAILURE() << name << " loaded";
    } catch (const EFOpenError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot open file " + path);
    }
  }
  // A folder named like a picture cannot be read either.
  TPicture picture;
  folder_.MakeFolder("Folder.bmp");
  EXPECT_THROW(picture.LoadFromFile(folder_.Path() + "Folder.bmp"), EFOpenError);
}

TEST_F(PictureTest, EmptyJpegIsAnEmptyPicture) {
  TPicture picture;
  picture.Assign(1, 1, {0x123456});
  ASSERT_NO_THROW(picture.LoadFromFile(folder_.Write("Empty.jpg", "")));
  EXPECT_EQ(picture.Width(), 0);
  EXPECT_EQ(picture.Height(), 0);
  EXPECT_TRUE(picture.Empty());
  EXPECT_TRUE(picture.Pixels().empty());
}

// A file that is no JPEG at all is refused at load, by its header, in
// libjpeg's own words after the message's number.
TEST_F(PictureTest, JpegWithoutHeaderFailsAtLoad) {
  TPicture picture;
  try {
    picture.LoadFromFile(folder_.Write("Text.jpg", "hello, world"));
    FAIL() << "loaded";
  } catch (const EJPEG& error) {
    EXPECT_EQ(std::string(error.what()), "JPEG error #" + std::to_string(JERR_NO_SOI) +
                                             ": Not a JPEG file: starts with 0x68 0x65");
  }
}

// Damage after the frame header passes the load and fails when the pixels
// are first needed: here a second frame header where the end mark was.
TEST_F(PictureTest, CorruptJpegFailsAtFirstUseNotAtLoad) {
  std::vector<uint8_t> bytes = EncodeJpeg(kSide, kSide, Quarters(kQuarterColors), {});
  ASSERT_EQ(bytes[bytes.size() - 2], 0xFF);
  ASSERT_EQ(bytes[bytes.size() - 1], 0xD9);
  bytes.resize(bytes.size() - 2);
  bytes.insert(bytes.end(), {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x20, 0x00, 0x20, 0x01, 0x01, 0x11,
                             0x00, 0xFF, 0xD9});
  TPicture picture;
  ASSERT_NO_THROW(picture.LoadFromFile(folder_.Write("Corrupt.jpg", AsText(bytes))));
  EXPECT_EQ(picture.Width(), kSide);
  for (int attempt = 0; attempt < 2; ++attempt) {  // and again: no half-made picture is kept
    try {
      picture.Pixels();
      FAIL() << "decoded";
    } catch (const EJPEG& error) {
      EXPECT_EQ(std::string(error.what()), "JPEG error #" + std::to_string(JERR_SOF_DUPLICATE) +
                                               ": Invalid JPEG file structure: two SOF markers");
    }
  }
}

// Every cut of a JPEG either fails with EJPEG or gives a whole picture;
// libjpeg never ends the program.
TEST_F(PictureTest, CutJpegFailsCleanlyOrDecodes) {
  for (const bool progressive : {false, true}) {
    const std::vector<uint8_t> bytes =
        EncodeJpeg(kSide, kSide, Quarters(kQuarterColors), {.Progressive = progressive});
    for (size_t length = 1; length < bytes.size(); length += 7) {
      const std::string path =
          folder_.Write("Cut.jpg", AsText({bytes.begin(), bytes.begin() + length}));
      TPicture picture;
      try {
        picture.LoadFromFile(path);
        EXPECT_EQ(picture.Pixels().size(), static_cast<size_t>(kSide * kSide));
      } catch (const EJPEG& error) {
        EXPECT_TRUE(std::regex_match(error.what(), std::regex("JPEG error #[0-9]+: [A-Z].+")))
            << error.what();
      }
    }
  }
}

TEST_F(PictureTest, DamagedBmpNamesTheFile) {
  std::vector<uint8_t> bytes = EncodeBmp24(2, 2, {1, 2, 3, 4});
  bytes.resize(bytes.size() - 6);
  const std::string path = folder_.Write("Short.bmp", AsText(bytes));
  TPicture picture;
  try {
    picture.LoadFromFile(path);
    FAIL() << "loaded";
  } catch (const EInvalidGraphic& error) {
    EXPECT_EQ(std::string(error.what()).rfind("Bitmap image is not valid: " + path + ": ", 0), 0u)
        << error.what();
  }
}

TEST_F(PictureTest, AssignTakesReadyPixels) {
  TPicture picture;
  picture.Assign(3, 2, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(picture.Width(), 3);
  EXPECT_EQ(picture.Height(), 2);
  EXPECT_EQ(picture.Pixels(), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_THROW(picture.Assign(3, 2, {1, 2, 3}), EInvalidGraphic);
  EXPECT_THROW(picture.Assign(-1, 0, {}), EInvalidGraphic);
  // A JPEG still waiting for its decode is replaced, not decoded later.
  picture.LoadFromFile(WriteJpegFile("Waiting.jpg", Quarters(kQuarterColors)));
  picture.Assign(1, 1, {0xABCDEF});
  EXPECT_EQ(picture.Pixels(), (std::vector<uint32_t>{0xABCDEF}));
}

// Once converted, a JPEG's pixels may go: they decode again the same, into
// the memory handed back when there is one. Other pictures keep theirs.
TEST_F(PictureTest, ReleasedJpegPixelsDecodeAgainTheSame) {
  TPicture picture;
  picture.LoadFromFile(WriteJpegFile("BK.jpg", Quarters(kQuarterColors)));
  const std::vector<uint32_t> first = picture.Pixels();
  picture.ReleasePixels();
  EXPECT_EQ(picture.Pixels(), first);

  std::vector<uint32_t> room;
  picture.ReleasePixels(&room);
  ASSERT_EQ(room.size(), first.size());
  const uint32_t* memory = room.data();
  // A room already holding other pixels is written over in full.
  std::fill(room.begin(), room.end(), 0xFFFFFFFF);
  room.resize(room.size() / 2);
  EXPECT_EQ(picture.Pixels(&room), first);
  EXPECT_EQ(picture.Pixels().data(), memory);
  EXPECT_TRUE(room.empty());

  TPicture ready;
  ready.Assign(2, 1, {7, 8});
  const uint32_t* kept = ready.Pixels().data();
  ready.ReleasePixels(&room);
  EXPECT_EQ(ready.Pixels().data(), kept);
  EXPECT_EQ(ready.Pixels(), (std::vector<uint32_t>{7, 8}));
}

// The writers' files read back: the bitmap exactly (odd widths exercise the
// row padding), the JPEG within a few levels.
TEST_F(PictureTest, WrittenBitmapReadsBackExactly) {
  for (const int width : {1, 2, 3, 4, 5}) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = static_cast<uint32_t>(i * 0x0F1E2D + 7) & 0xFFFFFF;
    const std::string path = folder_.Path() + "Written" + std::to_string(width) + ".bmp";
    WriteBmp24(path, width, 3, pixels);
    TPicture picture;
    picture.LoadFromFile(path);
    EXPECT_EQ(picture.Width(), width);
    EXPECT_EQ(picture.Height(), 3);
    EXPECT_EQ(picture.Pixels(), pixels) << width;
  }
}

TEST_F(PictureTest, WrittenJpegReadsBack) {
  const std::vector<uint32_t> pixels = Quarters(kQuarterColors);
  const std::string path = folder_.Path() + "Written.jpg";
  WriteJpeg(path, kSide, kSide, pixels);
  TPicture picture;
  picture.LoadFromFile(path);
  EXPECT_FALSE(picture.Progressive());
  ExpectClose(picture.Pixels(), pixels, 4);
}

TEST_F(PictureTest, WritersRefuseBadSizesAndUnwritablePaths) {
  const std::string nowhere = folder_.Path() + "no/such/folder/x";
  EXPECT_THROW(WriteBmp24(nowhere + ".bmp", 1, 1, {0}), Exception);
  EXPECT_THROW(WriteJpeg(nowhere + ".jpg", 1, 1, {0}), Exception);
  EXPECT_THROW(WriteBmp24(folder_.Path() + "a.bmp", 2, 2, {0}), Exception);
  EXPECT_THROW(WriteJpeg(folder_.Path() + "a.jpg", 0, 0, {}), Exception);
}

}  // namespace
}  // namespace zerant
