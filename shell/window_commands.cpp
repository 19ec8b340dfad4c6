// The player's commands the window takes before the game's own keys: full
// screen on and off, a screenshot, mute; and the sound device coming and
// going while the game runs. None of them changes what the game does.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <vector>

#include "base/files/fs_path.h"
#include "base/os/system.h"
#include "base/text/cp1250.h"
#include "base/text/time_stamp.h"
#include "media/canvas/canvas.h"
#include "media/display/png_writer.h"
#include "media/errors.h"
#include "shell/game_window.h"

namespace zerant {

namespace {

// What the last frame showed, as RGB, to be put into a new back surface.
std::vector<uint32_t> PictureOf(const TDirectDrawSurface& surface) {
  std::vector<uint32_t> pixels(static_cast<size_t>(surface.Width()) * surface.Height());
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      pixels[static_cast<size_t>(y) * surface.Width() + x] =
          surface.RGBFromNative(surface.GetPixel(x, y));
    }
  }
  return pixels;
}

// "zerant-2026-12-12_16-49-22.png", with "-2", "-3" ... when a picture of
// that second is already there.
std::string FreeScreenshotPath(const std::string& folder) {
  const std::string base = folder + "zerant-" + FileTimeStamp(os::LocalTimeNow());
  std::string path = base + ".png";
  for (int n = 2; os::Look(path).Exists(); ++n) path = base + "-" + std::to_string(n) + ".png";
  return path;
}

}  // namespace

void TGameWindow::ToggleFullScreen() {
  FullScreen = !FullScreen;
  ApplyDisplayMode();
  if (Draw.Initialized()) {
    // As a start in the new mode would: a back surface of the mode's depth
    // and every picture converted for it. The canvas keeps what the screens
    // set on it, and the window keeps showing the last frame until the next
    // tick draws one (a paint may come first, with the timer off).
    TDirectDrawSurfaceCanvas& oldCanvas = Draw.Surface().Canvas();
    const TFont font = oldCanvas.Font;
    const TBrush brush = oldCanvas.Brush;
    const TPen pen = oldCanvas.Pen;
    const TDirectDrawSurface* last = Draw.LastPresented();
    const std::vector<uint32_t> picture = last ? PictureOf(*last) : std::vector<uint32_t>{};
    const int width = last ? last->Width() : 0;
    const int height = last ? last->Height() : 0;
    Draw.Initialize();
    TDirectDrawSurface& back = Draw.Surface();
    if (!picture.empty()) back.CopyFromRGB(picture.data(), width, width, height, 0, 0);
    TDirectDrawSurfaceCanvas& canvas = back.Canvas();
    canvas.Font = font;
    canvas.Brush = brush;
    canvas.Pen = pen;
    Draw.Repaint();
  } else if (platform_.WindowOpen()) {
    // Start-up stopped before the display: only the window changes.
    platform_.ApplyWindowSettings(Draw.WindowSettings);
  }
  ShowNotice(FullScreen ? "Full screen on" : "Full screen off");
  WritePlayerSetting("OSTATNI", "fullscreen", FullScreen ? "1" : "0");
}

// The picture the player sees (the text box included), as the replay's
// "shot" writes it, into the pictures folder.
void TGameWindow::SaveScreenshot() {
  const TDirectDrawSurface* picture = Draw.LastPresented();
  if (picture == nullptr) {
    if (!Draw.Initialized()) return;
    picture = &Draw.Surface();
  }
  std::error_code error;
  std::filesystem::create_directories(FsPath(PicturesFolder), error);
  if (error) {
    throw Exception(
        Format("Unable to write to %s: %s", PicturesFolder.c_str(), error.message().c_str()));
  }
  const std::string path = FreeScreenshotPath(PicturesFolder);
  WritePng(*picture, path);
  std::cout << "Screenshot saved: " << path << std::endl;
  ShowNotice("Screenshot saved: " + Utf8ToCp1250(path));
}

// Like the letter it is, M ends the intro; it mutes as well.
void TGameWindow::ToggleMute() {
  if (IntroRunning && Timer.Enabled()) FormKeyPress('m');
  SoundMuted = !SoundMuted;
  Sound.SetMuted(SoundMuted);
  ShowNotice(SoundMuted ? "Sound off" : "Sound on");
  WritePlayerSetting("ZVUK", "mute", SoundMuted ? "1" : "0");
}

// A device appeared: if the game plays silently for want of one, it opens
// the default device and converts every loaded sound for it.
void TGameWindow::AudioDeviceAdded() {
  if (!Sound.Initialized()) Sound.Initialize();
}

// The device the game played on went away (a headset pulled out): the game
// goes on silently, on whatever default device is left if there is one.
void TGameWindow::AudioDeviceRemoved() {
  Sound.Finalize();
  Sound.Initialize();
}

}  // namespace zerant
