// The sections and keys a profile file holds, line by line, read with the
// game's rules ("[NAME]" opens a section, "key=value" sets a key, ";" starts
// a comment, spaces around names do not count). The game only ever asks for
// the keys it knows, so a misspelt key, a second copy of a section or a line
// that is none of these is silently ignored: this finds them.
#pragma once

#include <string>
#include <vector>

#include "tools/check/check_report.h"

namespace zerant::check {

struct TKnownSection {
  const char* Name;
  std::vector<const char*> Keys;
};

// Reports, for the file at path (shown as `file`), every section and key the
// game does not read and every line it cannot take.
void CheckProfileLayout(const std::string& path, const std::string& file,
                        const std::vector<TKnownSection>& known, TCheckReport& report);

}  // namespace zerant::check
