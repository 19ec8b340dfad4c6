#include "tools/check/check_common.h"

#include <climits>

#include "shell/state_dump.h"

namespace zerant::check {

TWholeNumber ReadWholeNumber(const TIniFile& file, const std::string& section,
                             const std::string& key) {
  TWholeNumber result;
  if (file.ReadString(section, key, "").empty()) return result;
  // The game's own reading with two different defaults: a text it does not
  // take as a number gives back whichever default it was handed.
  const int low = file.ReadInteger(section, key, INT_MIN);
  const int high = file.ReadInteger(section, key, INT_MAX);
  if (low == INT_MIN && high == INT_MAX) {
    result.State = TWholeNumber::NotANumber;
  } else {
    result.State = TWholeNumber::Number;
    result.Value = low;
  }
  return result;
}

std::string KeyName(const std::string& section, const std::string& key) {
  return "[" + section + "] " + key;
}

std::string Quoted(const std::string& cp1250) {
  return "\"" + DumpText(cp1250) + "\"";
}

std::string ShownText(const std::string& cp1250) {
  return DumpText(cp1250);
}

std::string ShownName(const std::string& name) {
  return DumpPath(name);
}

}  // namespace zerant::check
