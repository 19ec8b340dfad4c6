/*
 * Folds names to lower case byte by byte (ASCII and the Windows-1250 capitals) and derives from
 * the folded name a bucket number 0..255 and an equality test. NameHash and SameName both fold
 * through LowerCaseName, so names that SameName calls equal always land in the same bucket.
 */
#include "media/sound/name_index.h"

namespace zerant::sound {

namespace {

unsigned char LowerCaseByte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // Windows-1250 capitals: Š Ś Ť Ž Ź, Ł, Ą, Ş, Ż, Ľ, and À..Þ except ×.
  switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8D:
    case 0x8E:
    case 0x8F:
      return c + 0x10;
    case 0xA3:
      return 0xB3;
    case 0xA5:
      return 0xB9;
    case 0xAA:
      return 0xBA;
    case 0xAF:
      return 0xBF;
    case 0xBC:
      return 0xBE;
    default:
      break;
  }
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  return c;
}

}  // namespace

std::string LowerCaseName(const std::string& name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(LowerCaseByte(static_cast<unsigned char>(c)));
  return lower;
}

int NameHash(const std::string& name) {
  const std::string lower = LowerCaseName(name);
  const size_t n = lower.size();
  // Example: "Shot.wav" folds to "shot.wav", n = 8, hash = 128 + 'a' (97) + 's' (115) = 340, and
  // 340 % 256 = 84.
  unsigned hash = static_cast<unsigned>(n) * 16;
  if (n >= 2) {
    hash += static_cast<unsigned char>(lower[n - 2]) + static_cast<unsigned char>(lower[0]);
  }
  return static_cast<int>(hash % 256);
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && LowerCaseName(a) == LowerCaseName(b);
}

}  // namespace zerant::sound
