#include "base/text/cp1250.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace zerant {

namespace {

// Converts with iconv, one input byte (or UTF-8 sequence) at a time on
// failure so that a single bad byte does not lose the rest.
std::string Convert(const char* to, const char* from, const std::string& text,
                    const std::string& replacement) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return text;
  std::string out;
  std::vector<char> buffer(text.size() * 4 + 16);
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer.data(), static_cast<size_t>(outPtr - buffer.data()));
    if (result == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // Skip one unconvertible byte (and the rest of its UTF-8 sequence).
      out += replacement;
      ++in;
      --inLeft;
      while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80 &&
             std::string(from) == "UTF-8") {
        ++in;
        --inLeft;
      }
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Cp1250ToUtf8(const std::string& text) {
  return Convert("UTF-8", "CP1250", text, "\xEF\xBF\xBD");
}

std::string Utf8ToCp1250(const std::string& text) {
  return Convert("CP1250", "UTF-8", text, "?");
}

}  // namespace zerant
