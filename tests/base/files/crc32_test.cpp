#include "base/files/crc32.h"

#include <gtest/gtest.h>

#include <string>

namespace zerant {
namespace {

// The check values every CRC-32 of zip and PNG gives.
TEST(Crc32, GivesTheKnownChecks) {
  const struct {
    std::string bytes;
    uint32_t crc;
  } cases[] = {
      {"", 0x00000000u},
      {"123456789", 0xCBF43926u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
      {std::string("\0\xFF\x80", 3), 0x81DDA740u},
  };
  for (const auto& c : cases) EXPECT_EQ(Crc32(c.bytes), c.crc) << c.bytes;
}

}  // namespace
}  // namespace zerant
