// "Options.ini": frame interval, sound, language, colour depth and window mode.
#include "shell/game_window.h"
#include "shell/player_settings.h"

namespace zerant {

void TGameWindow::LoadOptions() {
  const TOptionsReader file(ProgramFolder + "Options.ini", PlayerSettingsFile, &ProfileCache);
  Timer.SetInterval(file.ReadInteger("GRAFIKA", "snimkova_frekvence", 25));
  SoundOn = file.ReadBool("ZVUK", "zvuk", true);
  Country = file.ReadString("OSTATNI", "country", "czech");
  if (Country.size() > static_cast<size_t>(kMaxStringLength)) Country.resize(kMaxStringLength);
  Draw.SetDisplayBitCount(file.ReadInteger("GRAFIKA", "hloubka", 24));
  FullScreen = file.ReadBool("OSTATNI", "fullscreen", false);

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
  Draw.Initialize();
}

}  // namespace zerant
