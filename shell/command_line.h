// The command line of zerant: long options in the getopt style ("--lang
// english", "--lang=english", unambiguous abbreviations, "--" ends the
// options), the classic first argument "PILOT_KEYS", a flight recording
// to watch and a progress file to import.
#pragma once

#include <string>
#include <vector>

#include "content/player_settings.h"

namespace zerant {

struct TCommandLine {
  bool Help = false;
  bool Version = false;
  bool Portable = false;
  bool PilotKeys = false;
  bool Verbose = false;    // let the libraries' messages through to the terminal
  std::string DataFolder;  // --data DIR
  // A flight recording to watch once the game has started ("zerant FILE").
  std::string RecordingFile;
  // A progress file to import once the game has started ("zerant
  // FILE.zsave"): docs/progress-files.md.
  std::string ProgressFile;
  // --fullscreen, --window, --lang, --mute, --scale: settings for this run.
  TSettingOverrides Overrides;
  // Why the line cannot be read; empty when it can.
  std::string Error;
};

TCommandLine ParseCommandLine(const std::vector<std::string>& args);

struct TFileLayout;

// The text --help prints: the usage line, one line per option, the keys and
// the gamepad, and, given the layout the game would run in, where its files
// are.
std::string UsageText(const TFileLayout* layout = nullptr);

// The option names --help lists ("--help", "--data", ...), for checking the
// manual page against them.
std::vector<std::string> OptionNames();

}  // namespace zerant
