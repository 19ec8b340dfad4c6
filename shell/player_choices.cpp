// The choices the player makes while the game runs (the settings panel and
// the window's command keys): each is applied at once and written at once to
// the player's settings file; the next start reads it over "Options.ini".
#include <algorithm>
#include <array>
#include <cstdio>

#include "base/files/file_search.h"
#include "base/os/system.h"
#include "content/player_settings.h"
#include "media/input/key_names.h"
#include "shell/flight_key_rules.h"
#include "shell/game_window.h"

namespace zerant {

namespace {

constexpr const char* kControls = "OVLADANI";
constexpr int kVolumeStep = 10;

const char* KeyOf(TFlightAction action) {
  switch (action) {
    case TFlightAction::Thrust:
      return "thrust";
    case TFlightAction::TurnLeft:
      return "left";
    case TFlightAction::TurnRight:
      return "right";
    default:
      return "fire";
  }
}

const char* ScalingName(FrameScaling scaling) {
  switch (scaling) {
    case FrameScaling::Integer:
      return "integer";
    case FrameScaling::Smooth:
      return "smooth";
    default:
      return "sharp";
  }
}

}  // namespace

void TGameWindow::SetSoundVolume(int volume) {
  SoundVolume = std::clamp(volume / kVolumeStep * kVolumeStep, 0, 100);
  Sound.SetVolume(SoundVolume);
  WritePlayerSetting("ZVUK", "volume", std::to_string(SoundVolume));
}

void TGameWindow::SetFrameScaling(FrameScaling scaling) {
  Draw.WindowSettings.Scaling = scaling;
  platform_.SetFrameScaling(scaling);
  WritePlayerSetting("GRAFIKA", "scale", ScalingName(scaling));
}

// The folders beside the data that hold a language file, in name order.
std::vector<std::string> TGameWindow::LanguageFolders() const {
  std::vector<std::string> languages;
  for (const std::string& name : SearchFolder(ProgramFolder, "*")) {
    const std::string folder = ChildFolder(ProgramFolder, name);
    if (FolderExists(folder) && FileExists(ResolvePathCase(folder + "Country.spe"))) {
      languages.push_back(name);
    }
  }
  return languages;
}

// The text the About box shows on this screen, read from the language
// folder; empty where it shows none.
std::string TGameWindow::BoxTextFile() const {
  if (MenuButtons[kButtonBackFromInformation].Visible) return "informations.txt";
  if (MenuButtons[kButtonBackFromAbout].Visible) return "About.txt";
  if (MenuButtons[kButtonStart].Visible) return DescriptionFile;
  return {};
}

// At once when the new folder has its language file and the text the box
// shows on this screen: texts and box are read again, the box as the menu
// shows it. Otherwise at the next start, which is said.
bool TGameWindow::ChooseLanguage(const std::string& country) {
  WritePlayerSetting("OSTATNI", "country", country);
  const std::string folder = ChildFolder(ProgramFolder, country);
  const std::string boxFile = BoxTextFile();
  const bool safe = FileExists(ResolvePathCase(folder + "Country.spe")) &&
                    (boxFile.empty() || FileExists(ResolvePathCase(folder + boxFile)));
  if (!safe) {
    PendingCountry = country;
    return false;
  }
  PendingCountry.clear();
  Country = country;
  LanguageFolder = folder;
  LoadSpeech();
  if (!boxFile.empty()) {
    const bool visible = About.Visible;
    LoadBoxText(boxFile);
    About.Visible = visible;
  }
  return true;
}

void TGameWindow::ChooseFlightKey(TFlightAction action, int virtualKey) {
  Input.Keyboard.Remap.Choose(action, virtualKey);
  const int chosen = Input.Keyboard.Remap.Chosen(action);
  WritePlayerSetting(kControls, KeyOf(action), chosen == 0 ? "" : KeyName(chosen));
}

void TGameWindow::ChoosePadFlightButton(bool fire, PadButton button) {
  if (!AssignablePadButton(button)) return;
  (fire ? PadFlightButtons.Fire : PadFlightButtons.Thrust) = button;
  platform_.SetPadFlightButtons(PadFlightButtons);
  WritePlayerSetting(kControls, fire ? "pad_fire" : "pad_thrust", PadButtonName(button));
}

void TGameWindow::ChooseGamepad(const std::string& name) {
  PreferredGamepad = name;
  platform_.PreferGamepad(name);
  WritePlayerSetting(kControls, "gamepad", name);
}

void TGameWindow::ResetControls() {
  Input.Keyboard.Remap.Reset();
  PadFlightButtons = TPadFlightButtons{};
  platform_.SetPadFlightButtons(PadFlightButtons);
  for (int a = 0; a < kFlightActionCount; ++a) {
    WritePlayerSetting(kControls, KeyOf(static_cast<TFlightAction>(a)), "");
  }
  WritePlayerSetting(kControls, "pad_fire", "");
  WritePlayerSetting(kControls, "pad_thrust", "");
}

// A name the game does not know keeps the default, with a note naming the
// file, the key and the value.
void TGameWindow::LoadPlayerControls(const TOptionsReader& file) {
  auto note = [&file](const char* key, const std::string& value, const char* what) {
    std::fprintf(stderr, "zerant: %s: [%s] %s=%s is not %s; the default is kept\n",
                 file.SourceName(kControls, key).c_str(), kControls, key, value.c_str(), what);
  };
  std::array<std::string, kFlightActionCount> names;
  std::array<int, kFlightActionCount> keys{};
  for (int a = 0; a < kFlightActionCount; ++a) {
    names[a] = file.ReadString(kControls, KeyOf(static_cast<TFlightAction>(a)), "");
    keys[a] = names[a].empty() ? 0 : KeyFromName(names[a]);
    if (!names[a].empty() && keys[a] == 0) {
      note(KeyOf(static_cast<TFlightAction>(a)), names[a], "the name of a key");
    }
  }
  const std::array<std::string, kFlightActionCount> refusals = RefuseFlightKeys(keys);
  Input.Keyboard.Remap.Reset();
  for (int a = 0; a < kFlightActionCount; ++a) {
    const auto action = static_cast<TFlightAction>(a);
    if (!refusals[a].empty()) {
      note(KeyOf(action), names[a], ("a key this action may take: " + refusals[a]).c_str());
    }
    Input.Keyboard.Remap.Choose(action, keys[a]);
  }
  PadFlightButtons = TPadFlightButtons{};
  for (const bool fire : {true, false}) {
    const char* key = fire ? "pad_fire" : "pad_thrust";
    const std::string name = file.ReadString(kControls, key, "");
    if (name.empty()) continue;
    PadButton button;
    if (!PadButtonFromName(name, button) || !AssignablePadButton(button)) {
      note(key, name, "a gamepad button a flight action may take");
      continue;
    }
    (fire ? PadFlightButtons.Fire : PadFlightButtons.Thrust) = button;
  }
  platform_.SetPadFlightButtons(PadFlightButtons);
  PreferredGamepad = file.ReadString(kControls, "gamepad", "");
  platform_.PreferGamepad(PreferredGamepad);
}

}  // namespace zerant
