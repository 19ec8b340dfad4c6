// The public BMP conformance files: good files decode to their expected
// pictures, questionable and bad ones decode or fail with EInvalidGraphic,
// never crash, never read past their bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "media/decode/bmp_reader.h"
#include "media/decode/file_bytes.h"
#include "media/decode/picture.h"
#include "media/errors.h"
#include "support/decode_support.h"

namespace zerant {
namespace {

namespace fs = std::filesystem;

const std::string kSuiteDir = ZERANT_SOURCE_DIR "/tests/data/bmpsuite";

std::vector<std::string> SuiteFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(kSuiteDir + "/" + folder, error)) {
    if (entry.path().extension() == ".bmp") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// "g/pal8.bmp" -> "expected/pal8.png", from expected.tsv.
const std::map<std::string, std::string>& ExpectedPictures() {
  static const std::map<std::string, std::string> table = [] {
    std::map<std::string, std::string> result;
    std::ifstream in(kSuiteDir + "/expected.tsv");
    std::string file, picture;
    while (in >> file >> picture) result[file] = picture;
    return result;
  }();
  return table;
}

std::string CaseName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(0, info.param.size() - 4);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// Decoding through a tight copy of the bytes: under AddressSanitizer any read
// past the file's end hits the end of the heap block.
TDecodedImage DecodeExactBytes(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  return ReadBmp(std::vector<uint8_t>(bytes.begin(), bytes.end()), path);
}

// How closely a decoded file must agree with its expected picture.
enum class Match {
  kExact,  // every pixel, RGB exactly
  // Pixels the expected picture shows opaque, each channel within 1: the
  // pictures show the ideal colours, and a channel stored in 10 or 17 bits
  // cannot always give them back exactly. See-through pixels have no colour
  // in a game picture, so they are not compared.
  kOpaqueWithinOne,
};

bool Close(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int da = static_cast<int>((a >> shift) & 0xFF),
              db = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(da - db) > 1) return false;
  }
  return true;
}

// The expected picture of a file, from the table. Kept: for the non-square
// file the table names the picture stretched by the file's pixel density;
// a game picture ignores the density, so we compare with the stored pixels
// ("-e") instead.
std::string ExpectedPictureOf(const std::string& relative) {
  if (relative == "g/pal8nonsquare.bmp") return "expected/pal8nonsquare-e.png";
  const auto found = ExpectedPictures().find(relative);
  return found == ExpectedPictures().end() ? std::string() : found->second;
}

// Compares against the expected picture, if there is one. Reports the first
// differing pixel only, so a wrong file gives one line.
void ExpectMatchesPicture(const std::string& relative, const TDecodedImage& image, Match match) {
  const std::string pictureFile = ExpectedPictureOf(relative);
  if (pictureFile.empty()) return;
  const test::PngPicture expected = test::ReadPng(kSuiteDir + "/" + pictureFile);
  ASSERT_EQ(image.Width, expected.Width);
  ASSERT_EQ(image.Height, expected.Height);
  for (size_t i = 0; i < expected.Pixels.size(); ++i) {
    const bool same = match == Match::kExact
                          ? image.Pixels[i] == expected.Pixels[i]
                          : expected.Alpha[i] != 255 || Close(image.Pixels[i], expected.Pixels[i]);
    if (!same) {
      FAIL() << relative << ": pixel (" << i % expected.Width << ", " << i / expected.Width
             << ") is " << std::hex << image.Pixels[i] << ", expected " << expected.Pixels[i];
    }
  }
}

// The suite lives in the repository: a missing folder would only leave the
// parameterised tests below without cases, so it fails here instead.
TEST(BmpSuite, FilesAreInTheRepository) {
  EXPECT_GE(SuiteFiles("g").size(), 27u) << kSuiteDir;
  EXPECT_GE(SuiteFiles("q").size(), 40u) << kSuiteDir;
  EXPECT_GE(SuiteFiles("b").size(), 20u) << kSuiteDir;
  EXPECT_GE(ExpectedPictures().size(), 50u) << kSuiteDir;
}

class GoodBmpTest : public testing::TestWithParam<std::string> {};

TEST_P(GoodBmpTest, DecodesToTheExpectedPicture) {
  const std::string relative = "g/" + GetParam();
  TDecodedImage image;
  ASSERT_NO_THROW(image = DecodeExactBytes(kSuiteDir + "/" + relative));
  EXPECT_GT(image.Width, 0);
  EXPECT_GT(image.Height, 0);
  ASSERT_EQ(image.Pixels.size(), static_cast<size_t>(image.Width) * image.Height);
  ExpectMatchesPicture(relative, image, Match::kExact);
}

// Reading through the picture holder gives the same pixels as the reader.
TEST_P(GoodBmpTest, LoadsThroughThePicture) {
  const std::string path = kSuiteDir + "/g/" + GetParam();
  TPicture picture;
  picture.LoadFromFile(path);
  const TDecodedImage image = DecodeExactBytes(path);
  EXPECT_EQ(picture.Width(), image.Width);
  EXPECT_EQ(picture.Height(), image.Height);
  EXPECT_EQ(picture.Pixels(), image.Pixels);
}

INSTANTIATE_TEST_SUITE_P(BmpSuite, GoodBmpTest, testing::ValuesIn(SuiteFiles("g")), CaseName);

// Questionable files: read what is reasonable, refuse the rest cleanly. What
// is read must have the right size.
class QuestionableBmpTest : public testing::TestWithParam<std::string> {};

TEST_P(QuestionableBmpTest, DecodesOrFailsCleanly) {
  const std::string path = kSuiteDir + "/q/" + GetParam();
  try {
    const TDecodedImage image = DecodeExactBytes(path);
    EXPECT_EQ(image.Pixels.size(), static_cast<size_t>(image.Width) * image.Height);
    ExpectMatchesPicture("q/" + GetParam(), image, Match::kOpaqueWithinOne);
  } catch (const EInvalidGraphic& error) {
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(BmpSuite, QuestionableBmpTest, testing::ValuesIn(SuiteFiles("q")),
                         CaseName);

class BadBmpTest : public testing::TestWithParam<std::string> {};

TEST_P(BadBmpTest, FailsOrDecodesWithoutHarm) {
  const std::string path = kSuiteDir + "/b/" + GetParam();
  try {
    const TDecodedImage image = DecodeExactBytes(path);
    EXPECT_EQ(image.Pixels.size(), static_cast<size_t>(image.Width) * image.Height);
    ExpectMatchesPicture("b/" + GetParam(), image, Match::kExact);
    // A refused size would have thrown; what is accepted stays modest.
    EXPECT_LE(image.Pixels.size(), size_t{64} * 1024 * 1024);
  } catch (const EInvalidGraphic& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.rfind("Bitmap image is not valid: " + path + ": ", 0), 0u) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(BmpSuite, BadBmpTest, testing::ValuesIn(SuiteFiles("b")), CaseName);

}  // namespace
}  // namespace zerant
