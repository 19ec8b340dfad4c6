// "Options.ini": frame interval, sound, language, colour depth and window mode.
#include <algorithm>
#include <cstdio>
#include <string>

#include "content/file_layout.h"
#include "content/player_settings.h"
#include "content/profile_file.h"
#include "media/errors.h"
#include "media/platform/frame_layout.h"
#include "shell/game_window.h"

namespace zerant {

namespace {

// A frame interval of minutes would freeze the game (and the headless driver
// would play minutes of sound in one tick); a negative one means "as fast as
// possible". Both are brought into range, with a note for whoever edited it.
int FrameInterval(int milliseconds) {
  const int interval = std::clamp(milliseconds, 0, kMaxFrameInterval);
  if (interval != milliseconds) {
    std::fprintf(stderr,
                 "zerant: snimkova_frekvence=%d in the options is outside 0..%d ms; using %d\n",
                 milliseconds, kMaxFrameInterval, interval);
  }
  return interval;
}

}  // namespace

void TGameWindow::LoadOptions() {
  const TOptionsReader file = Settings();
  Timer.SetInterval(FrameInterval(file.ReadInteger("GRAFIKA", "snimkova_frekvence", 25)));
  SoundOn = file.ReadBool("ZVUK", "zvuk", true);
  Country = file.ReadString("OSTATNI", "country", "czech");
  if (Country.size() > static_cast<size_t>(kMaxStringLength)) Country.resize(kMaxStringLength);
  // A depth the display refuses ends start-up; its story names the file
  // that holds the value, the player's own or the data set's.
  Startup = {file.SourceName("GRAFIKA", "hloubka"), "GRAFIKA", "hloubka",
             file.ReadString("GRAFIKA", "hloubka", "24"),
             "the colour depth must be 8, 16, 24 or 32 bits per pixel"};
  Draw.SetDisplayBitCount(file.ReadInteger("GRAFIKA", "hloubka", 24));
  FullScreen = file.ReadBool("OSTATNI", "fullscreen", false);
  LoadPlayerSoundAndScaling(file);
  LoadPlayerControls(file);
  ApplyDisplayMode();
  Startup.Reason = FullScreen ? "the display cannot show the game at this depth in full screen"
                              : "the game's window cannot be opened";
  Draw.Initialize();
  Startup = {};
}

void TGameWindow::LoadPlayerSoundAndScaling(const TOptionsReader& file) {
  SoundVolume = std::clamp(file.ReadInteger("ZVUK", "volume", 100), 0, 100);
  SoundMuted = file.ReadBool("ZVUK", "mute", false);
  Sound.SetVolume(SoundVolume);
  Sound.SetMuted(SoundMuted);
  // An unknown mode keeps the default.
  FrameScaling scaling = FrameScaling::Sharp;
  FrameScalingFromName(file.ReadString("GRAFIKA", "scale", "sharp"), scaling);
  Draw.WindowSettings.Scaling = scaling;
}

void TGameWindow::ApplyDisplayMode() {
  const TDXDrawOptions common = OptionBit(doWaitVBlank) | OptionBit(doCenter) |
                                OptionBit(doDirectX7Mode) | OptionBit(doHardware) |
                                OptionBit(doSelectDriver);
  Draw.WindowSettings.Caption = caption_;
  Draw.WindowSettings.FullScreen = FullScreen;
  if (FullScreen) {
    Draw.SetOptions(OptionBit(doFullScreen) | common);
    Draw.WindowSettings.SingleBorder = false;
    Draw.WindowSettings.StayOnTop = false;
  } else {
    Draw.SetOptions(common);
    Draw.WindowSettings.SingleBorder = true;
    Draw.WindowSettings.StayOnTop = true;
  }
}

TOptionsReader TGameWindow::Settings() {
  return TOptionsReader(ProgramFolder + "Options.ini", PlayerSettingsFile, &ProfileCache,
                        SettingOverrides);
}

void TGameWindow::WritePlayerSetting(const std::string& section, const std::string& key,
                                     const std::string& value) {
  CreateFolderFor(PlayerSettingsFile);
  TIniFile(PlayerSettingsFile, &ProfileCache).WriteString(section, key, value);
  platform_.FileWritten(PlayerSettingsFile);
}

void TGameWindow::ChooseLanguageFolder() {
  // A refused name's story names the file that holds it, the player's own
  // or the data set's.
  Startup = {Settings().SourceName("OSTATNI", "country"), "OSTATNI", "country", Country,
             "a language is the name of a folder beside DATA"};
  LanguageFolder = LanguageFolderOf(Country);
  Startup = {};
}

}  // namespace zerant
