// The zerant program before any window: --help, --version, a line it cannot
// read, a missing data folder, and no display to show a window on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support/run_program.h"

namespace zerant {
namespace {

using testing::ProgramResult;
using testing::RunProgram;

const std::string kProgram = std::string(ZERANT_BUILD_DIR) + "/zerant";
const char* const kNoDisplay = "no display found: set DISPLAY or WAYLAND_DISPLAY";

ProgramResult Zerant(const std::vector<std::string>& args,
                     const std::vector<std::string>& setEnv = {}) {
  std::vector<std::string> line = {kProgram};
  line.insert(line.end(), args.begin(), args.end());
  return RunProgram(line, setEnv, {"DISPLAY", "WAYLAND_DISPLAY"});
}

// The long options named in a text: "--data", "--pilot-keys" ... (the
// manual page writes the dashes as "\-").
std::set<std::string> OptionsIn(std::string text) {
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  std::set<std::string> names;
  const std::regex option(R"((^|[\s,])(--[a-z][a-z-]*))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it) {
    names.insert((*it)[2]);
  }
  return names;
}

TEST(Program, HelpListsTheOptionsOnStandardOutput) {
  const ProgramResult result = Zerant({"--help"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardError, "");
  EXPECT_EQ(result.standardOutput.rfind("Usage: zerant [OPTION]...\n", 0), 0u)
      << result.standardOutput;
  const std::set<std::string> expected = {"--help",       "--version",   "--data", "--portable",
                                          "--fullscreen", "--window",    "--lang", "--mute",
                                          "--scale",      "--pilot-keys"};
  for (const std::string& name : expected)
    EXPECT_EQ(OptionsIn(result.standardOutput).count(name), 1u) << name;
}

TEST(Program, ManualPageDescribesTheOptionsHelpShows) {
  std::ifstream file(std::string(ZERANT_SOURCE_DIR) + "/tools/linux/zerant.6");
  ASSERT_TRUE(file) << "tools/linux/zerant.6 is missing";
  std::stringstream page;
  page << file.rdbuf();
  // The OPTIONS section only: the rest may mention an option in passing.
  const std::string text = page.str();
  const size_t start = text.find(".SH OPTIONS");
  ASSERT_NE(start, std::string::npos);
  const size_t end = text.find(".SH ", start + 1);
  const std::set<std::string> manual = OptionsIn(text.substr(start, end - start));

  const ProgramResult help = Zerant({"--help"});
  const std::string usage = help.standardOutput;
  const size_t options = usage.find("Options:");
  ASSERT_NE(options, std::string::npos);
  const size_t blank = usage.find("\n\n", options);
  EXPECT_EQ(manual, OptionsIn(usage.substr(options, blank - options)));
}

TEST(Program, VersionNamesTheProjectVersion) {
  const ProgramResult result = Zerant({"--version"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_TRUE(std::regex_match(
      result.standardOutput,
      std::regex(
          R"(zerant [0-9]+\.[0-9]+(\.[0-9]+)?( \(commit [0-9a-f]{12}(, with local changes)?\))?\n)")))
      << result.standardOutput;
}

TEST(Program, LinesItCannotReadPrintTheUsageAndExitTwo) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus"}, {"--scale", "huge"}, {"--data"}, {"extra"}}) {
    const ProgramResult result = Zerant(args);
    EXPECT_EQ(result.exitStatus, 2) << args[0];
    EXPECT_EQ(result.standardOutput, "") << args[0];
    EXPECT_EQ(result.standardError.rfind("zerant: ", 0), 0u) << result.standardError;
    EXPECT_NE(result.standardError.find("Usage: zerant"), std::string::npos) << args[0];
  }
  EXPECT_NE(Zerant({"--bogus"}).standardError.find("unknown option '--bogus'"), std::string::npos);
}

TEST(Program, AMissingDataFolderIsNamedAndExitsOne) {
  const ProgramResult result = Zerant({"--data", "/nonexistent/zerant-data"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardError,
            "zerant: the data folder does not exist: /nonexistent/zerant-data\n");
}

TEST(Program, WithoutADisplayItSaysSoAndExitsOne) {
  // No display server to reach, and SDL's stand-ins for one: the game never
  // runs invisibly.
  // In a sanitizer build the display libraries keep allocations until exit,
  // which is not the game's leak.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string noLeakCheck =
      std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
  for (const char* driver : {"x11", "dummy", "offscreen"}) {
    const ProgramResult result = Zerant(
        {}, {std::string("SDL_VIDEODRIVER=") + driver, "SDL_AUDIODRIVER=dummy", noLeakCheck});
    EXPECT_EQ(result.exitStatus, 1) << driver;
    EXPECT_NE(result.standardError.find(kNoDisplay), std::string::npos)
        << driver << ": " << result.standardError;
  }
}

}  // namespace
}  // namespace zerant
