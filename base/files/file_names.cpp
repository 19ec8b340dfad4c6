#include "base/files/file_names.h"

#include "base/text/cp1250.h"
#include "base/text/name_case.h"
#include "base/text/utf8.h"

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
