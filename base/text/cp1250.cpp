#include "base/text/cp1250.h"

#include <algorithm>
#include <array>

#include "base/text/utf8.h"

namespace zerant {

namespace {

// The characters of the bytes 0x80..0xFF; 0 for the five bytes the code
// page leaves without one. The lower half is ASCII.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

constexpr const char* kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// The byte of a character, or -1 when the code page has none.
int ByteOf(char32_t character) {
  if (character < 0x80) return static_cast<int>(character);
  const auto found = std::find(kUpperHalf.begin(), kUpperHalf.end(), character);
  return found == kUpperHalf.end() ? -1 : 0x80 + static_cast<int>(found - kUpperHalf.begin());
}

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

bool Cp1250HasCharacter(unsigned char byte) {
  return byte < 0x80 || kUpperHalf[byte - 0x80] != 0;
}

std::string Cp1250ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else if (const char16_t character = kUpperHalf[byte - 0x80]; character != 0) {
      AppendUtf8(out, character);
    } else {
      out += kReplacementCharacter;
    }
  }
  return out;
}

std::string Utf8ToCp1250(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t character;
    const size_t length = Utf8SequenceAt(text, i, character);
    const int byte = length > 0 ? ByteOf(character) : -1;
    if (byte >= 0) {
      out += static_cast<char>(byte);
      i += length;
      continue;
    }
    // One '?' for the whole sequence, however far it got.
    out += '?';
    ++i;
    while (i < text.size() && IsContinuationByte(text[i])) ++i;
  }
  return out;
}

}  // namespace zerant
