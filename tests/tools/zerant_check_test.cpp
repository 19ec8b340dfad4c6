// zerant-check on data sets with faults planted in them: every fault is
// reported, one line each, and nothing else is; a sound data set gives no
// line and exit status 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tools/check/text_encoding.h"

namespace zerant {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

const std::string kBroken = std::string(ZERANT_SOURCE_DIR) + "/tests/data/check-broken/";

struct TCheckRun {
  int ExitStatus = -1;
  std::vector<std::string> Lines;  // standard output
  std::string Errors;              // standard error
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TCheckRun RunCheck(const std::string& folder) {
  TempFolder io;
  const std::string command = std::string(ZERANT_BUILD_DIR) + "/zerant-check '" + folder + "' > " +
                              io.Path() + "out.txt 2> " + io.Path() + "err.txt";
  const int status = std::system(command.c_str());
  TCheckRun run;
  run.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Lines = Lines(io.Read("out.txt"));
  run.Errors = io.Read("err.txt");
  return run;
}

// A copy of the broken data set to plant one more fault in.
void CopyBroken(const TempFolder& to) {
  fs::copy(kBroken, to.Path(), fs::copy_options::recursive);
}

// What the text box and the end screen measure depends on the fonts the
// machine has; expected.txt writes those figures as "#".
std::vector<std::string> FontFiguresMasked(std::vector<std::string> lines) {
  static const std::regex kRows("box shows [0-9]+$");
  static const std::regex kWidth("is [0-9]+ pixels wide");
  for (std::string& line : lines) {
    line = std::regex_replace(line, kRows, "box shows #");
    line = std::regex_replace(line, kWidth, "is # pixels wide");
  }
  return lines;
}

bool Reports(const TCheckRun& run, const std::string& line) {
  return std::find(run.Lines.begin(), run.Lines.end(), line) != run.Lines.end();
}

// expected.txt holds one line per planted fault: misspelt keys and sections,
// a section and a key written twice, lines that are no profile line,
// pictures and sounds that do not decode or are missing, a flame strip too
// small, ship and mission keys that are not numbers or out of range (with
// the value the game really uses), missing preview, backdrop, ship and
// description files, a description too long for its box (8 short lines
// where 4 fit), a campaign with a stray file, a double, gaps and an
// unreachable mission, missing and over-long texts, an end text wider than
// the screen, a missing menu text file, and texts the game would not show as
// written (a byte Windows-1250 lacks, UTF-8 without a byte-order mark, a
// character Windows-1250 lacks behind a mark). Names that differ from the
// files only in letter case (MOON.BMP, GOOD.SHI) are found, as the game
// finds them, and the Czech texts, UTF-16 behind a byte-order mark, read well.
TEST(ZerantCheck, ReportsEveryPlantedFaultAndNothingElse) {
  const TCheckRun run = RunCheck(kBroken);
  EXPECT_EQ(run.ExitStatus, 1) << run.Errors;
  EXPECT_EQ(FontFiguresMasked(run.Lines), Lines(ReadFile(kBroken + "expected.txt")));
  EXPECT_EQ(run.Errors, "");
}

TEST(ZerantCheck, TheGeneratedDataSetIsSound) {
  const TCheckRun run = RunCheck(ZERANT_BUILD_DIR);
  EXPECT_EQ(run.ExitStatus, 0);
  EXPECT_TRUE(run.Lines.empty()) << run.Lines.front();
}

TEST(ZerantCheck, LanguageFolderTheOptionsNameIsMissing) {
  TempFolder data;
  CopyBroken(data);
  data.Write("Options.ini", "[OSTATNI]\ncountry=klingon\n");
  const TCheckRun run = RunCheck(data.Path());
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_TRUE(Reports(run,
                      "Options.ini: [OSTATNI] country: there is no language folder "
                      "\"klingon\" beside the program; every text of the game is empty"));
  // The other language folders are still checked: a player may choose them.
  EXPECT_TRUE(Reports(run,
                      "czech/good.txt: line 1: is UTF-8 without a byte-order mark, which the "
                      "game reads as Windows-1250; save the file as Windows-1250, or as "
                      "UTF-8 with a byte-order mark"));
}

TEST(ZerantCheck, NoDataFolderAtAll) {
  TempFolder data;
  data.Write("english/Country.spe", "[ALLTEXTS]\n");
  data.Write("Options.ini", "[OSTATNI]\ncountry=english\n");
  const TCheckRun run = RunCheck(data.Path());
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_TRUE(Reports(run,
                      "DATA/: folder: missing; the game has no pictures, sounds, ships or "
                      "missions"));
  EXPECT_TRUE(Reports(run,
                      "DATA/Ohen.jpg: picture: missing; the game stops with \"Image "
                      "'Ohen.jpg' not found\" at start"));
}

TEST(ZerantCheck, FilesLargerThanTheGameReads) {
  TempFolder data;
  CopyBroken(data);
  const std::string big(1100 * 1024, 'x');
  data.Write("DATA/E_Coins.mis", "[CIL]\nskore=50\n;" + big + "\n");
  data.Write("english/good.txt", "A description.\n" + big + "\n");
  const TCheckRun run = RunCheck(data.Path());
  const auto starts = [&](const std::string& prefix) {
    return std::any_of(run.Lines.begin(), run.Lines.end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  };
  EXPECT_TRUE(
      starts("DATA/E_Coins.mis: file: the game reads it as missing, every key its "
             "default: \"Cannot open file DATA/E_Coins.mis"));
  EXPECT_TRUE(
      starts("english/good.txt: file: the screen that shows it stops with \"Cannot open "
             "file english/good.txt"));
}

TEST(ZerantCheck, AFolderItCannotCheckIsAUsageError) {
  const TCheckRun run = RunCheck("/no/such/folder");
  EXPECT_EQ(run.ExitStatus, 2);
  EXPECT_TRUE(run.Lines.empty());
  EXPECT_NE(run.Errors.find("no such folder"), std::string::npos);
}

TEST(TextEncoding, FindsWhatIsNotWindows1250) {
  using namespace std::string_literals;
  struct TCase {
    std::string Bytes;
    int Line;  // 0: no fault
    const char* What;
  };
  const TCase cases[] = {
      {"plain ASCII\r\nlines\r\n", 0, ""},
      {"Po\x9Akozen\xED p\xF8i n\xE1razu\n\x80 5\n", 0, ""},  // Windows-1250 Czech and the euro
      {"one\ntwo\nPo\xC5\xA1kozen\xC3\xAD\n", 3, "is UTF-8 without a byte-order mark"},
      // Behind a byte-order mark UTF-8 and UTF-16 are read well, as long as
      // every character has its Windows-1250 byte.
      {"\xEF\xBB\xBF[ALLTEXTS]\n2=Kampa\xC5\x88\n", 0, ""},
      {"\xFF\xFE[\0A\0]\0\r\0\n\0\x48\x01\n\0"s, 0, ""},  // "[A]", "ň"
      {"\xEF\xBB\xBFok\n\xE2\x86\x92\n", 2, "holds a character Windows-1250 lacks"},
      {"\xFE\xFF\0a\0\n\x21\x92"s, 2, "holds a character Windows-1250 lacks"},
      {"a\nb\nc\x98\n", 3, "byte 0x98 is no Windows-1250 character"},
      {"a\nb\0c\n"s, 2, "holds a zero byte"},
      // A lone lead byte is no UTF-8: the text is Windows-1250 ("ř" then "a").
      {"\xF8"
       "a\n",
       0, ""},
  };
  for (const TCase& c : cases) {
    const auto fault = check::FindEncodingFault(c.Bytes);
    if (c.Line == 0) {
      EXPECT_FALSE(fault.has_value()) << c.Bytes << ": " << fault->What;
      continue;
    }
    ASSERT_TRUE(fault.has_value()) << c.Bytes;
    EXPECT_EQ(fault->Line, c.Line) << c.Bytes;
    EXPECT_NE(fault->What.find(c.What), std::string::npos) << fault->What;
  }
}

}  // namespace
}  // namespace zerant
