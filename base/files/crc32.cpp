/*
 * Computes CRC-32 a byte at a time from a 256-entry table that is built once, on first use, and
 * shared by every later call.
 */
#include "base/files/crc32.h"

#include <array>

namespace zerant {

namespace {

// The reflected polynomial 0xEDB88320, a byte at a time.
const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

}  // namespace

uint32_t Crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  // Each byte picks a table entry by its XOR with the low byte of the running value, which then
  // shifts right by eight.
  for (const char byte : bytes) c = CrcTable()[(c ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace zerant
