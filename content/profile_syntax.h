// Sections and keys of a profile file: "[SECTION]" lines, then "key=value"
// lines; ';' starts a comment line. Names match without regard to letter
// case, and the first of duplicate sections or keys wins.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "content/profile_text.h"

namespace zerant {

// Every value of a file, parsed once, for lookups by section and key.
class TProfileIndex {
 public:
  // Parses the file's bytes (see profile_text.h).
  explicit TProfileIndex(std::string_view bytes);

  // The value (unquoted, cut at 2047 bytes), or null when the section or key
  // is missing.
  const std::string* Find(const std::string& section, const std::string& key) const;

 private:
  using TKeys = std::unordered_map<std::string, std::string>;
  std::unordered_map<std::string, TKeys> sections_;
};

// Every "key=value" of a file under its section, in the file's order
// (duplicates too; keys before the first section are left out), values
// unquoted as Find gives them.
void ForEachProfileValue(
    std::string_view bytes,
    const std::function<void(const std::string& section, const std::string& key,
                             const std::string& value)>& visit);

// Decimal, or hexadecimal after "0x"/"0X" (or "$"), as a signed 32-bit
// number; false when the text is empty, not a number or out of range.
bool ParseProfileInteger(std::string text, int& value);

// Replaces the key's value, or adds the key at the end of its section (the
// section at the end of the file) with the file's own line end.
void SetProfileValue(TProfileText& text, const std::string& section, const std::string& key,
                     const std::string& value);

}  // namespace zerant
