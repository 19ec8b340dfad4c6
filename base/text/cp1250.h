// Texts of the game are Windows-1250 bytes (degree sign 0xB0, euro sign
// 0x80, the Czech letters); this converts them for display and dumps.
#pragma once

#include <string>

namespace zerant {

// False for the five bytes Windows-1250 gives no character (0x81, 0x83,
// 0x88, 0x90, 0x98).
bool Cp1250HasCharacter(unsigned char byte);

// Bytes that have no character in Windows-1250 become U+FFFD.
std::string Cp1250ToUtf8(const std::string& text);
// Characters without a Windows-1250 byte become '?', and so does each byte
// that starts no UTF-8 character (with the continuation bytes after it).
std::string Utf8ToCp1250(const std::string& text);

}  // namespace zerant
