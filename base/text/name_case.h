// Letter case of Windows-1250 names: pictures, sounds and files are found
// whatever the case of the name asked for.
#pragma once

#include <string>

namespace zerant {

// One Windows-1250 byte lower-cased: A-Z and the accented capitals.
inline unsigned char LowerByte(unsigned char c) {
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

// Lower-cases a Windows-1250 name: A-Z and the accented capitals.
std::string LowerName(const std::string& name);
// Compares two names without regard to case.
bool SameName(const std::string& a, const std::string& b);

}  // namespace zerant
