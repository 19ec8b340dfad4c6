// The game over the SDL back end on a virtual X server, in the test's own
// process, so that a test drives it with real key events (xdotool) and
// reads its state directly. Skipped where Xvfb is not installed.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/platform/sdl/sdl_platform.h"
#include "shell/application.h"
#include "shell/game_window.h"
#include "support/menu_game.h"
#include "support/temp_folder.h"
#include "support/x_session.h"

namespace zerant {

inline SDL_Window* GameSdlWindow() {
  for (Uint32 id = 1; id < 64; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

class XvfbGameTest : public ::testing::Test {
 protected:
  using Clock = std::chrono::steady_clock;

  // What the program folder holds; a test may change it before SetUp.
  menutest::GameOptions options_ = [] {
    menutest::GameOptions options;
    options.SoundOn = false;
    return options;
  }();

  void SetUp() override {
    const std::string xvfb = testing::FindProgram("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(testing::FindProgram("xdotool").empty()) << "xdotool is not installed";
    server_ = std::make_unique<testing::VirtualDisplay>(xvfb, "1024x768x24");
    ASSERT_FALSE(server_->Name().empty()) << "Xvfb did not start";
    ASSERT_FALSE(testing::FindProgram("openbox").empty()) << "openbox is not installed";
    windowManager_ = std::make_unique<testing::WindowManager>(server_->Name());
    ASSERT_TRUE(windowManager_->Running()) << "the window manager did not start";
    ::setenv("DISPLAY", server_->Name().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    menutest::WriteMenuData(folder_, options_);
    platform_ = std::make_unique<SdlPlatform>();
    game_ = std::make_unique<TGameWindow>(*platform_, folder_.Path() + "zerant", options_.Args,
                                          folder_.Path());
    application_ = std::make_unique<TApplication>(*platform_, *game_);
    game_->Create();
    SDL_Window* window = GameSdlWindow();
    ASSERT_NE(window, nullptr);
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
    ASSERT_TRUE(RunUntil([this] { return platform_->IsForeground(); }, 10000))
        << "the window did not get the focus";
  }

  void TearDown() override {
    application_.reset();
    game_.reset();
    platform_.reset();
    windowManager_.reset();
  }

  // Runs the message loop as the program does until `done` or the limit.
  bool RunUntil(const std::function<bool()>& done, int limitMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
    while (Clock::now() < end) {
      application_->DispatchPendingEvents();
      if (done()) return true;
      application_->IdlePass();
      if (done()) return true;
      platform_->WaitForEvent(5);
    }
    return done();
  }
  void RunFor(int ms) {
    RunUntil([] { return false; }, ms);
  }

  TGameWindow& game() { return *game_; }

  testing::TempFolder folder_;
  std::unique_ptr<testing::VirtualDisplay> server_;
  std::unique_ptr<testing::WindowManager> windowManager_;
  std::unique_ptr<SdlPlatform> platform_;
  std::unique_ptr<TGameWindow> game_;
  std::unique_ptr<TApplication> application_;
};

}  // namespace zerant
