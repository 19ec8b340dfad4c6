/*
 * Decodes the bytes with the game's profile decoder, then judges them by the encoding it found.
 * Without a byte-order mark every byte is checked as Windows-1250, and the file is checked for
 * UTF-8 text saved without a mark; with a mark, each line's decoded text is encoded again and its
 * bytes compared. Only the first fault found is returned.
 */
#include "tools/check/text_encoding.h"

#include <cstdio>
#include <vector>

#include "base/text/cp1250.h"
#include "base/text/utf8.h"
#include "content/profile_text.h"

namespace zerant::check {

namespace {

// Whether a line holds UTF-8 sequences (yes), bytes above 127 that are no
// UTF-8 (no), or only ASCII (maybe).
enum class TUtf8 { Yes, No, Maybe };

TUtf8 LooksLikeUtf8(std::string_view line) {
  TUtf8 result = TUtf8::Maybe;
  // Maybe only when every byte is below 0x80; one sequence that is no UTF-8 gives No at once, even
  // after valid ones.
  for (size_t i = 0; i < line.size();) {
    if (static_cast<unsigned char>(line[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t character;
    const size_t length = Utf8SequenceAt(line, i, character);
    if (length == 0) return TUtf8::No;
    result = TUtf8::Yes;
    i += length;
  }
  return result;
}

// A line of a file with a byte-order mark keeps its characters when its
// Windows-1250 text, written back in the file's encoding, gives its bytes.
bool KeepsItsCharacters(const TProfileLine& line, TProfileEncoding encoding) {
  // The two copies differ only in Changed, so equal encodings mean marking the line as changed
  // alters none of its bytes.
  TProfileText asRead{encoding, {TProfileLine{line.Text, line.Raw, "", false}}, ""};
  TProfileText asShown = asRead;
  asShown.Lines[0].Changed = true;
  return EncodeProfile(asShown) == EncodeProfile(asRead);
}

std::optional<TEncodingFault> FaultInWindows1250(const std::vector<TProfileLine>& lines) {
  int firstUtf8Line = 0;
  bool utf8Throughout = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    for (const char c : lines[i].Raw) {
      const unsigned char byte = static_cast<unsigned char>(c);
      // A zero byte is tested before the Windows-1250 table, so it gets its own message.
      if (byte == 0) {
        return TEncodingFault{number,
                              "holds a zero byte: not a text file (UTF-16 without a "
                              "byte-order mark?)"};
      }
      if (!Cp1250HasCharacter(byte)) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", byte);
        return TEncodingFault{number, std::string("byte ") + hex + " is no Windows-1250 character"};
      }
    }
    const TUtf8 utf8 = LooksLikeUtf8(lines[i].Raw);
    if (utf8 == TUtf8::No) utf8Throughout = false;
    if (utf8 == TUtf8::Yes && firstUtf8Line == 0) firstUtf8Line = number;
  }
  // Windows-1250 text with accents almost never reads as UTF-8 throughout.
  if (utf8Throughout && firstUtf8Line > 0) {
    return TEncodingFault{firstUtf8Line,
                          "is UTF-8 without a byte-order mark, which the game reads as "
                          "Windows-1250; save the file as Windows-1250, or as UTF-8 with a "
                          "byte-order mark"};
  }
  return std::nullopt;
}

}  // namespace

std::optional<TEncodingFault> FindEncodingFault(const std::string& bytes) {
  const TProfileText text = DecodeProfile(bytes);
  // Ansi is the encoding decoded when no byte-order mark was found.
  if (text.Encoding == TProfileEncoding::Ansi) return FaultInWindows1250(text.Lines);
  for (size_t i = 0; i < text.Lines.size(); ++i) {
    if (!KeepsItsCharacters(text.Lines[i], text.Encoding)) {
      return TEncodingFault{static_cast<int>(i) + 1,
                            "holds a character Windows-1250 lacks (or bytes that are no "
                            "character); the game shows \"?\" for it"};
    }
  }
  return std::nullopt;
}

}  // namespace zerant::check
