// What start-up was doing when it failed, told in full: the file, the
// section and key, the value and the reason in words. The error box keeps
// the failure's own message first; the whole story also goes to standard
// error and to the log file in the player's data folder.
#pragma once

#include <string>

namespace zerant {

struct TStartupContext {
  std::string File;     // the file read, or "the command line"
  std::string Section;  // with Key and Value when a setting was at fault
  std::string Key;
  std::string Value;
  std::string Reason;  // in words; empty: the failure's own message says it
};

// "FILE: [SECTION] key=VALUE: REASON", leaving out what is not known. Without
// a reason of its own the message stands in, with a picture decoder's
// number left out ("JPEG error #53: Premature end of JPEG file" gives
// "Premature end of JPEG file").
std::string DescribeStartupFailure(const TStartupContext& context, const std::string& message);

// Adds a dated line to the log file, making its folder when needed; a log
// grown past a few hundred kilobytes starts afresh. False with the reason
// when it cannot be written.
bool AppendToLog(const std::string& logFile, const std::string& text, std::string& reason);

}  // namespace zerant
