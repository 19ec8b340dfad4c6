// A whole game for the menu tests: a tiny program folder written by the test
// (pictures of a few pixels, the texts, ships, missions, a five-mission
// campaign, two sounds) and a game window on the headless platform, ticked by
// hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "media/decode/bmp_writer.h"
#include "media/decode/jpeg_writer.h"
#include "media/platform/headless/headless_platform.h"
#include "media/sound/wave_list.h"
#include "shell/game_window.h"
#include "support/temp_folder.h"

namespace zerant::menutest {

// The language texts: short words, so every button has a width.
inline std::string CountryFile() {
  static const char* const kTexts[25] = {
      "",        "Display lost", "Campaign", "Single",   "About",  "Exit",     "Start",
      "Back",    "Accel",        "Crash",    "Handling", "Rocks",  "Briefing", "Prev",
      "Next",    "Ship",         "Mission",  "unused",   "Win at", "points",   "Info",
      "Fighter", "Target",       "Won",      "Destroyed"};
  std::string file = "[ALLTEXTS]\r\n";
  for (int i = 1; i <= 24; ++i) file += std::to_string(i) + "=" + kTexts[i] + "\r\n";
  return file;
}

// A PCM WAVE file of a few non-silent samples.
inline std::string WaveFile() {
  auto u32 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto u16 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
  };
  std::string samples;
  for (int i = 0; i < 64; ++i) samples += u16(i % 2 ? 8000 : static_cast<uint16_t>(-8000));
  return "RIFF" + u32(36 + static_cast<uint32_t>(samples.size())) + "WAVE" + "fmt " + u32(16) +
         u16(1) + u16(1) + u32(22050) + u32(44100) + u16(2) + u16(16) + "data" +
         u32(static_cast<uint32_t>(samples.size())) + samples;
}

struct GameOptions {
  std::vector<std::string> Args;
  bool SoundOn = true;
  std::string SaveFile;  // contents of Campaign/Save.ini; empty: no file
  int CampaignMissions = 5;
  // Extra "LOD" / "CIL" lines for every mission file (e.g. an easy win).
  std::string MissionExtras;
  // Contents of the player's own settings file "Player.ini"; empty: no file.
  std::string PlayerSettings;
  // Changes to the program folder after it is written, before the game starts.
  std::function<void(const zerant::testing::TempFolder&)> Prepare;
  // The HTTP client the game talks through; none: offline.
  HttpClient* Http = nullptr;
};

inline void Picture(const zerant::testing::TempFolder& folder, const std::string& name,
                    uint32_t colour, int width = 4, int height = 4) {
  const std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, colour);
  const std::string path = folder.Write("DATA/" + name, "");
  if (name.ends_with(".jpg")) {
    WriteJpeg(path, width, height, pixels);
  } else {
    WriteBmp24(path, width, height, pixels);
  }
}

// The program folder of the menu tests.
inline void WriteMenuData(const zerant::testing::TempFolder& folder, const GameOptions& o) {
  folder.Write("Options.ini", std::string("[ZVUK]\r\nzvuk=") + (o.SoundOn ? "1" : "0") +
                                  "\r\n[GRAFIKA]\r\nhloubka=32\r\n");
  folder.Write("czech/Country.spe", CountryFile());
  folder.Write("czech/About.txt", "About line 1\r\nAbout line 2\r\n");
  folder.Write("czech/informations.txt", "Information\r\n");
  folder.Write("czech/none.txt", "No description\r\n");
  for (int i = 1; i <= 2; ++i) {
    folder.Write("czech/single" + std::to_string(i) + ".txt", "Single " + std::to_string(i));
    folder.Write("DATA/single" + std::to_string(i) + ".mis",
                 "[KRATKY_POPIS]\r\npopis=single" + std::to_string(i) +
                     ".txt\r\n[OBJEKTY]\r\nmax_pocet_meteoritu=0\r\nmax_pocet_minci=2\r\n"
                     "[HVEZDY]\r\nmax_pocet_hvezd=0\r\n" +
                     o.MissionExtras);
  }
  for (int i = 1; i <= o.CampaignMissions; ++i) {
    const std::string n = std::to_string(i);
    folder.Write("czech/camp" + n + ".txt", "Campaign " + n);
    folder.Write("DATA/Campaign/" + n + "mission.mis",
                 "[KRATKY_POPIS]\r\npopis=camp" + n +
                     ".txt\r\n[OBJEKTY]\r\nmax_pocet_meteoritu=0\r\nmax_pocet_minci=2\r\n"
                     "[HVEZDY]\r\nmax_pocet_hvezd=0\r\n" +
                     o.MissionExtras);
  }
  folder.MakeFolder("DATA/Campaign");
  if (!o.SaveFile.empty()) folder.Write("DATA/Campaign/Save.ini", o.SaveFile);
  if (!o.PlayerSettings.empty()) folder.Write("Player.ini", o.PlayerSettings);
  folder.Write("DATA/a.shi", "[INFORMACE_O_LODI]\r\nakcelerace=0.5\r\nposkozeni_pri_narazu=30\r\n");
  folder.Write("DATA/b.shi", "[INFORMACE_O_LODI]\r\novladatelnost=7\r\n");
  folder.Write("DATA/Sounds/Click.wav", WaveFile());
  folder.Write("DATA/Sounds/exit.wav", WaveFile());

  // Pictures: a few pixels each, in colours the tests can tell apart.
  Picture(folder, "Intro.jpg", 0x000040);
  Picture(folder, "Explosion.jpg", 0xFFFFFF, 8, 8);
  Picture(folder, "Zerant_Intro.jpg", 0x004000);
  Picture(folder, "Panel.bmp", 0x400000);
  Picture(folder, "Ohen.jpg", 0x202020, 99 * 8, 95);
  Picture(folder, "Zerant_menu.jpg", 0x101010);
  Picture(folder, "DISPLAY.jpg", 0x101010);
  Picture(folder, "okno.jpg", 0x101010);
  Picture(folder, "menuadd.jpg", 0x303030);
  Picture(folder, "BK.jpg", 0x101010);
  for (const char* name :
       {"ShipLogo.jpg", "Lumeno.jpg", "VornNames.jpg", "Logo.jpg", "Zerant_3.jpg", "Cerne.jpg"})
    Picture(folder, name, 0x505050);
  for (const char* name :
       {"Pal01.bmp", "Pal02.bmp", "Point.bmp", "Sub.jpg", "Kc.bmp", "Energy.bmp", "Demage.bmp",
        "Missile.bmp", "moonth.bmp", "none.bmp", "SokolUSS.bmp", "SokolUSS_burn.bmp"})
    Picture(folder, name, 0x00C000);
  for (int i = 0; i < 8; ++i) Picture(folder, "MET" + std::to_string(i) + ".bmp", 0x00C000);
}

class MenuGame {
 public:
  explicit MenuGame(const GameOptions& options = {}) {
    WriteMenuData(folder_, options);
    if (options.Prepare) options.Prepare(folder_);
    http_ = options.Http;
    args_ = options.Args;
    Start(folder_.Path(), options.Args);
  }
  // A second copy of the game, started by the player on the program folder
  // (and so the save file) of another.
  struct SameFolderAs {
    const MenuGame& first;
  };
  explicit MenuGame(SameFolderAs other) { Start(other.first.folder().Path(), {}); }

  void Start(const std::string& root, const std::vector<std::string>& args) {
    window_ = std::make_unique<TGameWindow>(platform_, root + "zerant", args, root);
    if (http_ != nullptr) window_->UseHttp(*http_);
    window_->Create();
    window_->WaveList.Items.OnPlayStarted = [this](const std::string& name) {
      sounds_.push_back(name);
    };
  }

  // The game closed (saving as the close button does) and started again on
  // the same folder, through http (none: offline).
  void Restart(HttpClient* http) {
    window_->Close();
    window_.reset();
    http_ = http;
    Start(folder_.Path(), args_);
  }

  TGameWindow& game() { return *window_; }
  HeadlessPlatform& platform() { return platform_; }
  const zerant::testing::TempFolder& folder() const { return folder_; }
  std::vector<std::string>& sounds() { return sounds_; }

  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) window_->TimerTimer(0);
  }
  // Skips the intro with a typed character and draws the main menu once.
  void ToMainMenu() {
    window_->FormKeyPress(' ');
    Tick();
  }
  // Moves the pointer onto a button and clicks there after one menu frame
  // has sampled the position (and measured the buttons).
  void Click(int button) {
    PointAt(button);
    Tick();
    ClickHere();
  }
  void PointAt(int button) {
    const TRect& b = window_->MenuButtons[button].Bounds;
    platform_.SetCursor(b.Left + 2, b.Top + 2);
  }
  void ClickHere() { window_->DrawMouseDown(1, 0, 0); }
  // A key pressed and let go, as the window's events bring it (no typed
  // character).
  void Key(int key) {
    PlatformEvent event;
    event.type = PlatformEvent::Type::KeyDown;
    event.Key = key;
    window_->InputEvent(event);
    event.type = PlatformEvent::Type::KeyUp;
    window_->InputEvent(event);
  }
  std::vector<int> VisibleButtons() const {
    std::vector<int> visible;
    for (int i = 0; i < kMenuButtonCount; ++i)
      if (window_->MenuButtons[i].Visible) visible.push_back(i);
    return visible;
  }

 private:
  zerant::testing::TempFolder folder_;
  HeadlessPlatform platform_;
  std::unique_ptr<TGameWindow> window_;
  std::vector<std::string> sounds_;
  HttpClient* http_ = nullptr;
  std::vector<std::string> args_;
};

}  // namespace zerant::menutest
