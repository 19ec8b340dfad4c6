/*
 * Checks how TIniFile reads and writes profile files held in plain bytes. Reads match section and
 * key names without regard to case, trim the spaces around them, strip one pair of matching
 * quotes, take the first of any duplicates and otherwise return the caller's default; ReadInteger
 * and ReadBool work on that string value. Writes change a line in place or add one, keep every
 * other line, comment and line end, and raise an Exception naming the path when the file cannot be
 * written. The file name is also matched without regard to case.
 */
#include "content/profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "media/errors.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

using testing::TempFolder;

// A file's contents and the section and key looked up in it.
struct ReadCase {
  const char* name;
  const char* contents;
  const char* section;
  const char* key;
  const char* expected;  // with default "DEF"
};

class ProfileReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileReadTest, ReadsValueOrDefault) {
  const ReadCase& c = GetParam();
  TempFolder folder;
  const TIniFile file(folder.Write("test.ini", c.contents));
  EXPECT_EQ(file.ReadString(c.section, c.key, "DEF"), c.expected);
}

// Quotes are stripped only as a matching pair, so "\"x'" stays whole; a ";" line is skipped; a key
// before the first header belongs to no section; bytes above 0x7F in a file with no mark come back
// as they are.
INSTANTIATE_TEST_SUITE_P(
    RealWorldShapes, ProfileReadTest,
    ::testing::Values(
        ReadCase{"plain", "[A]\nkey=value\n", "A", "key", "value"},
        ReadCase{"spaces_around", "[A]\n  key  =  value with spaces \t\n", "A", "key",
                 "value with spaces"},
        ReadCase{"section_case", "[grafika]\nhloubka=16\n", "GRAFIKA", "hloubka", "16"},
        ReadCase{"key_case", "[A]\nKEY=v\n", "A", "key", "v"},
        ReadCase{"double_quotes", "[A]\nkey=\"quoted value\"\n", "A", "key", "quoted value"},
        ReadCase{"single_quotes", "[A]\nkey='x'\n", "A", "key", "x"},
        ReadCase{"unmatched_quotes", "[A]\nkey=\"x'\n", "A", "key", "\"x'"},
        ReadCase{"comment_line", "[A]\n;key=hidden\nkey=shown\n", "A", "key", "shown"},
        ReadCase{"crlf", "[A]\r\nkey=value\r\n", "A", "key", "value"},
        ReadCase{"no_final_newline", "[A]\nkey=value", "A", "key", "value"},
        ReadCase{"duplicate_key_first_wins", "[A]\nkey=1\nkey=2\n", "A", "key", "1"},
        ReadCase{"duplicate_section_first_wins", "[A]\nkey=1\n[A]\nkey=2\n", "A", "key", "1"},
        ReadCase{"key_in_other_section", "[A]\nx=1\n[B]\nkey=2\n", "A", "key", "DEF"},
        ReadCase{"missing_section", "[B]\nkey=2\n", "A", "key", "DEF"},
        ReadCase{"empty_value", "[A]\nkey=\n", "A", "key", ""},
        ReadCase{"value_with_equals", "[A]\nkey=a=b\n", "A", "key", "a=b"},
        ReadCase{"before_any_section", "key=1\n[A]\n", "A", "key", "DEF"},
        ReadCase{"cp1250_bytes_kept", "[A]\nkey=\xE8\x9A\n", "A", "key", "\xE8\x9A"},
        ReadCase{"section_header_spaces", "[ A ]\nkey=v\n", "A", "key", "v"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(ProfileFile, MissingFileReadsDefaults) {
  TempFolder folder;
  // No file exists at this path, so every reader returns the default it was given.
  const TIniFile file(folder.Path() + "none.ini");
  EXPECT_EQ(file.ReadString("A", "b", "d"), "d");
  EXPECT_EQ(file.ReadInteger("A", "b", 7), 7);
  EXPECT_TRUE(file.ReadBool("A", "b", true));
}

TEST(ProfileFile, LongValuesAreCutAt2047) {
  TempFolder folder;
  // 3000 characters are stored and 2047 come back: the value is cut, not refused.
  const TIniFile file(folder.Write("a.ini", "[A]\nk=" + std::string(3000, 'x') + "\n"));
  EXPECT_EQ(file.ReadString("A", "k", "").size(), 2047u);
}

TEST(ProfileFile, ReadInteger) {
  struct Case {
    const char* value;
    int expected;
  };
  // -1 is the default, so it marks each value not read as a whole integer: an empty value, "0x"
  // with no digits, trailing letters, or anything beyond the 32-bit range such as 2147483648;
  // "0x", "0X" and "$" read hex and a leading "+" is taken.
  const Case cases[] = {
      {"25", 25},
      {"-5", -5},
      {"0x1F", 31},
      {"0X10", 16},
      {"$FF", 255},
      {"0x", -1},
      {"abc", -1},
      {"12abc", -1},
      {"", -1},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", -1},
      {"99999999999", -1},
      {"+7", 7},
      {"0x7FFFFFFF", 2147483647},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    // The same file is rewritten for each case, and a new TIniFile is made after each write.
    const TIniFile file(folder.Write("n.ini", std::string("[N]\nv=") + c.value + "\n"));
    EXPECT_EQ(file.ReadInteger("N", "v", -1), c.expected) << "value '" << c.value << "'";
  }
}

TEST(ProfileFile, ReadBoolIsAnyNonZeroNumber) {
  TempFolder folder;
  const TIniFile file(folder.Write("b.ini", "[S]\na=0\nb=1\nc=-3\nd=yes\n"));
  EXPECT_FALSE(file.ReadBool("S", "a", true));
  EXPECT_TRUE(file.ReadBool("S", "b", false));
  EXPECT_TRUE(file.ReadBool("S", "c", false));
  // "yes" is no number, so each call returns its own default, which the two calls with opposite
  // defaults show.
  EXPECT_TRUE(file.ReadBool("S", "d", true));  // not a number: the default
  EXPECT_FALSE(file.ReadBool("S", "d", false));
}

TEST(ProfileFile, WriteCreatesFileSectionAndKey) {
  TempFolder folder;
  // Save.ini does not exist yet: the first write creates it with CRLF line ends, and a later new
  // section goes after the last one.
  TIniFile file(folder.Path() + "Save.ini");
  file.WriteInteger("ULOZENI", "mise", 3);
  EXPECT_EQ(file.ReadInteger("ULOZENI", "mise", 0), 3);
  file.WriteString("OTHER", "name", "x");
  EXPECT_EQ(folder.Read("Save.ini"), "[ULOZENI]\r\nmise=3\r\n[OTHER]\r\nname=x\r\n");
}

TEST(ProfileFile, WriteKeepsOtherLinesCommentsAndLineEnds) {
  TempFolder folder;
  const std::string original =
      "; my settings\n[GRAFIKA]\nhloubka=16 \n\n[ULOZENI]\n; progress\nmise=1\n\n[Z]\nz=1";
  TIniFile file(folder.Write("x.ini", original));
  // The section is found despite its case and its header is kept as written, while the replaced
  // line takes the key as spelled in this call, "MISE"; the new GRAFIKA key goes after that
  // section's last key, before its blank line, and the final "z=1" gains a line end.
  file.WriteInteger("ulozeni", "MISE", 4);
  file.WriteString("GRAFIKA", "new", "v");
  EXPECT_EQ(folder.Read("x.ini"),
            "; my settings\n[GRAFIKA]\nhloubka=16 \nnew=v\n\n[ULOZENI]\n; progress\nMISE=4\n\n"
            "[Z]\nz=1\n");
  EXPECT_EQ(file.ReadInteger("ULOZENI", "mise", 0), 4);
  EXPECT_EQ(file.ReadInteger("GRAFIKA", "hloubka", 0), 16);
}

TEST(ProfileFile, WriteKeepsCrlfFiles) {
  TempFolder folder;
  TIniFile file(folder.Write("w.ini", "[A]\r\nx=1\r\n"));
  file.WriteBool("A", "y", true);
  EXPECT_EQ(folder.Read("w.ini"), "[A]\r\nx=1\r\ny=1\r\n");
}

TEST(ProfileFile, HandEditedFileRoundTrips) {
  TempFolder folder;
  // A ";" after the value belongs to it; when the line is rewritten its leading tab and the spaces
  // around "=" are gone, while the header line keeps its spaces.
  TIniFile file(folder.Write("h.ini", "  [ulozeni]  \n\tmise = 2 ; not a comment here\n"));
  EXPECT_EQ(file.ReadString("ULOZENI", "mise", ""), "2 ; not a comment here");
  file.WriteInteger("ULOZENI", "mise", 5);
  EXPECT_EQ(file.ReadInteger("ULOZENI", "mise", 0), 5);
  EXPECT_EQ(folder.Read("h.ini"), "  [ulozeni]  \nmise=5\n");
}

TEST(ProfileFile, FailedWriteRaisesAndLeavesNoTemporaryFile) {
  TempFolder folder;
  folder.MakeFolder("Save.ini");  // a folder where the file should be: the rename fails
  TIniFile file(folder.Path() + "Save.ini");
  EXPECT_THROW(file.WriteInteger("ULOZENI", "mise", 2), Exception);
  // Only the folder itself may remain, so no temporary file from the failed write is left behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(ProfileFile, WriteIntoMissingFolderRaisesWithFileName) {
  TempFolder folder;
  // The folders no/such do not exist, so the write cannot succeed.
  TIniFile file(folder.Path() + "no/such/Save.ini");
  try {
    file.WriteInteger("ULOZENI", "mise", 1);
    FAIL() << "no exception";
  } catch (const Exception& error) {
    // The path, then the reason.
    const std::string failure = "Unable to write to " + folder.Path() + "no/such/Save.ini: ";
    EXPECT_EQ(error.Message().rfind(failure, 0), 0u) << error.Message();
    // Some reason text must follow the ": " that ends the path.
    EXPECT_GT(error.Message().size(), failure.size()) << "no reason given";
  }
}

TEST(ProfileFile, FileNameMatchesRegardlessOfCase) {
  TempFolder folder;
  folder.Write("OPTIONS.INI", "[A]\nk=9\n");
  // The name differs from OPTIONS.INI only in letter case; the read finds that file, and the write
  // goes back into it, keeping its LF line ends, instead of making a second file.
  TIniFile file(folder.Path() + "Options.ini");
  EXPECT_EQ(file.ReadInteger("A", "k", 0), 9);
  file.WriteInteger("A", "k", 10);
  EXPECT_EQ(folder.Read("OPTIONS.INI"), "[A]\nk=10\n");
}

}  // namespace
}  // namespace zerant
