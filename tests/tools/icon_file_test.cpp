// The Windows program icon zerant-datagen draws: one picture per size a
// Windows desktop asks for, each a PNG of that size, found where the icon
// file's directory says.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

using testing::RunProgram;
using testing::TempFolder;

uint32_t Little(const std::string& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = (value << 8) | static_cast<uint8_t>(bytes.at(at + i));
  return value;
}

uint32_t Big32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes.at(at + i));
  return value;
}

TEST(IconFile, HoldsEverySizeFrom16To256AsPng) {
  const TempFolder folder;
  const std::string icon = folder.Path() + "zerant.ico";
  const auto run = RunProgram(
      {ZERANT_DATAGEN_PATH, std::string(ZERANT_SOURCE_DIR) + "/data", folder.Path(), icon});
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  std::ifstream in(icon, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GE(bytes.size(), 6u);
  EXPECT_EQ(Little(bytes, 0, 2), 0u);
  EXPECT_EQ(Little(bytes, 2, 2), 1u);  // an icon, not a cursor
  const uint32_t count = Little(bytes, 4, 2);

  const std::vector<uint32_t> expected = {16, 20, 24, 32, 40, 48, 64, 96, 128, 256};
  ASSERT_EQ(count, expected.size());
  const std::string pngSignature = "\x89PNG\r\n\x1A\n";
  for (uint32_t i = 0; i < count; ++i) {
    const size_t entry = 6 + 16 * i;
    const uint32_t width = Little(bytes, entry, 1) == 0 ? 256 : Little(bytes, entry, 1);
    const uint32_t height = Little(bytes, entry + 1, 1) == 0 ? 256 : Little(bytes, entry + 1, 1);
    EXPECT_EQ(width, expected[i]);
    EXPECT_EQ(height, expected[i]);
    EXPECT_EQ(Little(bytes, entry + 6, 2), 32u);  // bits per pixel
    const uint32_t size = Little(bytes, entry + 8, 4);
    const uint32_t offset = Little(bytes, entry + 12, 4);
    ASSERT_LE(size_t{offset} + size, bytes.size()) << "picture " << i;
    EXPECT_EQ(bytes.substr(offset, pngSignature.size()), pngSignature) << "picture " << i;
    // The PNG's own header says the same size.
    EXPECT_EQ(Big32(bytes, offset + 16), width);
    EXPECT_EQ(Big32(bytes, offset + 20), height);
  }
}

}  // namespace
}  // namespace zerant
