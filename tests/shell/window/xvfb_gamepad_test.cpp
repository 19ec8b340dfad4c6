// The game over the SDL back end on a virtual X server, in this process, so
// that SDL's virtual joystick can stand in for a gamepad: the pad skips the
// intro, steers the pointer through the menus and clicks, then turns,
// thrusts, fires and leaves a mission. Also the keyboard as the real window
// reads it: the player's command keys stay out of the key states. Skipped
// where Xvfb is not installed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "support/virtual_pad.h"
#include "tests/shell/window/xvfb_game.h"

namespace zerant {
namespace {

using namespace zerant::testing;

class XvfbGamepadTest : public XvfbGameTest {
 protected:
  void Press(SDL_GameControllerButton button) {
    pad_->Button(button, true);
    RunFor(150);
    pad_->Button(button, false);
    RunFor(150);
  }

  // Steers the pointer with the stick onto the middle of a menu button, the
  // way a player does: pushed harder the further away it is.
  bool SteerTo(int button) {
    // A button has its width once a menu frame has drawn it.
    const TRect& b = game().MenuButtons[button].Bounds;
    if (!RunUntil([&b] { return b.Right > b.Left; }, 5000)) return false;
    const int targetX = (b.Left + b.Right) / 2;
    const int targetY = (b.Top + b.Bottom) / 2;
    auto push = [](int distance) {
      if (distance == 0) return 0;
      const int magnitude = std::min(12000 + std::abs(distance) * 400, 32767);
      return distance < 0 ? -magnitude : magnitude;
    };
    const bool arrived = RunUntil(
        [&] {
          int x = 0;
          int y = 0;
          platform_->CursorPosition(x, y);
          const int dx = targetX - x;
          const int dy = targetY - y;
          const bool close = std::abs(dx) <= 4 && std::abs(dy) <= 4;
          pad_->Axis(SDL_CONTROLLER_AXIS_LEFTX, close ? 0 : push(std::abs(dx) <= 4 ? 0 : dx));
          pad_->Axis(SDL_CONTROLLER_AXIS_LEFTY, close ? 0 : push(std::abs(dy) <= 4 ? 0 : dy));
          return close;
        },
        10000);
    pad_->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad_->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    RunFor(100);  // a menu frame samples the pointer where it stopped
    return arrived;
  }

  std::unique_ptr<VirtualPad> pad_;
};

TEST_F(XvfbGamepadTest, APadClicksThroughTheMenusAndFliesAMission) {
  pad_ = std::make_unique<VirtualPad>();
  ASSERT_TRUE(pad_->ok()) << SDL_GetError();
  RunFor(200);

  // Start skips the intro.
  ASSERT_TRUE(game().IntroRunning);
  Press(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(RunUntil([this] { return !game().IntroRunning; }, 5000));
  RunFor(100);

  // Single missions (button 1), then start (button 4).
  ASSERT_TRUE(SteerTo(1));
  Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(RunUntil([this] { return game().MenuButtons[4].Visible; }, 5000))
      << "not on the choice screen";
  ASSERT_TRUE(SteerTo(4));
  Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(RunUntil([this] { return !game().MenuActive; }, 5000)) << "the mission did not start";

  // Stick left turns, the right trigger thrusts, A fires one missile a press.
  const int angle = game().Ship.Angle;
  pad_->Axis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
  EXPECT_TRUE(RunUntil([&] { return game().Ship.Angle != angle; }, 5000));
  pad_->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  RunFor(100);

  pad_->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  EXPECT_TRUE(RunUntil([&] { return game().Ship.VX != 0 || game().Ship.VY != 0; }, 5000));
  pad_->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  RunFor(100);

  for (int shot = 1; shot <= 2; ++shot) {
    const int missiles = game().MissileIndex;
    pad_->Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(RunUntil([&] { return game().MissileIndex != missiles; }, 5000));
    RunFor(200);  // held: still one missile
    EXPECT_EQ(game().MissileIndex, missiles + 1) << shot;
    pad_->Button(SDL_CONTROLLER_BUTTON_A, false);
    RunFor(100);
  }

  // B leaves the mission for the choice screen.
  Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(RunUntil([this] { return game().MenuActive; }, 5000));
  EXPECT_TRUE(game().MenuButtons[4].Visible);
}

TEST_F(XvfbGameTest, CommandKeysStayOutOfTheKeyStates) {
  const std::string display = server_->Name();
  std::array<uint8_t, 256> keys{};
  auto held = [&](int virtualKey) {
    application_->DispatchPendingEvents();
    platform_->KeyboardState(keys.data());
    return keys[virtualKey] != 0;
  };
  XDoTool(display, "keydown k");
  ASSERT_TRUE(RunUntil([&] { return held('K'); }, 5000))
      << "the keyboard does not reach the window";
  XDoTool(display, "keydown m");
  XDoTool(display, "keydown F12");
  XDoTool(display, "keydown F11");
  RunFor(300);
  EXPECT_TRUE(held('K'));
  EXPECT_FALSE(held('M'));
  EXPECT_FALSE(held(123));
  EXPECT_FALSE(held(122));
  EXPECT_TRUE(game().SoundMuted);  // M did its own work
  XDoTool(display, "keyup F11");
  XDoTool(display, "keyup F12");
  XDoTool(display, "keyup m");
  XDoTool(display, "keyup k");
  RunFor(300);
  EXPECT_FALSE(held('K'));
  // F11 switched to full screen and the screenshot was taken.
  EXPECT_TRUE(game().FullScreen);
}

}  // namespace
}  // namespace zerant
