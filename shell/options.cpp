// "Options.ini": frame interval, sound, language, colour depth and window mode.
#include <algorithm>
#include <cctype>

#include "shell/game_window.h"
#include "shell/player_settings.h"

namespace zerant {

void TGameWindow::LoadOptions() {
  const TOptionsReader file = Settings();
  Timer.SetInterval(file.ReadInteger("GRAFIKA", "snimkova_frekvence", 25));
  SoundOn = file.ReadBool("ZVUK", "zvuk", true);
  Country = file.ReadString("OSTATNI", "country", "czech");
  if (Country.size() > static_cast<size_t>(kMaxStringLength)) Country.resize(kMaxStringLength);
  Draw.SetDisplayBitCount(file.ReadInteger("GRAFIKA", "hloubka", 24));
  FullScreen = file.ReadBool("OSTATNI", "fullscreen", false);
  LoadPlayerSoundAndScaling(file);
  ApplyDisplayMode();
  Draw.Initialize();
}

void TGameWindow::LoadPlayerSoundAndScaling(const TOptionsReader& file) {
  SoundVolume = std::clamp(file.ReadInteger("ZVUK", "volume", 100), 0, 100);
  SoundMuted = file.ReadBool("ZVUK", "mute", false);
  Sound.SetVolume(SoundVolume);
  Sound.SetMuted(SoundMuted);
  std::string scale = file.ReadString("GRAFIKA", "scale", "integer");
  for (char& c : scale) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Draw.WindowSettings.Scaling = scale == "smooth" ? FrameScaling::Smooth : FrameScaling::Integer;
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

}  // namespace zerant
