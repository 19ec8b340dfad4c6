#include "base/text/name_case.h"

namespace zerant {

namespace {

unsigned char LowerByte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // Windows-1250 capitals with their small letters elsewhere in the page.
  switch (c) {
    case 0x8A:  // S caron
    case 0x8C:  // S acute
    case 0x8D:  // T caron
    case 0x8E:  // Z caron
    case 0x8F:  // Z acute
      return static_cast<unsigned char>(c + 0x10);
    case 0xA3:  // L stroke
      return 0xB3;
    case 0xA5:  // A ogonek
      return 0xB9;
    case 0xAA:  // S cedilla
      return 0xBA;
    case 0xAF:  // Z dot
      return 0xBF;
    case 0xBC:  // L caron
      return 0xBE;
    default:
      break;
  }
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  return c;
}

}  // namespace

std::string LowerName(const std::string& name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(LowerByte(static_cast<unsigned char>(c)));
  return lower;
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerByte(static_cast<unsigned char>(a[i])) != LowerByte(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace zerant
