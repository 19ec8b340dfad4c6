// The command line: getopt-style long options, run-only settings, and the
// classic first argument PILOT_KEYS.
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace zerant {
namespace {

std::string Setting(const TCommandLine& line, const char* section, const char* key) {
  return line.Overrides.Find(section, key).value_or("<none>");
}

TEST(CommandLine, OptionsBecomeRunOnlySettings) {
  struct Case {
    std::vector<std::string> args;
    const char* section;
    const char* key;
    std::string value;
  };
  const Case cases[] = {
      {{"--fullscreen"}, "OSTATNI", "fullscreen", "1"},
      {{"--window"}, "OSTATNI", "fullscreen", "0"},
      {{"--fullscreen", "--window"}, "OSTATNI", "fullscreen", "0"},  // the last one wins
      {{"--window", "--fullscreen"}, "OSTATNI", "fullscreen", "1"},
      {{"--lang", "english"}, "OSTATNI", "country", "english"},
      {{"--lang=czech"}, "OSTATNI", "country", "czech"},
      {{"--mute"}, "ZVUK", "mute", "1"},
      {{"--scale", "smooth"}, "GRAFIKA", "scale", "smooth"},
      {{"--scale=integer"}, "GRAFIKA", "scale", "integer"},
      {{"--scale=sharp"}, "GRAFIKA", "scale", "sharp"},
      {{"--full"}, "OSTATNI", "fullscreen", "1"},  // an unambiguous start of a name
      {{}, "OSTATNI", "fullscreen", "<none>"},
  };
  for (const Case& c : cases) {
    const TCommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.Error, "") << ::testing::PrintToString(c.args);
    EXPECT_EQ(Setting(line, c.section, c.key), c.value) << ::testing::PrintToString(c.args);
  }
}

TEST(CommandLine, SwitchesAndFolders) {
  TCommandLine line = ParseCommandLine({"--portable", "--data", "/srv/zerant", "--pilot-keys"});
  EXPECT_EQ(line.Error, "");
  EXPECT_TRUE(line.Portable);
  EXPECT_TRUE(line.PilotKeys);
  EXPECT_EQ(line.DataFolder, "/srv/zerant");
  EXPECT_TRUE(line.Overrides.Empty());

  EXPECT_TRUE(ParseCommandLine({"--help"}).Help);
  EXPECT_TRUE(ParseCommandLine({"-h"}).Help);
  EXPECT_TRUE(ParseCommandLine({"--version"}).Version);
  EXPECT_EQ(ParseCommandLine({"--data=/x"}).DataFolder, "/x");
}

TEST(CommandLine, PilotKeysCountOnlyAsTheFirstArgumentInAnyCase) {
  EXPECT_TRUE(ParseCommandLine({"PILOT_KEYS"}).PilotKeys);
  EXPECT_TRUE(ParseCommandLine({"pilot_Keys", "--window"}).PilotKeys);
  const TCommandLine second = ParseCommandLine({"--window", "PILOT_KEYS"});
  EXPECT_FALSE(second.PilotKeys);
  EXPECT_EQ(second.Error, "unexpected argument 'PILOT_KEYS'");
}

TEST(CommandLine, LinesThatCannotBeReadSayWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--data"}, "option '--data' needs DIR"},
      {{"--data="}, "--data needs a folder"},
      {{"--lang"}, "option '--lang' needs NAME"},
      {{"--lang", "../etc"}, "--lang needs the name of a language folder"},
      {{"--scale", "huge"}, "--scale takes sharp, integer or smooth"},
      {{"--mute=1"}, "option '--mute' takes no argument"},
      {{"--p"}, "ambiguous option '--p'"},  // --portable or --pilot-keys
      {{"extra"}, "unexpected argument 'extra'"},
      {{"--", "--window"}, "unexpected argument '--window'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseCommandLine(c.args).Error, c.error) << ::testing::PrintToString(c.args);
  }
}

TEST(CommandLine, UsageListsEveryOption) {
  const std::string usage = UsageText();
  EXPECT_EQ(usage.rfind("Usage: zerant [OPTION]...\n", 0), 0u);
  for (const std::string& name : OptionNames()) {
    EXPECT_NE(usage.find(" " + name), std::string::npos) << name;
    // Every listed option is one the parser takes.
    const bool takesArgument = usage.find(name + " ") != std::string::npos &&
                               usage[usage.find(name + " ") + name.size() + 1] != ' ';
    std::vector<std::string> args = {name};
    if (takesArgument) args.push_back(name == "--scale" ? "smooth" : "x");
    EXPECT_EQ(ParseCommandLine(args).Error, "") << name;
  }
}

}  // namespace
}  // namespace zerant
