// The command line of zerant: long options in the getopt style ("--lang
// english", "--lang=english", unambiguous abbreviations, "--" ends the
// options), and the classic first argument "PILOT_KEYS".
#pragma once

#include <string>
#include <vector>

#include "shell/player_settings.h"

namespace zerant {

struct TCommandLine {
  bool Help = false;
  bool Version = false;
  bool Portable = false;
  bool PilotKeys = false;
  std::string DataFolder;  // --data DIR
  // --fullscreen, --window, --lang, --mute, --scale: settings for this run.
  TSettingOverrides Overrides;
  // Why the line cannot be read; empty when it can.
  std::string Error;
};

TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text --help prints: the usage line and one line per option.
std::string UsageText();

// The option names --help lists ("--help", "--data", ...), for checking the
// manual page against them.
std::vector<std::string> OptionNames();

}  // namespace zerant
