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
std::vector<uint8_t> Damage(std::vector<uint8_t> bytes, std::mt19937& random) {
  const int changes = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < changes; ++i) bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
  if (random() % 4 == 0) bytes.resize(random() % bytes.size());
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

TEST(DamagedFiles, JpegsDecodeOrFailCleanly) {
  std::mt19937 random(1212);
  std::vector<uint32_t> pixels(24 * 16);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 0x01F3A7);
  for (const bool progressive : {false, true}) {
    for (const bool grayscale : {false, true}) {
      const std::vector<uint8_t> original =
          EncodeJpeg(24, 16, pixels, {.Progressive = progressive, .Grayscale = grayscale});
      for (int round = 0; round < 150; ++round) {
        const std::vector<uint8_t> bytes = Damage(original, random);
        if (bytes.empty()) continue;
        try {
          const TJpegHeader header = ReadJpegHeader(bytes);
          const TDecodedImage image = DecodeJpeg(bytes);
          ASSERT_EQ(image.Width, header.Width);
          ASSERT_EQ(image.Pixels.size(), static_cast<size_t>(image.Width) * image.Height);
        } catch (const EJPEG&) {
        }
      }
    }
  }
}

}  // namespace
}  // namespace zerant
