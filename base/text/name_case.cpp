#include "base/text/name_case.h"

namespace zerant {

std::string LowerName(const std::string& name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(LowerByte(static_cast<unsigned char>(c)));
  return lower;
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // Names are nearly always looked up as they were written.
  if (a == b) return true;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerByte(static_cast<unsigned char>(a[i])) != LowerByte(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace zerant
