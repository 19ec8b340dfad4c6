#include "tools/check/text_encoding.h"

#include <cstdio>

namespace zerant::check {

namespace {

constexpr const char* kSaveAs = "; save the file as Windows-1250";

// The five bytes Windows-1250 gives no character.
bool Undefined(unsigned char byte) {
  return byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
}

int LineAt(const std::string& bytes, size_t at) {
  int line = 1;
  for (size_t i = 0; i < at; ++i) line += bytes[i] == '\n' ? 1 : 0;
  return line;
}

// Length of the UTF-8 sequence of two or more bytes that starts at `at`, or
// 0 when none does.
size_t Utf8SequenceAt(const std::string& bytes, size_t at) {
  const unsigned char lead = static_cast<unsigned char>(bytes[at]);
  size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(bytes[at + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// The first line holding a UTF-8 sequence when every byte above 127 belongs
// to one; 0 otherwise. Windows-1250 text with accents almost never reads as
// UTF-8 throughout.
int FirstUtf8Line(const std::string& bytes) {
  int first = 0;
  for (size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t length = Utf8SequenceAt(bytes, i);
    if (length == 0) return 0;
    if (first == 0) first = LineAt(bytes, i);
    i += length;
  }
  return first;
}

}  // namespace

std::optional<TEncodingFault> FindEncodingFault(const std::string& bytes) {
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
    return TEncodingFault{1, std::string("starts with a UTF-8 byte-order mark") + kSaveAs};
  if (bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0)
    return TEncodingFault{1, std::string("is UTF-16") + kSaveAs};
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (Undefined(byte)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", byte);
      return TEncodingFault{LineAt(bytes, i),
                            std::string("byte ") + hex + " is no Windows-1250 character"};
    }
    if (byte == 0) return TEncodingFault{LineAt(bytes, i), "holds a zero byte: not a text file"};
  }
  if (const int line = FirstUtf8Line(bytes); line > 0)
    return TEncodingFault{line, std::string("is written in UTF-8") + kSaveAs};
  return std::nullopt;
}

}  // namespace zerant::check
