// Whether the bytes of a text file are Windows-1250, the code page the game
// shows every text in.
#pragma once

#include <optional>
#include <string>

namespace zerant::check {

struct TEncodingFault {
  int Line;          // 1-based
  std::string What;  // what is wrong, and what to do
};

// Nothing when the bytes read as Windows-1250 text. A file saved as UTF-8
// (with or without a byte-order mark) or UTF-16 is a fault too: every byte
// is shown as a Windows-1250 character, so its accented letters come out as
// pairs of wrong ones.
std::optional<TEncodingFault> FindEncodingFault(const std::string& bytes);

}  // namespace zerant::check
