// "Options.ini" beside the program. A missing file is no problem: every
// default applies.
#include <array>

#include "base/files/file_search.h"
#include "media/input/key_names.h"
#include "media/platform/pad_buttons.h"
#include "shell/flight_key_rules.h"
#include "shell/game_window.h"
#include "tools/check/check_common.h"
#include "tools/check/checks.h"
#include "tools/check/profile_layout.h"

namespace zerant::check {

namespace {

// Every problem found here is filed under this name, whatever path data.OptionsFile gives.
constexpr const char* kFile = "Options.ini";

// The keys the game reads, here or from the player's own settings file.
const std::vector<TKnownSection> kOptionsLayout = {
    {"GRAFIKA", {"snimkova_frekvence", "hloubka", "scale"}},
    {"ZVUK", {"zvuk", "mute", "volume"}},
    {"OSTATNI", {"country", "fullscreen"}},
    {"OVLADANI", {"thrust", "left", "right", "fire", "pad_fire", "pad_thrust", "gamepad"}},
};

// Only a value that is written and is no whole number is reported; gameUses is the text of the
// default that the report names.
void CheckNumber(const TIniFile& options, const TProfileIndex& lines, TCheckReport& report,
                 const char* section, const char* key, const char* gameUses) {
  if (ReadWholeNumber(options, section, key).State == TWholeNumber::NotANumber) {
    report.Add(kFile, lines.LineOf(section, key), KeyName(section, key),
               Quoted(options.ReadString(section, key, "")) +
                   " is not a whole number; the game uses " + gameUses);
  }
}

// A flight key or gamepad button the game would not take (it keeps the
// default then).
void CheckControls(const TIniFile& options, const TProfileIndex& lines, TCheckReport& report) {
  constexpr const char* kControls = "OVLADANI";
  constexpr std::array<const char*, kFlightActionCount> kKeys = {"thrust", "left", "right", "fire"};
  std::array<std::string, kFlightActionCount> names;
  std::array<int, kFlightActionCount> keys{};
  // An empty setting is kept as 0 without asking KeyFromName, and it is never reported.
  for (size_t a = 0; a < kKeys.size(); ++a) {
    names[a] = options.ReadString(kControls, kKeys[a], "");
    keys[a] = names[a].empty() ? 0 : KeyFromName(names[a]);
  }
  // RefuseFlightKeys works on a copy, so keys still holds what each name decoded to when the
  // reasons are read.
  std::array<int, kFlightActionCount> taken = keys;
  const std::array<std::string, kFlightActionCount> refusals = RefuseFlightKeys(taken);
  for (size_t a = 0; a < kKeys.size(); ++a) {
    // A written name is reported when it gives no key (0) or when RefuseFlightKeys returns a
    // reason for it; any reason is added in brackets.
    if (names[a].empty() || (keys[a] != 0 && refusals[a].empty())) continue;
    report.Add(kFile, lines.LineOf(kControls, kKeys[a]), KeyName(kControls, kKeys[a]),
               Quoted(names[a]) + " is not a key a flight action may take" +
                   (refusals[a].empty() ? "" : " (" + refusals[a] + ")") +
                   "; the game keeps its own");
  }
  for (const char* key : {"pad_fire", "pad_thrust"}) {
    const std::string name = options.ReadString(kControls, key, "");
    PadButton button;
    // A button name is reported when it is not known, or when it is known but is not one a flight
    // action may take.
    if (!name.empty() && (!PadButtonFromName(name, button) || !AssignablePadButton(button))) {
      report.Add(kFile, lines.LineOf(kControls, key), KeyName(kControls, key),
                 Quoted(name) +
                     " is not a gamepad button a flight action may take; the game keeps its own");
    }
  }
}

}  // namespace

void CheckOptions(TDataSet& data, TCheckReport& report) {
  TGameWindow& g = data.Game();
  // lines is built even when the file is missing, because the country reports below also use it.
  const TProfileIndex lines(ResolvePathCase(data.OptionsFile()));
  if (FileExists(ResolvePathCase(data.OptionsFile()))) {
    const TIniFile options(data.OptionsFile());
    CheckProfileLayout(lines, kFile, kOptionsLayout, report);
    CheckNumber(options, lines, report, "GRAFIKA", "snimkova_frekvence", "25");
    const TWholeNumber interval = ReadWholeNumber(options, "GRAFIKA", "snimkova_frekvence");
    if (interval.State == TWholeNumber::Number) {
      // The game's own timer decides the range: an interval it does not keep as given is reported
      // together with the value it settled on.
      g.Timer.SetInterval(interval.Value);
      if (g.Timer.Interval() != interval.Value) {
        report.Add(kFile, lines.LineOf("GRAFIKA", "snimkova_frekvence"),
                   KeyName("GRAFIKA", "snimkova_frekvence"),
                   std::to_string(interval.Value) + " is out of range; the game waits " +
                       std::to_string(g.Timer.Interval()) + " ms a frame");
      }
    }
    CheckNumber(options, lines, report, "GRAFIKA", "hloubka", "24");
    const TWholeNumber depth = ReadWholeNumber(options, "GRAFIKA", "hloubka");
    if (depth.State == TWholeNumber::Number) {
      try {
        // SetDisplayBitCount throws for a depth it refuses, and the report quotes that message.
        g.Draw.SetDisplayBitCount(depth.Value);
      } catch (const std::exception& refused) {
        report.Add(
            kFile, lines.LineOf("GRAFIKA", "hloubka"), KeyName("GRAFIKA", "hloubka"),
            std::to_string(depth.Value) + " stops the game at start: \"" + refused.what() + "\"");
      }
    }
    CheckNumber(options, lines, report, "ZVUK", "zvuk", "1 (sound on)");
    CheckNumber(options, lines, report, "OSTATNI", "fullscreen", "0 (a window)");
    CheckControls(options, lines, report);
  }
  // The country check runs whether or not Options.ini exists. With no language folder known,
  // LanguageFolderOf is asked for the country's folder, so that its error is reported if it
  // throws.
  if (g.LanguageFolder.empty()) {
    try {
      g.LanguageFolderOf(g.Country);
    } catch (const std::exception& refused) {
      report.Add(kFile, lines.LineOf("OSTATNI", "country"), KeyName("OSTATNI", "country"),
                 Quoted(g.Country) + " stops the game at start: \"" + refused.what() + "\"");
    }
  } else if (!FolderExists(g.LanguageFolder)) {
    report.Add(kFile, lines.LineOf("OSTATNI", "country"), KeyName("OSTATNI", "country"),
               "there is no language folder " + Quoted(g.Country) +
                   " beside the program; every text of the game is empty");
  }
}

}  // namespace zerant::check
