// zerant-check on data sets with faults planted in them: every fault is
// reported, one line each, and nothing else is, and the summary closes the
// output; a sound data set gives the summary alone and exit status 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"
#include "tools/check/profile_layout.h"
#include "tools/check/text_encoding.h"
#include "tools/check/wave_fault.h"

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
  for (std::string line; std::getline(in, line);) {
    // A console program's lines end in CR LF on Windows.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// zerant-check with the arguments as written.
TCheckRun RunCheckWith(const std::vector<std::string>& args) {
  std::vector<std::string> command = {std::string(ZERANT_BUILD_DIR) + "/zerant-check"};
  command.insert(command.end(), args.begin(), args.end());
  const testing::ProgramResult result = testing::RunProgram(command);
  TCheckRun run;
  run.ExitStatus = result.exitStatus;
  run.Lines = Lines(result.standardOutput);
  run.Errors = result.standardError;
  return run;
}

TCheckRun RunCheck(const std::string& folder) {
  return RunCheckWith({folder});
}

// A copy of the broken data set to plant one more fault in.
void CopyBroken(const TempFolder& to) {
  // The folders named without their final '/', which Windows' stat refuses.
  fs::copy(fs::path(kBroken).parent_path(), fs::path(to.Path()).parent_path(),
           fs::copy_options::recursive);
}

// What the text box and the end screen measure depends on the fonts the
// machine has; expected.txt writes those figures as "#".
std::vector<std::string> FontFiguresMasked(std::vector<std::string> lines) {
  static const std::regex kRows("box shows [0-9]+");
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

// expected.txt holds one line per planted fault, with the line of the text
// file it concerns, then the summary: misspelt keys and sections (with the
// name probably meant), a section and a key written twice, lines that are no
// profile line, a required key left out, pictures and sounds that do not
// decode (a damaged JPEG and a RIFF file that is no WAVE, each said in
// words) or are missing, a flame strip too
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
  ASSERT_EQ(run.Lines.size(), 1u) << run.Lines.front();
  EXPECT_TRUE(std::regex_match(
      run.Lines.front(), std::regex("checked 11 missions, 3 ships, [0-9]+ pictures, 5 sounds, "
                                    "2 languages: no problems")))
      << run.Lines.front();
}

// Without a folder it checks the data beside it: the build folder is a
// portable game.
TEST(ZerantCheck, ChecksTheGameBesideItWithoutAFolder) {
  const TCheckRun run = RunCheckWith({});
  EXPECT_EQ(run.ExitStatus, 0) << run.Errors;
  ASSERT_EQ(run.Lines.size(), 1u);
  EXPECT_NE(run.Lines.front().find(": no problems"), std::string::npos) << run.Lines.front();
}

TEST(ZerantCheck, CommandLine) {
  struct TCase {
    std::vector<std::string> Args;
    int ExitStatus;
    const char* Output;  // the start of standard output
    const char* Errors;  // found in standard error
  };
  const TCase cases[] = {
      {{"--help"}, 0, "usage: zerant-check [DATA_FOLDER]\n\nReads a whole Zerant data set", ""},
      {{"-h"}, 0, "usage: zerant-check [DATA_FOLDER]", ""},
      {{"--version"}, 0, "zerant-check 0.", ""},
      {{"--colour"}, 2, "", "zerant-check: unknown option --colour\nusage: zerant-check"},
      {{kBroken, kBroken}, 2, "", "one data folder at most"},
      // After "--" a name that begins with a dash is a folder.
      {{"--", "-no-such-folder"}, 2, "", "no such folder: -no-such-folder"},
  };
  for (const TCase& c : cases) {
    const TCheckRun run = RunCheckWith(c.Args);
    std::string output;
    for (const std::string& line : run.Lines) output += line + "\n";
    EXPECT_EQ(run.ExitStatus, c.ExitStatus) << c.Args.front();
    EXPECT_EQ(output.rfind(c.Output, 0), 0u) << c.Args.front() << ": " << output;
    EXPECT_NE(run.Errors.find(c.Errors), std::string::npos) << c.Args.front() << ": " << run.Errors;
  }
}

TEST(ZerantCheck, LanguageFolderTheOptionsNameIsMissing) {
  TempFolder data;
  CopyBroken(data);
  data.Write("Options.ini", "[OSTATNI]\ncountry=klingon\n");
  const TCheckRun run = RunCheck(data.Path());
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_TRUE(Reports(run,
                      "Options.ini:2: [OSTATNI] country: there is no language folder "
                      "\"klingon\" beside the program; every text of the game is empty"));
  // The other language folders are still checked: a player may choose them.
  EXPECT_TRUE(Reports(run,
                      "czech/good.txt:1: text: is UTF-8 without a byte-order mark, which the "
                      "game reads as Windows-1250; save the file as Windows-1250, or as "
                      "UTF-8 with a byte-order mark"));
}

// Flight keys and gamepad buttons the game would not take.
TEST(ZerantCheck, ControlsTheGameWouldNotTake) {
  TempFolder data;
  CopyBroken(data);
  data.Write("Options.ini",
             "[OSTATNI]\ncountry=czech\n[OVLADANI]\nthrust=W\nfire=Esc\nleft=Nokey\n"
             "pad_fire=start\npad_thrust=x\ngamepad=Any pad\nright=w\n");
  const TCheckRun run = RunCheck(data.Path());
  EXPECT_TRUE(Reports(run,
                      "Options.ini:5: [OVLADANI] fire: \"Esc\" is not a key a flight action may "
                      "take (Esc leaves the mission); the game keeps its own"));
  EXPECT_TRUE(Reports(run,
                      "Options.ini:10: [OVLADANI] right: \"w\" is not a key a flight action may "
                      "take (W is the key for Thrust); the game keeps its own"));
  EXPECT_TRUE(Reports(run,
                      "Options.ini:6: [OVLADANI] left: \"Nokey\" is not a key a flight action may "
                      "take; the game keeps its own"));
  EXPECT_TRUE(Reports(run,
                      "Options.ini:7: [OVLADANI] pad_fire: \"start\" is not a gamepad button a "
                      "flight action may take; the game keeps its own"));
  for (const std::string& line : run.Lines) {
    EXPECT_EQ(line.find("Options.ini:4:"), std::string::npos) << line;  // W is a key
    EXPECT_EQ(line.find("Options.ini:8:"), std::string::npos) << line;  // x is a button
    const bool options = line.rfind("Options.ini", 0) == 0;
    EXPECT_FALSE(options && line.find("unknown") != std::string::npos) << line;
  }
}

TEST(ZerantCheck, ALanguageNameLeadingOutOfTheDataSetIsReported) {
  TempFolder data;
  CopyBroken(data);
  data.Write("Options.ini", "[OSTATNI]\ncountry=../../etc\n");
  const TCheckRun run = RunCheck(data.Path());
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_TRUE(Reports(run,
                      "Options.ini:2: [OSTATNI] country: \"../../etc\" stops the game at start: "
                      "\"The language \"../../etc\" (country in the options) is not the name of a "
                      "language folder: give the name of a folder beside DATA, such as english or "
                      "czech\""))
      << ::testing::PrintToString(run.Lines);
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

// A JPEG cut short is a picture the game refuses at start; the check says so
// in libjpeg's words.
TEST(ZerantCheck, ACutJpegIsReported) {
  TempFolder data;
  CopyBroken(data);
  const std::string whole = ReadFile(data.Path() + "DATA/Logo.jpg");
  data.Write("DATA/Logo.jpg", whole.substr(0, whole.size() / 2));
  const TCheckRun run = RunCheck(data.Path());
  EXPECT_EQ(run.ExitStatus, 1);
  const auto reported = std::find_if(run.Lines.begin(), run.Lines.end(), [](const std::string& l) {
    return l.rfind("DATA/Logo.jpg: picture: the game stops at start: \"JPEG error #", 0) == 0;
  });
  ASSERT_NE(reported, run.Lines.end()) << ReadFile(kBroken + "expected.txt");
  EXPECT_NE(reported->find("Premature end of JPEG file\""), std::string::npos) << *reported;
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

// The name a misspelt key was probably meant to be: one slip in a short
// name, two in a long one, and a number with leading zeros; nothing when two
// names are as close or none is close enough.
TEST(ProfileLayout, SuggestsTheNameProbablyMeant) {
  const std::vector<const char*> ship = {"jmeno_lodi",           "jmeno_letici_lodi",
                                         "akcelerace",           "spotreba_energie",
                                         "poskozeni_pri_narazu", "ovladatelnost"};
  const std::vector<const char*> texts = {"1", "2", "10", "11", "21"};
  const std::vector<const char*> sections = {"UKAZKA", "OBJEKTY", "CIL", "LOD"};
  struct TCase {
    const char* Name;
    const std::vector<const char*>& Known;
    const char* Meant;
  };
  const TCase cases[] = {
      {"akceleracee", ship, "akcelerace"},       // a letter too many
      {"AKCELRACE", ship, "akcelerace"},         // one missing, in another letter case
      {"ovladatelnsot", ship, "ovladatelnost"},  // two letters swapped
      {"jmeno_lode", ship, "jmeno_lodi"},
      {"rychlost", ship, ""},  // no known key is near
      {"01", texts, "1"},
      {"0021", texts, "21"},
      {"3", texts, ""},  // "1" and "2" are as near
      {"CILE", sections, "CIL"},
      {"L", sections, ""},  // a name of one letter is no slip
  };
  for (const TCase& c : cases) EXPECT_EQ(check::ClosestName(c.Name, c.Known), c.Meant) << c.Name;
}

TEST(WaveFault, SaysWhatTheFileIsInstead) {
  using namespace std::string_literals;
  using Bytes = std::vector<uint8_t>;
  const auto bytes = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
  struct TCase {
    Bytes File;
    const char* Words;
  };
  const TCase cases[] = {
      {{}, "the file is empty"},
      {bytes("ID3\x04rest of an mp3"), "an MP3 file, not RIFF WAVE: convert it to WAVE (PCM)"},
      {{0xFF, 0xFB, 0x90, 0x00}, "an MP3 file"},
      {bytes("OggS\0\x02"s), "an Ogg file"},
      {bytes("fLaC\0\0\0\x22"s), "a FLAC file"},
      {bytes("RIFF\x04\0"s), "the file is 6 bytes, too short for a RIFF WAVE header"},
      {bytes("<html>hello</html>"), "it begins with \"<htm\", not \"RIFF\": no WAVE file"},
      {bytes("RIFF\x04\0\0\0AVI LIST"s), "a RIFF file of kind \"AVI \", not \"WAVE\""},
      {bytes("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0"s),
       "its format block (\"fmt \") is cut short by the end of the file"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(check::WhyWaveIsInvalid(c.File).rfind(c.Words, 0), 0u)
        << c.Words << ": " << check::WhyWaveIsInvalid(c.File);
  }
}

}  // namespace
}  // namespace zerant
