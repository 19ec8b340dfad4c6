// The command line: getopt-style long options, run-only settings, and the
// classic first argument PILOT_KEYS.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "content/file_layout.h"

namespace zerant {
namespace {

std::string Setting(const TCommandLine& line, const char* section, const char* key) {
  return line.Overrides.Find(section, key).value_or("<none>");
}

TEST(CommandLine, OptionsBecomeRunOnlySettings) {
  // Each case is one command line and the single override it is expected to leave: section, key
  // and value.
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
  // Every line here must parse without error, and each parse starts from nothing.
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
  // Switches and folders set fields of their own and add no run-only settings.
  EXPECT_TRUE(line.Overrides.Empty());

  EXPECT_TRUE(ParseCommandLine({"--help"}).Help);
  EXPECT_TRUE(ParseCommandLine({"-h"}).Help);
  EXPECT_TRUE(ParseCommandLine({"--version"}).Version);
  // The "--data=DIR" form sets the same field as "--data DIR".
  EXPECT_EQ(ParseCommandLine({"--data=/x"}).DataFolder, "/x");
  EXPECT_FALSE(ParseCommandLine({}).Verbose);
  EXPECT_TRUE(ParseCommandLine({"--verbose"}).Verbose);
}

TEST(CommandLine, AFlightRecordingToWatch) {
  // A lone file argument names a recording: its extension is matched in any case, "--" ends the
  // options so "-dash.zrec" is a file, and with no file the field is empty.
  const struct {
    std::vector<std::string> args;
    const char* file;
  } cases[] = {
      {{"flight.zrec"}, "flight.zrec"},
      {{"--window", "/tmp/My Flight.ZREC", "--mute"}, "/tmp/My Flight.ZREC"},
      {{"--", "-dash.zrec"}, "-dash.zrec"},
      {{"PILOT_KEYS", "C:\\Flights\\belt.zrec"}, "C:\\Flights\\belt.zrec"},
      {{"--window"}, ""},
  };
  for (const auto& c : cases) {
    const TCommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.Error, "") << ::testing::PrintToString(c.args);
    EXPECT_EQ(line.RecordingFile, c.file) << ::testing::PrintToString(c.args);
  }
}

TEST(CommandLine, PilotKeysCountOnlyAsTheFirstArgumentInAnyCase) {
  EXPECT_TRUE(ParseCommandLine({"PILOT_KEYS"}).PilotKeys);
  EXPECT_TRUE(ParseCommandLine({"pilot_Keys", "--window"}).PilotKeys);
  // Only the first argument is read as PILOT_KEYS; later on, it is an ordinary unexpected
  // argument.
  const TCommandLine second = ParseCommandLine({"--window", "PILOT_KEYS"});
  EXPECT_FALSE(second.PilotKeys);
  EXPECT_EQ(second.Error, "unexpected argument 'PILOT_KEYS'");
}

TEST(CommandLine, LinesThatCannotBeReadSayWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // A missing argument and an empty or unsuitable one give different messages, e.g. "--data"
  // against "--data=".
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
      {{"a.zrec", "b.zrec"}, "unexpected argument 'b.zrec'"},  // one flight at a time
      {{"flight.zre"}, "unexpected argument 'flight.zre'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseCommandLine(c.args).Error, c.error) << ::testing::PrintToString(c.args);
  }
}

TEST(CommandLine, UsageListsEveryOption) {
  const std::string usage = UsageText();
  EXPECT_EQ(usage.rfind("Usage: zerant [OPTION]...\n", 0), 0u);
  // Each option name must appear with a space before it, as the usage lists it indented.
  for (const std::string& name : OptionNames()) {
    EXPECT_NE(usage.find(" " + name), std::string::npos) << name;
    // Every listed option is one the parser takes.
    const bool takesArgument = usage.find(name + " ") != std::string::npos &&
                               usage[usage.find(name + " ") + name.size() + 1] != ' ';
    // An option is taken to need an argument when its name in the usage is followed by one space
    // and then a non-space, e.g. "--data DIR"; names followed by the padding before their
    // description take none.
    std::vector<std::string> args = {name};
    // --scale accepts only its listed values, so it gets "smooth"; the other options that take an
    // argument get "x".
    if (takesArgument) args.push_back(name == "--scale" ? "smooth" : "x");
    EXPECT_EQ(ParseCommandLine(args).Error, "") << name;
  }
}

// --help lists the keys a player needs (the window's own ones too) and, for
// the layout the game runs in, where each of its files is.
TEST(CommandLine, UsageTellsTheKeysAndWhereTheFilesAre) {
  // Without a layout, the usage still lists the keys.
  const std::string keys = UsageText();
  // The "\n  M " and "\n  P " forms require the letter at the start of an indented line, so the
  // same letter inside other words does not count.
  for (const char* key : {"F1 ", "F11", "F12", "\n  M ", "\n  P ", "Gamepad:", "Start pauses"}) {
    EXPECT_NE(keys.find(key), std::string::npos) << key;
  }

  struct Case {
    TFileLayout layout;
    std::vector<std::string> lines;
  };
  TFileLayout installed;
  installed.Kind = TLayoutKind::Installed;
  installed.GameFolder = "/usr/share/zerant/";
  installed.SaveFile = "/home/p/.local/share/zerant/Save.ini";
  installed.PlayerSettingsFile = "/home/p/.config/zerant/Options.ini";
  installed.PicturesFolder = "/home/p/Pictures/zerant/";
  installed.LogFile = "/home/p/.local/share/zerant/zerant.log";
  // The portable layout leaves SaveFile unset; the expected progress line shows the save under the
  // game folder's DATA/Campaign.
  TFileLayout portable;
  portable.Kind = TLayoutKind::Portable;
  portable.GameFolder = "/games/zerant/";
  portable.PlayerSettingsFile = "/games/zerant/Player.ini";
  portable.PicturesFolder = "/games/zerant/";
  portable.LogFile = "/games/zerant/zerant.log";
  const Case cases[] = {
      {installed,
       {"Files (installed):", "game data     /usr/share/zerant/ (only read)",
        "progress      /home/p/.local/share/zerant/Save.ini",
        "settings      /home/p/.config/zerant/Options.ini (read over "
        "/usr/share/zerant/Options.ini)",
        "screenshots   /home/p/Pictures/zerant/",
        "log           /home/p/.local/share/zerant/zerant.log"}},
      {portable,
       {"Files (portable: all beside the game):", "game data     /games/zerant/\n",
        "progress      /games/zerant/DATA/Campaign/Save.ini",
        "settings      /games/zerant/Player.ini", "log           /games/zerant/zerant.log"}},
  };
  // Each expected line must appear somewhere in the usage as a substring; its place in the text is
  // not checked.
  for (const Case& c : cases) {
    const std::string usage = UsageText(&c.layout);
    for (const std::string& line : c.lines) {
      EXPECT_NE(usage.find(line), std::string::npos) << line << " missing from\n" << usage;
    }
  }
}

}  // namespace
}  // namespace zerant
