#include "base/files/file_names.h"

#include "base/text/cp1250.h"
#include "base/text/name_case.h"

namespace zerant {

namespace {

bool IsAscii(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The Windows-1250 form of a UTF-8 name, or empty when the name is not UTF-8
// or holds a character the code page has no byte for (two such names would
// otherwise meet as the same row of '?').
std::string ExactCp1250(const std::string& name) {
  if (IsAscii(name) || !IsValidUtf8(name)) return {};
  std::string converted = Utf8ToCp1250(name);
  if (Cp1250ToUtf8(converted) != name) return {};
  return converted;
}

}  // namespace

bool IsValidUtf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int length;
    unsigned int codePoint;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      codePoint = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (int k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000) ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
      return false;
    }
    i += length;
  }
  return true;
}

std::string ShownName(const std::string& diskName) {
  if (IsAscii(diskName) || !IsValidUtf8(diskName)) return diskName;
  return Utf8ToCp1250(diskName);
}

bool SameFileName(const std::string& diskName, const std::string& wanted) {
  const std::string diskCp1250 = ExactCp1250(diskName);
  const std::string& diskKey = diskCp1250.empty() ? diskName : diskCp1250;
  if (SameName(diskKey, wanted)) return true;
  const std::string wantedCp1250 = ExactCp1250(wanted);
  return !wantedCp1250.empty() && SameName(diskKey, wantedCp1250);
}

bool IsHiddenName(const std::string& name) {
  return !name.empty() && name[0] == '.';
}

}  // namespace zerant
