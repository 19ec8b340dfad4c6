// UTF-8 as the game meets it: names on the disk, texts of files with a
// byte-order mark, typed characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zerant {

// The length of the UTF-8 sequence that starts at text[at], with its
// character in codePoint; 0 when none does (a stray or missing continuation
// byte, an overlong form, a surrogate, a value past U+10FFFF, the text ends
// inside it).
size_t Utf8SequenceAt(std::string_view text, size_t at, char32_t& codePoint);

bool IsValidUtf8(std::string_view text);

// Appends the UTF-8 form of a character.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace zerant
