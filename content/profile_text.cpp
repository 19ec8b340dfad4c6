/*
 * Converts between a profile file's bytes and Windows-1250 lines. DetectEncoding strips the mark
 * from the view and picks the encoding; ForEachProfileLine splits the rest into lines by code unit
 * and decodes each with TextOf; DecodeProfile keeps the lines with their raw bytes. EncodeProfile
 * reverses this with MarkOf and BytesOf, reusing each unchanged line's raw bytes, so only edited
 * lines pass through the code page conversion.
 */
#include "content/profile_text.h"

#include <cstdint>

#include "base/text/cp1250.h"
#include "base/text/utf8.h"

namespace zerant {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

size_t UnitSize(TProfileEncoding encoding) {
  return encoding == TProfileEncoding::Utf16Le || encoding == TProfileEncoding::Utf16Be ? 2 : 1;
}

uint32_t UnitAt(std::string_view bytes, size_t at, TProfileEncoding encoding) {
  const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])); };
  switch (encoding) {
    case TProfileEncoding::Utf16Le:
      // The caller must leave room for a second byte; ForEachProfileLine does this by stopping at
      // whole, a multiple of the unit size.
      return byte(at) | (byte(at + 1) << 8);
    case TProfileEncoding::Utf16Be:
      return (byte(at) << 8) | byte(at + 1);
    default:
      return byte(at);
  }
}

// UTF-16 units to UTF-8; a surrogate without its partner becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view raw, TProfileEncoding encoding) {
  std::string out;
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    uint32_t unit = UnitAt(raw, i, encoding);
    // A high surrogate pairs only when a full next unit follows: D83D then DE00 give 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < raw.size()) {
      const uint32_t low = UnitAt(raw, i + 2, encoding);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    // This also catches a lone low surrogate, and a high surrogate whose next unit is not a low
    // one; that next unit is then read on its own.
    if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;
    AppendUtf8(out, unit);
  }
  return out;
}

void AppendUnit(std::string& out, uint32_t unit, TProfileEncoding encoding) {
  const char high = static_cast<char>(unit >> 8);
  const char low = static_cast<char>(unit & 0xFF);
  if (encoding == TProfileEncoding::Utf16Le) {
    out += low;
    out += high;
  } else {
    out += high;
    out += low;
  }
}

// UTF-8 (as the code page converter makes it, so always well formed) to UTF-16 units.
std::string Utf8ToUtf16(std::string_view text, TProfileEncoding encoding) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const uint8_t lead = static_cast<uint8_t>(text[i]);
    // The lead byte gives the sequence length and its payload bits. For C3 A9 the length is 2, C3
    // & 0x1F is 3, and (3 << 6) | 0x29 gives 0xE9.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    uint32_t codePoint = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length && i + k < text.size(); ++k) {
      codePoint = (codePoint << 6) | (static_cast<uint8_t>(text[i + k]) & 0x3F);
    }
    i += length;
    if (codePoint >= 0x10000) {
      codePoint -= 0x10000;
      AppendUnit(out, 0xD800 + (codePoint >> 10), encoding);
      AppendUnit(out, 0xDC00 + (codePoint & 0x3FF), encoding);
    } else {
      AppendUnit(out, codePoint, encoding);
    }
  }
  return out;
}

// A line's bytes as Windows-1250 text.
std::string TextOf(std::string_view raw, TProfileEncoding encoding) {
  switch (encoding) {
    case TProfileEncoding::Ansi:
      return std::string(raw);
    case TProfileEncoding::Utf8:
      // Pure ASCII reads the same in UTF-8 and Windows-1250, so such a line skips the conversion.
      return IsAscii(raw) ? std::string(raw) : Utf8ToCp1250(std::string(raw));
    case TProfileEncoding::Utf16Le:
    case TProfileEncoding::Utf16Be: {
      const std::string utf8 = Utf16ToUtf8(raw, encoding);
      return IsAscii(utf8) ? utf8 : Utf8ToCp1250(utf8);
    }
  }
  return std::string(raw);
}

// Windows-1250 text as the file's bytes.
std::string BytesOf(const std::string& text, TProfileEncoding encoding) {
  switch (encoding) {
    case TProfileEncoding::Ansi:
      return text;
    case TProfileEncoding::Utf8:
      return IsAscii(text) ? text : Cp1250ToUtf8(text);
    case TProfileEncoding::Utf16Le:
    case TProfileEncoding::Utf16Be:
      // UTF-16 output goes through UTF-8 first, which gives the code points that Utf8ToUtf16
      // splits into units.
      return Utf8ToUtf16(IsAscii(text) ? text : Cp1250ToUtf8(text), encoding);
  }
  return text;
}

TProfileEncoding DetectEncoding(std::string_view& bytes) {
  if (bytes.starts_with(kUtf8Mark)) {
    bytes.remove_prefix(kUtf8Mark.size());
    return TProfileEncoding::Utf8;
  }
  if (bytes.starts_with(kUtf16LeMark)) {
    bytes.remove_prefix(kUtf16LeMark.size());
    return TProfileEncoding::Utf16Le;
  }
  if (bytes.starts_with(kUtf16BeMark)) {
    bytes.remove_prefix(kUtf16BeMark.size());
    return TProfileEncoding::Utf16Be;
  }
  return TProfileEncoding::Ansi;
}

std::string_view MarkOf(TProfileEncoding encoding) {
  switch (encoding) {
    case TProfileEncoding::Utf8:
      return kUtf8Mark;
    case TProfileEncoding::Utf16Le:
      return kUtf16LeMark;
    case TProfileEncoding::Utf16Be:
      return kUtf16BeMark;
    default:
      return {};
  }
}

}  // namespace

TProfileEncoding ForEachProfileLine(std::string_view bytes,
                                    const std::function<void(TDecodedLine&)>& visit,
                                    std::string* trailer) {
  const TProfileEncoding encoding = DetectEncoding(bytes);
  const size_t unit = UnitSize(encoding);
  // For UTF-16, an odd final byte is left out of the lines and handed back as the trailer, so
  // EncodeProfile can append it unchanged.
  const size_t whole = bytes.size() - bytes.size() % unit;
  if (trailer != nullptr) *trailer = std::string(bytes.substr(whole));

  size_t start = 0;
  size_t at = 0;
  const auto finishLine = [&](size_t end, std::string_view ending) {
    TDecodedLine line;
    line.Raw = bytes.substr(start, end - start);
    line.Text = TextOf(line.Raw, encoding);
    line.Ending = ending;
    visit(line);
  };
  while (at < whole) {
    const uint32_t c = UnitAt(bytes, at, encoding);
    // Line ends are compared as whole code units, so in UTF-16 a 0x0A byte inside another
    // character is not taken for a line end.
    if (c == '\n') {
      finishLine(at, "\n");
      start = at += unit;
    } else if (c == '\r') {
      // A CR followed by LF is one line end of two units. A lone CR ends the line on its own, and
      // at the last unit there is no LF to check.
      const bool crlf = at + unit < whole && UnitAt(bytes, at + unit, encoding) == '\n';
      finishLine(at, crlf ? "\r\n" : "\r");
      start = at += crlf ? 2 * unit : unit;
    } else {
      at += unit;
    }
  }
  // Text after the last line end becomes a line with an empty Ending. A file that ends with a line
  // end gets no empty extra line, and an empty file gives no lines.
  if (start < whole) finishLine(whole, "");
  return encoding;
}

TProfileText DecodeProfile(std::string_view bytes) {
  TProfileText text;
  text.Encoding = ForEachProfileLine(
      bytes,
      [&text](TDecodedLine& decoded) {
        TProfileLine line;
        line.Raw = std::string(decoded.Raw);
        line.Text = std::move(decoded.Text);
        line.Ending = std::string(decoded.Ending);
        text.Lines.push_back(std::move(line));
      },
      &text.Trailer);
  return text;
}

std::string EncodeProfile(const TProfileText& text) {
  std::string out(MarkOf(text.Encoding));
  for (const TProfileLine& line : text.Lines) {
    out += line.Changed ? BytesOf(line.Text, text.Encoding) : line.Raw;
    // Endings are ASCII, so BytesOf keeps them as they are for single-byte encodings and widens
    // them to units for UTF-16.
    out += BytesOf(line.Ending, text.Encoding);
  }
  out += text.Trailer;
  return out;
}

}  // namespace zerant
