// Whether the bytes of a text file give the game the text they were meant
// to. The game reads its texts as Windows-1250, or as UTF-8 or UTF-16 when
// the file begins with a byte-order mark, and shows every character in
// Windows-1250.
#pragma once

#include <optional>
#include <string>

namespace zerant::check {

struct TEncodingFault {
  int Line;          // 1-based
  std::string What;  // what is wrong, and what to do
};

// Nothing when the game reads the bytes as the text they hold. A fault for a
// byte Windows-1250 lacks, a zero byte, UTF-8 without a byte-order mark
// (every accented letter would show as two wrong ones), and, in a file with
// a mark, a character Windows-1250 lacks (the game shows "?" for it).
std::optional<TEncodingFault> FindEncodingFault(const std::string& bytes);

}  // namespace zerant::check
