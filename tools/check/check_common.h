// Helpers every check shares: reading a key as the game reads it, and
// naming keys, values and files in the report.
#pragma once

#include <string>

#include "content/profile_file.h"

namespace zerant::check {

// A whole-number key as the game reads it.
struct TWholeNumber {
  enum { Absent, NotANumber, Number } State = Absent;
  int Value = 0;
};

// Absent also for an empty value: the game takes the default for both.
TWholeNumber ReadWholeNumber(const TIniFile& file, const std::string& section,
                             const std::string& key);

// "[SECTION] key", the KEY part of a report line.
std::string KeyName(const std::string& section, const std::string& key);
// A value read from a data file (Windows-1250), quoted, as UTF-8.
std::string Quoted(const std::string& cp1250);
// A name read from a data file (Windows-1250), as UTF-8.
std::string ShownText(const std::string& cp1250);
// A file or folder name (as the file system gives it), as UTF-8.
std::string ShownName(const std::string& name);

}  // namespace zerant::check
