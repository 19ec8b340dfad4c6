/*
 * Parses the program's arguments in the getopt style from one option table, and builds the --help
 * text from that same table. ParseCommandLine walks the arguments left to right. It resolves long
 * names (exact, or by a unique start) and single letters, takes an argument inline after '=' or
 * from the next word, and calls each option's action on the TCommandLine being filled. A word that
 * is not an option may name one recording and one progress file; anything else stops the parse
 * with Error set. UsageText appends the key list and, given a layout, the places where the files
 * live.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <functional>

#include "base/files/file_search.h"
#include "base/text/paths.h"
#include "campaign/best_times.h"
#include "campaign/progress_file.h"
#include "campaign/recordings_folder.h"
#include "content/file_layout.h"

namespace zerant {

namespace {

// What an option does with the line being read (and its argument, if any).
using TOptionAction = std::function<void(TCommandLine& line, const std::string& argument)>;

// One row of the option table. It holds the letter, the long name, the argument placeholder
// (nullptr when the option takes none), the help line, and the action run when the option appears.
struct TOption {
  char Short;            // 0: none
  const char* Name;      // without the leading "--"
  const char* Argument;  // nullptr: takes none
  const char* Help;
  TOptionAction Action;
};

// Puts a value for one section and key into the line's overrides, which apply to this run only.
void Override(TCommandLine& line, const char* section, const char* key, const std::string& value) {
  line.Overrides.Set(section, key, value);
}

// The one table --help, the parser and the manual page check are made from.
const std::vector<TOption>& Options() {
  // Built once, on first use, as a function-local static. The parser, UsageText and OptionNames
  // all share it, and its order is the order in which --help lists the options.
  static const std::vector<TOption> options = {
      {'h', "help", nullptr, "show this help and exit",
       [](TCommandLine& l, const std::string&) { l.Help = true; }},
      {0, "version", nullptr, "show the version and exit",
       [](TCommandLine& l, const std::string&) { l.Version = true; }},
      {0, "data", "DIR", "read the game data (Options.ini, DATA, languages) from DIR",
       [](TCommandLine& l, const std::string& a) {
         // The folder is stored even when it is empty. The Error set here ends the parse at the
         // loop's next check.
         if (a.empty()) l.Error = "--data needs a folder";
         l.DataFolder = a;
       }},
      {0, "portable", nullptr, "keep progress and settings beside the game data",
       [](TCommandLine& l, const std::string&) { l.Portable = true; }},
      {0, "fullscreen", nullptr, "play in full screen",
       [](TCommandLine& l, const std::string&) { Override(l, "OSTATNI", "fullscreen", "1"); }},
      {0, "window", nullptr, "play in a window",
       [](TCommandLine& l, const std::string&) { Override(l, "OSTATNI", "fullscreen", "0"); }},
      {0, "lang", "NAME", "language folder of the texts, e.g. english or czech",
       [](TCommandLine& l, const std::string& a) {
         // A name containing '/' is refused, so the option names a folder rather than a path. The
         // override is still set, but the Error ends the parse.
         if (a.empty() || a.find('/') != std::string::npos) {
           l.Error = "--lang needs the name of a language folder";
         }
         Override(l, "OSTATNI", "country", a);
       }},
      {0, "mute", nullptr, "start with the sound muted",
       [](TCommandLine& l, const std::string&) { Override(l, "ZVUK", "mute", "1"); }},
      {0, "scale", "MODE",
       "scale the picture: sharp (fill the window, pixels kept sharp; the default), integer "
       "(whole multiples) or smooth (fill the window, filtered)",
       [](TCommandLine& l, const std::string& a) {
         // Any other word sets Error. The value is stored in the overrides either way.
         if (a != "sharp" && a != "integer" && a != "smooth") {
           l.Error = "--scale takes sharp, integer or smooth";
         }
         Override(l, "GRAFIKA", "scale", a);
       }},
      {0, "pilot-keys", nullptr, "turn on the cheat keys (as PILOT_KEYS given first does)",
       [](TCommandLine& l, const std::string&) { l.PilotKeys = true; }},
      {0, "verbose", nullptr, "show what the sound and display libraries say (hidden otherwise)",
       [](TCommandLine& l, const std::string&) { l.Verbose = true; }},
  };
  return options;
}

// The option a "--name" (or an unambiguous start of one) stands for.
const TOption* FindLong(const std::string& name, std::string& error) {
  // An exact match wins at once, so a full name that also starts another name is never ambiguous.
  // Otherwise exactly one option must start with the given text. Example: '--ver' starts both
  // 'version' and 'verbose' and gives the ambiguous error, while '--vers' finds only 'version'. An
  // empty name matches nothing and is reported as unknown.
  const TOption* found = nullptr;
  int matches = 0;
  for (const TOption& option : Options()) {
    const std::string full = option.Name;
    if (full == name) return &option;
    if (!name.empty() && full.rfind(name, 0) == 0) {
      found = &option;
      ++matches;
    }
  }
  if (matches == 1) return found;
  error = (matches == 0 ? "unknown option '--" : "ambiguous option '--") + name + "'";
  return nullptr;
}

const TOption* FindShort(char letter, std::string& error) {
  for (const TOption& option : Options()) {
    // In the table only 'h' has a letter, so -h is the one short option. An option whose Short is
    // zero never matches, even for a zero letter.
    if (option.Short != 0 && option.Short == letter) return &option;
  }
  error = std::string("unknown option '-") + letter + "'";
  return nullptr;
}

// A flight recording is known by its extension, so that a stray word stays
// an error rather than a file the game cannot find.
bool NamesARecording(const std::string& arg) {
  // The argument must be longer than the extension, so the bare extension alone is not taken. The
  // comparison ignores letter case, as it does for PILOT_KEYS.
  const std::string extension = kRecordingExtension;
  return arg.size() > extension.size() &&
         SameTextAscii(arg.substr(arg.size() - extension.size()), extension);
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine line;
  size_t i = 0;
  // Kept from the classic game: the first argument, in any letter case.
  if (!args.empty() && SameTextAscii(args[0], "PILOT_KEYS")) {
    line.PilotKeys = true;
    // Starting at 1 makes the loop skip the classic argument.
    i = 1;
  }
  bool optionsEnded = false;
  // The loop ends on the first error, so Error holds the first problem found.
  for (; i < args.size() && line.Error.empty(); ++i) {
    const std::string& arg = args[i];
    // Only the first '--' ends the options. A later '--' is an ordinary word and so becomes an
    // unexpected argument.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    const TOption* option = nullptr;
    std::string inlineArgument;
    bool hasInlineArgument = false;
    if (!optionsEnded && arg.rfind("--", 0) == 0) {
      std::string name = arg.substr(2);
      // '--lang=english' splits into the name 'lang' and the inline argument 'english'. '--mute='
      // gives an empty inline argument, which still counts as given and is refused below.
      if (const size_t equals = name.find('='); equals != std::string::npos) {
        inlineArgument = name.substr(equals + 1);
        hasInlineArgument = true;
        name.resize(equals);
      }
      option = FindLong(name, line.Error);
    } else if (!optionsEnded && arg.size() == 2 && arg[0] == '-') {
      option = FindShort(arg[1], line.Error);
    } else if (line.RecordingFile.empty() && NamesARecording(arg)) {
      line.RecordingFile = arg;
      continue;
    } else if (line.ProgressFile.empty() && NamesAProgressFile(arg)) {
      line.ProgressFile = arg;
      continue;
    } else {
      line.Error = "unexpected argument '" + arg + "'";
    }
    // A null option means Error is already set, either by the lookup or by the unexpected-argument
    // branch.
    if (option == nullptr) break;
    std::string argument;
    if (option->Argument == nullptr) {
      if (hasInlineArgument) {
        line.Error = std::string("option '--") + option->Name + "' takes no argument";
        break;
      }
    } else if (hasInlineArgument) {
      argument = inlineArgument;
    } else if (i + 1 < args.size()) {
      // The next word is taken as the argument even when it starts with '-'. For example, '--lang
      // --mute' sets the language folder to '--mute'.
      argument = args[++i];
    } else {
      line.Error = std::string("option '--") + option->Name + "' needs " + option->Argument;
      break;
    }
    option->Action(line, argument);
  }
  return line;
}

namespace {

constexpr const char* kKeysText =
    "\n"
    "Keys:\n"
    "  Up, K, keypad 8         thrust          Left, H, keypad 4   turn left\n"
    "  Space                   fire            Right, L, keypad 6  turn right\n"
    "  Esc                     leave the mission; Back in the menus\n"
    "  Arrows, Enter           choose and press in the menus\n"
    "  Backspace               debug overlay in flight\n"
    "  F1                      settings: volume, sound, full screen, scaling, language,\n"
    "                          flight keys, gamepad (each change is kept at once);\n"
    "                          recordings; progress export and import\n"
    "  P                       pause and go on\n"
    "  M                       sound off and on\n"
    "  F11, Alt+Enter          full screen and window\n"
    "  F12                     screenshot\n"
    "  R                       watch the flight again (when a mission has ended);\n"
    "                          Space pauses, Right steps, Up and Down change the speed\n"
    "Gamepad: the stick or d-pad turns, up or the right trigger thrusts, A fires,\n"
    "B or Back leaves the mission, Start pauses; in the menus the d-pad moves, A\n"
    "presses, B goes back and Back opens the settings.\n";

// Lists where each kind of file goes under the given layout. The progress line is where SaveFileIn
// points for the campaign folder inside the game data, and the best-times file sits in that same
// folder.
std::string FilesText(const TFileLayout& layout) {
  const bool portable = layout.Kind == TLayoutKind::Portable;
  std::string text =
      portable ? "\nFiles (portable: all beside the game):\n" : "\nFiles (installed):\n";
  text += "  game data     " + layout.GameFolder + (portable ? "" : " (only read)") + "\n";
  text += "  progress      " + layout.SaveFileIn(layout.GameFolder + "DATA/Campaign/") + "\n";
  text += "  settings      " + layout.PlayerSettingsFile + " (read over " + layout.GameFolder +
          "Options.ini)\n";
  text += "  best times    " + FolderOf(layout.SaveFileIn(layout.GameFolder + "DATA/Campaign/")) +
          kBestTimesFileName + "\n";
  text += "  recordings    " + layout.RecordingsFolder + "\n";
  text += "  screenshots   " + layout.PicturesFolder + "\n";
  text += "  log           " + layout.LogFile + " (a failed start)\n";
  return text;
}

}  // namespace

std::string UsageText(const TFileLayout* layout) {
  std::string text =
      "Usage: zerant [OPTION]...\n"
      "       zerant PILOT_KEYS [OPTION]...\n"
      "       zerant [OPTION]... RECORDING.zrec\n"
      "       zerant [OPTION]... PROGRESS.zsave\n"
      "Zerant, a 2-D space shooter: steer a ship with inertia, shoot meteorites, collect coins.\n"
      "Given a flight RECORDING (a .zrec file), the game starts by playing it.\n"
      "Given a PROGRESS file (a .zsave file exported from the settings panel), the game\n"
      "imports it: the campaign and the best times never go back, its settings are taken.\n"
      "\n"
      "Options:\n";
  for (const TOption& option : Options()) {
    std::string left = option.Short ? std::string("  -") + option.Short + ", " : "      ";
    left += std::string("--") + option.Name;
    if (option.Argument) left += std::string(" ") + option.Argument;
    // Pads the left column to at least 26 characters and always leaves at least two spaces before
    // the help. Example: '  -h, --help' (12 characters) is padded to 26, and so are the
    // 18-character lines such as '      --scale MODE'.
    left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
    text += left + option.Help + "\n";
  }
  text +=
      "\n"
      "Options apply to this run only; the settings files are left as they are.\n"
      "Without --portable (or a file named 'portable' beside the program), progress is kept\n"
      "in $XDG_DATA_HOME/zerant and settings in $XDG_CONFIG_HOME/zerant.\n";
  text += kKeysText;
  // Without a layout the help ends after the key list.
  if (layout != nullptr) text += FilesText(*layout);
  return text;
}

// Only the long names are returned, each with its '--', in table order; letters are left out.
std::vector<std::string> OptionNames() {
  std::vector<std::string> names;
  for (const TOption& option : Options()) names.push_back(std::string("--") + option.Name);
  return names;
}

}  // namespace zerant
