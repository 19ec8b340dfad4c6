// A fresh game on the headless platform over a small data folder the test
// writes itself (support/data_folder.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "media/platform/headless/headless_platform.h"
#include "shell/application.h"
#include "shell/game_window.h"
#include "support/data_folder.h"

namespace zerant::testing {

class GameFixture : public DataFolder {
 public:
  GameFixture();

  // Creates the game (program file ROOT/zerant) and runs its start-up.
  TGameWindow& Start(std::vector<std::string> args = {}, bool soundDevice = false);

  HeadlessPlatform& Platform() { return *platform_; }
  TGameWindow& Game() { return *game_; }
  TApplication& Application() { return *application_; }
  // Idle passes as zerant-replay runs them: the clock moves by the interval.
  void Idle(int passes = 1);

 private:
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<TGameWindow> game_;
  std::unique_ptr<TApplication> application_;
};

}  // namespace zerant::testing
