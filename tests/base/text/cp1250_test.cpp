// The Windows-1250 code page both ways, and what becomes of what it lacks.
#include "base/text/cp1250.h"

#include <gtest/gtest.h>

#include "base/text/utf8.h"

namespace zerant {
namespace {

constexpr unsigned char kUndefinedBytes[] = {0x81, 0x83, 0x88, 0x90, 0x98};

bool IsUndefined(int byte) {
  for (const unsigned char undefined : kUndefinedBytes) {
    if (byte == undefined) return true;
  }
  return false;
}

TEST(Cp1250, EveryDefinedByteIsOneCharacterAndComesBack) {
  for (int byte = 0; byte < 256; ++byte) {
    if (IsUndefined(byte)) continue;
    const std::string text(1, static_cast<char>(byte));
    const std::string utf8 = Cp1250ToUtf8(text);
    char32_t character;
    EXPECT_EQ(Utf8SequenceAt(utf8, 0, character), utf8.size()) << byte;
    EXPECT_EQ(Utf8ToCp1250(utf8), text) << byte;
  }
}

TEST(Cp1250, ExactlyTheFiveUndefinedBytesHaveNoCharacter) {
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(Cp1250HasCharacter(static_cast<unsigned char>(byte)), !IsUndefined(byte)) << byte;
  }
}

TEST(Cp1250, KnownCharacters) {
  struct Case {
    std::string cp1250;
    std::string utf8;
  };
  const Case cases[] = {
      {"\x80", "\xE2\x82\xAC"},  // euro sign
      {"\xB0", "\xC2\xB0"},      // degree sign
      {"\x8A\x9A", "\xC5\xA0\xC5\xA1"},
      {"Po\x9Akozen\xED", "Po\xC5\xA1kozen\xC3\xAD"},
      {"\xE8\xEC\xF8\xF9\xFD", "\xC4\x8D\xC4\x9B\xC5\x99\xC5\xAF\xC3\xBD"},  // čěřůý
      {"\xA0\xFF", "\xC2\xA0\xCB\x99"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1250ToUtf8(c.cp1250), c.utf8) << c.utf8;
    EXPECT_EQ(Utf8ToCp1250(c.utf8), c.cp1250) << c.utf8;
  }
}

TEST(Cp1250, BytesWithoutACharacterBecomeTheReplacementCharacter) {
  for (const unsigned char byte : kUndefinedBytes) {
    EXPECT_EQ(Cp1250ToUtf8(std::string{'a', static_cast<char>(byte), 'b'}),
              "a\xEF\xBF\xBD"
              "b");
  }
  // Nor are the control characters the Windows API maps them to taken for
  // them: the game's table gives the same bytes on every system.
  EXPECT_EQ(Utf8ToCp1250("\xC2\x81\xC2\x98"), "??");
}

// Each character the code page lacks, and each byte that starts no UTF-8
// character, becomes one '?' (with the continuation bytes after it).
TEST(Cp1250, WhatTheCodePageLacksBecomesOneQuestionMark) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string cp1250;
  };
  const Case cases[] = {
      {"a Cyrillic letter", "a\xD0\xB6z", "a?z"},
      {"a character past the first plane", "\xF0\x9F\x98\x80!", "?!"},
      {"the replacement character", "\xEF\xBF\xBD", "?"},
      {"a stray continuation byte", "a\x80\x80z", "a?z"},
      {"a sequence the text ends in", "a\xC4", "a?"},
      {"a sequence cut short",
       "\xE2\x82"
       "A",
       "?A"},
      {"an overlong form",
       "\xC1\x81"
       "A",
       "?A"},
      {"an overlong form of a letter the page has", "\xE0\x82\xB0", "?"},
      {"a surrogate", "\xED\xA0\x80", "?"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "?"},
      {"a Windows-1250 byte", "\xE8", "?"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1250(c.utf8), c.cp1250) << c.what;
}

TEST(Utf8, ValidTextOnly) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(
      IsValidUtf8("M\xC4\x9Bs\xC3\xAD"
                  "c \xF0\x9F\x98\x80"));
  for (const char* invalid : {"\x80", "\xC4", "\xC1\x81", "\xE0\x82\xB0", "\xED\xA0\x80",
                              "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80",
                              "M\xECs\xED"
                              "c"}) {
    EXPECT_FALSE(IsValidUtf8(invalid)) << invalid;
  }
}

}  // namespace
}  // namespace zerant
