// Randomly damaged pictures: whatever the bytes, a decoder either gives a
// picture of the size it reports or raises its own exception. Run under
// AddressSanitizer this also shows that no read leaves the file's bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "media/decode/bmp_reader.h"
#include "media/decode/file_bytes.h"
#include "media/decode/jpeg_reader.h"
#include "media/decode/jpeg_writer.h"
#include "media/errors.h"

namespace zerant {
namespace {

// Overwrites a few bytes at random places, and sometimes cuts the tail.
std::vector<uint8_t> Damage(std::vector<uint8_t> bytes, std::mt19937& random, bool* cut = nullptr) {
  const int changes = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < changes; ++i) bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
  const bool cutting = random() % 4 == 0;
  if (cutting) bytes.resize(random() % bytes.size());
  if (cut) *cut = cutting;
  return std::vector<uint8_t>(bytes.begin(), bytes.end());  // no spare capacity
}

TEST(DamagedFiles, BitmapsDecodeOrFailCleanly) {
  const std::string good = ZERANT_SOURCE_DIR "/tests/data/bmpsuite/g";
  std::mt19937 random(20261212);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(good)) {
    const std::vector<uint8_t> original = ReadFileBytes(entry.path().string());
    ++files;
    for (int round = 0; round < 40; ++round) {
      const std::vector<uint8_t> bytes = Damage(original, random);
      try {
        const TDecodedImage image = ReadBmp(bytes, "damaged.bmp");
        ASSERT_EQ(image.Pixels.size(), static_cast<size_t>(image.Width) * image.Height);
      } catch (const EInvalidGraphic&) {
      }
    }
  }
  EXPECT_GT(files, 0);
}

struct JpegKind {
  bool Progressive;
  bool Grayscale;
};
constexpr JpegKind kJpegKinds[] = {{false, false}, {false, true}, {true, false}, {true, true}};

std::vector<uint8_t> Jpeg(const JpegKind& kind) {
  std::vector<uint32_t> pixels(24 * 16);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 0x01F3A7);
  return EncodeJpeg(24, 16, pixels, {.Progressive = kind.Progressive, .Grayscale = kind.Grayscale});
}

// libjpeg decodes a cut file without an error, drawing grey where the data
// ends: a cut JPEG must fail, whatever byte it ends at.
TEST(DamagedFiles, AJpegCutAnywhereFailsInsteadOfDecodingHalfGrey) {
  for (const JpegKind& kind : kJpegKinds) {
    const std::vector<uint8_t> whole = Jpeg(kind);
    ASSERT_NO_THROW(DecodeJpeg(whole));
    for (size_t length = 1; length < whole.size(); ++length) {
      const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(length));
      try {
        DecodeJpeg(cut);
        ADD_FAILURE() << "decoded, cut to " << length << " of " << whole.size() << " bytes"
                      << (kind.Progressive ? ", progressive" : "")
                      << (kind.Grayscale ? ", greyscale" : "");
        break;
      } catch (const EJPEG& error) {
        EXPECT_EQ(std::string(error.what()).rfind("JPEG error #", 0), 0u) << error.what();
      }
    }
  }
  // The words say what is wrong.
  const std::vector<uint8_t> whole = Jpeg(kJpegKinds[0]);
  const std::vector<uint8_t> half(whole.begin(),
                                  whole.begin() + static_cast<long>(whole.size() / 2));
  try {
    DecodeJpeg(half);
  } catch (const EJPEG& error) {
    EXPECT_NE(std::string(error.what()).find("Premature end of JPEG file"), std::string::npos)
        << error.what();
  }
}

// Randomly damaged bytes give a picture of the size the header reports, or
// EJPEG; never a decode of a file that was cut.
TEST(DamagedFiles, JpegsDecodeOrFailCleanly) {
  std::mt19937 random(1212);
  for (const JpegKind& kind : kJpegKinds) {
    const std::vector<uint8_t> original = Jpeg(kind);
    for (int round = 0; round < 150; ++round) {
      bool cut = false;
      const std::vector<uint8_t> bytes = Damage(original, random, &cut);
      if (bytes.empty()) continue;
      try {
        const TJpegHeader header = ReadJpegHeader(bytes);
        const TDecodedImage image = DecodeJpeg(bytes);
        EXPECT_FALSE(cut) << "a cut file decoded (round " << round << ")";
        ASSERT_EQ(image.Width, header.Width);
        ASSERT_EQ(image.Pixels.size(), static_cast<size_t>(image.Width) * image.Height);
      } catch (const EJPEG&) {
      }
    }
  }
}

}  // namespace
}  // namespace zerant
