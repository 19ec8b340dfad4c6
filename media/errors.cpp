/*
 * Formats a printf-style message into a std::string, first measuring its length and then writing
 * it.
 */
#include "media/errors.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace zerant {

std::string Format(const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  va_list copy;
  // The measuring pass reads a copy, since a va_list cannot be read twice.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, pattern, copy);
  va_end(copy);
  std::string result;
  // A zero or negative (error) length leaves the result empty.
  if (length > 0) {
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), pattern, args);
    result.assign(buffer.data(), static_cast<size_t>(length));
  }
  va_end(args);
  return result;
}

}  // namespace zerant
