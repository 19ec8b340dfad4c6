// The lines of a profile file as the Windows profile functions read it:
// single-byte Windows-1250 text, or UTF-8 or UTF-16 (little or big endian)
// announced by a byte-order mark; lines ended by CR LF, LF or a lone CR.
// The lines come back as Windows-1250 text, which is what the game works
// in, and go back to disk in the file's own encoding, mark and line ends.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zerant {

enum class TProfileEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

struct TProfileLine {
  std::string Text;    // Windows-1250, without the line end
  std::string Raw;     // the same line as the file holds it, byte for byte
  std::string Ending;  // "\r\n", "\n", "\r", or empty on a last line without one
  // Text was replaced: the line is written from Text, not from Raw.
  bool Changed = false;
};

struct TProfileText {
  TProfileEncoding Encoding = TProfileEncoding::Ansi;
  std::vector<TProfileLine> Lines;
  // A lone byte after the last whole UTF-16 unit (a cut file), kept as it was.
  std::string Trailer;
};

// One line as it is decoded: its bytes in the file, its text, its line end.
struct TDecodedLine {
  std::string_view Raw;
  std::string Text;
  std::string_view Ending;
};

// Decodes line by line, without keeping the lines (a file of a million
// empty lines costs no million objects). Gives the file's encoding, and the
// lone byte after the last whole UTF-16 unit, if any, in trailer.
TProfileEncoding ForEachProfileLine(std::string_view bytes,
                                    const std::function<void(TDecodedLine&)>& visit,
                                    std::string* trailer = nullptr);

// The whole file, kept for rewriting.
TProfileText DecodeProfile(std::string_view bytes);

// Lines not changed are written back exactly as they were read, so a
// character the game's code page cannot hold survives a rewrite.
std::string EncodeProfile(const TProfileText& text);

}  // namespace zerant
