// Profile files as the Windows profile functions read them: a UTF-8 mark,
// UTF-16 with its mark, any line ends; and written back in the file's own
// encoding, mark and line ends.
#include <gtest/gtest.h>

#include <string>

#include "content/profile_file.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

using testing::TempFolder;

// The UTF-8 byte-order mark, written before the text of the files that carry one.
const std::string kUtf8Mark = "\xEF\xBB\xBF";

// UTF-16 bytes, with the byte-order mark, of a text given in UTF-16 units.
std::string Utf16(const std::u16string& text, bool littleEndian) {
  // The mark is FF FE for little-endian and FE FF for big-endian, as each case below expects.
  std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : text) {
    // Each unit is split into its high and low byte, so 'M', 0x004D, becomes "\x4D\x00"
    // little-endian and "\x00\x4D" big-endian; a character beyond 0xFFFF comes in as two surrogate
    // units and is written as both.
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return out;
}

// A file's bytes and the value that ReadString should return for ULOZENI/mise.
struct ReadCase {
  const char* name;
  std::string contents;
  const char* expected;  // Windows-1250 bytes; "DEF" when the key is not found
};

class ProfileEncodingReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileEncodingReadTest, FindsTheFirstSectionAndConvertsTheValue) {
  const ReadCase& c = GetParam();
  TempFolder folder;
  const TIniFile file(folder.Write("t.ini", c.contents));
  EXPECT_EQ(file.ReadString("ULOZENI", "mise", "DEF"), c.expected);
}

// A character the code page lacks comes back as one "?", even a two-unit one, as in "a?b"; an odd
// byte after whole UTF-16 units is dropped; UTF-16 bytes with no mark are taken as plain bytes, so
// the section is never found and the default comes back.
INSTANTIATE_TEST_SUITE_P(
    MarksAndLineEnds, ProfileEncodingReadTest,
    ::testing::Values(
        ReadCase{"utf8_mark", kUtf8Mark + "[ULOZENI]\r\nmise=4\r\n", "4"},
        ReadCase{"utf8_mark_czech",
                 kUtf8Mark + "[ULOZENI]\nmise=M\xC4\x9Bs\xC3\xAD"
                             "c\n",
                 "M\xECs\xED"
                 "c"},
        ReadCase{"utf8_mark_outside_the_code_page", kUtf8Mark + "[ULOZENI]\nmise=\xE6\x97\xA5\n",
                 "?"},
        ReadCase{"cr_only", "[ULOZENI]\rmise=4\r", "4"},
        ReadCase{"cr_only_no_last_end", "; saved\r[ULOZENI]\rmise=4", "4"},
        ReadCase{"mixed_line_ends", "[X]\r\nx=1\r[ULOZENI]\nmise=4\r\n", "4"},
        ReadCase{"utf16le", Utf16(u"[ULOZENI]\r\nmise=4\r\n", true), "4"},
        ReadCase{"utf16be", Utf16(u"[ULOZENI]\nmise=4\n", false), "4"},
        ReadCase{"utf16le_czech", Utf16(u"[ULOZENI]\r\nmise=Měsíc\r\n", true),
                 "M\xECs\xED"
                 "c"},
        ReadCase{"utf16le_euro_and_degree", Utf16(u"[ULOZENI]\rmise=5€ 7°\r", true), "5\x80 7\xB0"},
        ReadCase{"utf16le_outside_the_code_page",
                 Utf16(u"[ULOZENI]\r\nmise=a\U0001F680b\r\n", true), "a?b"},
        ReadCase{"utf16le_cut_mid_unit", Utf16(u"[ULOZENI]\r\nmise=4\r\n", true) + "\x41", "4"},
        ReadCase{"utf16_without_mark_is_not_guessed",
                 Utf16(u"[ULOZENI]\r\nmise=4\r\n", true).substr(2), "DEF"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// before is the file's bytes as written by the test, after the exact bytes expected once it has
// written.
struct WriteCase {
  const char* name;
  std::string before;
  std::string after;  // once "mise" is 5 and [NEW] new=x is added
};

class ProfileEncodingWriteTest : public ::testing::TestWithParam<WriteCase> {};

// One write replaces a key and the other adds a section, so both a changed line and appended lines
// must keep the file's form.
TEST_P(ProfileEncodingWriteTest, KeepsEncodingMarkAndLineEnds) {
  const WriteCase& c = GetParam();
  TempFolder folder;
  TIniFile file(folder.Write("Save.ini", c.before));
  file.WriteInteger("ULOZENI", "mise", 5);
  file.WriteString("NEW", "new", "x");
  EXPECT_EQ(folder.Read("Save.ini"), c.after);
  EXPECT_EQ(file.ReadInteger("ULOZENI", "mise", 0), 5);
  EXPECT_EQ(file.ReadString("NEW", "new", ""), "x");
}

// Each after keeps the mark and line ends of its before, and a file with no final line end gains
// one.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ProfileEncodingWriteTest,
    ::testing::Values(
        WriteCase{"ansi_crlf", "[ULOZENI]\r\nmise=3\r\n",
                  "[ULOZENI]\r\nmise=5\r\n[NEW]\r\nnew=x\r\n"},
        WriteCase{"ansi_cr_only", "[ULOZENI]\rmise=3\r", "[ULOZENI]\rmise=5\r[NEW]\rnew=x\r"},
        // The mark never hides the first section: no second [ULOZENI] below it.
        WriteCase{"utf8_mark_lf", kUtf8Mark + "[ULOZENI]\nmise=3\n",
                  kUtf8Mark + "[ULOZENI]\nmise=5\n[NEW]\nnew=x\n"},
        WriteCase{"utf16le_crlf", Utf16(u"[ULOZENI]\r\nmise=3\r\n", true),
                  Utf16(u"[ULOZENI]\r\nmise=5\r\n[NEW]\r\nnew=x\r\n", true)},
        WriteCase{"utf16be_lf_no_last_end", Utf16(u"[ULOZENI]\nmise=3", false),
                  Utf16(u"[ULOZENI]\nmise=5\n[NEW]\nnew=x\n", false)},
        // Lines the game does not change keep characters its code page has no byte for.
        WriteCase{"utf8_foreign_comment_kept", kUtf8Mark + "; \xE6\x97\xA5\n[ULOZENI]\nmise=3\n",
                  kUtf8Mark + "; \xE6\x97\xA5\n[ULOZENI]\nmise=5\n[NEW]\nnew=x\n"},
        WriteCase{"utf16le_foreign_comment_kept",
                  Utf16(u"; \U0001F680\r\n[ULOZENI]\r\nmise=3\r\n", true),
                  Utf16(u"; \U0001F680\r\n[ULOZENI]\r\nmise=5\r\n[NEW]\r\nnew=x\r\n", true)}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

TEST(ProfileEncoding, WindowsTextIsWrittenInTheFilesOwnEncoding) {
  TempFolder folder;
  TIniFile utf8(folder.Write("u8.ini", kUtf8Mark + "[A]\n"));
  // The value is given in Windows-1250 bytes and must reach the file in the file's own encoding:
  // UTF-8 behind a mark, UTF-16 little-endian, or unchanged bytes where there is no mark.
  utf8.WriteString("A", "k",
                   "M\xECs\xED"
                   "c");
  EXPECT_EQ(folder.Read("u8.ini"), kUtf8Mark +
                                       "[A]\nk=M\xC4\x9Bs\xC3\xAD"
                                       "c\n");
  // Reading converts back, so the caller gets the same Windows-1250 bytes it wrote.
  EXPECT_EQ(utf8.ReadString("A", "k", ""),
            "M\xECs\xED"
            "c");

  TIniFile utf16(folder.Write("u16.ini", Utf16(u"[A]\r\n", true)));
  utf16.WriteString("A", "k",
                    "M\xECs\xED"
                    "c");
  // The expected bytes are the UTF-16 form of the word, so the code-page bytes must have been
  // converted and not copied.
  EXPECT_EQ(folder.Read("u16.ini"), Utf16(u"[A]\r\nk=Měsíc\r\n", true));

  TIniFile ansi(folder.Write("a.ini", "[A]\r\n"));
  ansi.WriteString("A", "k",
                   "M\xECs\xED"
                   "c");
  // With no mark the bytes go into the file just as given.
  EXPECT_EQ(folder.Read("a.ini"),
            "[A]\r\nk=M\xECs\xED"
            "c\r\n");
}

}  // namespace
}  // namespace zerant
