// A fresh game on the headless platform over a small data folder the test
// writes itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "media/platform/headless/headless_platform.h"
#include "shell/application.h"
#include "shell/game_window.h"
#include "support/temp_folder.h"

namespace zerant::testing {

class GameFixture {
 public:
  GameFixture();

  TempFolder& Folder() { return folder_; }
  const std::string& Root() const { return folder_.Path(); }

  // The smallest data tree start-up accepts: the flame strip "DATA/Ohen.jpg",
  // and the campaign folder the progress is saved in.
  void WriteMinimalData();
  // A picture of the given size in DATA (".bmp" or ".jpg" by its name).
  void WritePicture(const std::string& relative, int width, int height, uint32_t rgb = 0x808080);
  // "Country.spe" with texts "T1".."T24" in the given language folder.
  void WriteTexts(const std::string& language = "czech");
  // A wave file of 100 samples of silence (mono, 8 bits).
  static std::string SilentWave();

  // Creates the game (program file ROOT/zerant) and runs its start-up.
  TGameWindow& Start(std::vector<std::string> args = {}, bool soundDevice = false);

  HeadlessPlatform& Platform() { return *platform_; }
  TGameWindow& Game() { return *game_; }
  TApplication& Application() { return *application_; }
  // Idle passes as zerant-replay runs them: the clock moves by the interval.
  void Idle(int passes = 1);

 private:
  TempFolder folder_;
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<TGameWindow> game_;
  std::unique_ptr<TApplication> application_;
};

}  // namespace zerant::testing
