// The SDL back end without a display (SDL's dummy video and audio drivers):
// how SDL's events become the game's, the player's command keys, the scaled
// frame and the mapping of the mouse through it, the pointer counter, the
// audio callback and device changes, and virtual gamepads.
#include "media/platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "media/display/surface.h"
#include "media/platform/sdl/sdl_keys.h"
#include "support/system.h"
#include "support/virtual_pad.h"

namespace zerant {
namespace {

using zerant::testing::VirtualPad;

class SdlPlatformTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    zerant::testing::SetEnvironmentValue("SDL_VIDEODRIVER", "dummy");
    zerant::testing::SetEnvironmentValue("SDL_AUDIODRIVER", "dummy");
  }

  void Open(bool fullScreen, FrameScaling scaling = FrameScaling::Integer) {
    WindowSettings settings;
    settings.Caption = "zerant";
    settings.FullScreen = fullScreen;
    settings.SingleBorder = !fullScreen;
    settings.Scaling = scaling;
    platform.OpenWindow(settings);
    ASSERT_TRUE(platform.WindowOpen());
  }

  std::vector<PlatformEvent> Drain() {
    std::vector<PlatformEvent> events;
    for (PlatformEvent e; platform.PollEvent(e);) {
      if (e.type != PlatformEvent::Type::FocusGained && e.type != PlatformEvent::Type::FocusLost &&
          e.type != PlatformEvent::Type::MouseMove) {
        events.push_back(e);
      }
    }
    return events;
  }

  static void PushKey(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, bool repeat = false,
                      Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
  }

  static void PushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    SDL_PushEvent(&event);
  }

  static void PushWindowEvent(Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    SDL_PushEvent(&event);
  }

  static void PushClick(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }

  SdlPlatform platform;
};

TEST_F(SdlPlatformTest, KeysGiveVirtualKeysAndOnlyControlKeysTypeByThemselves) {
  Open(false);
  Drain();
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);  // held: types again
  PushKey(SDL_KEYUP, SDL_SCANCODE_KP_8, SDLK_KP_8);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_TAB, SDLK_TAB);

  using T = PlatformEvent::Type;
  const std::vector<PlatformEvent> events = Drain();
  const std::vector<std::pair<T, int>> expected = {
      {T::KeyDown, 13}, {T::Char, 13}, {T::KeyDown, 37}, {T::Char, 27}, {T::KeyUp, 104},
      {T::KeyDown, 8},  {T::Char, 8},  {T::KeyDown, 9},  {T::Char, 9}};
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].type, expected[i].first) << i;
    EXPECT_EQ(events[i].type == T::Char ? events[i].Char : events[i].Key, expected[i].second) << i;
  }
}

TEST_F(SdlPlatformTest, TypedTextArrivesAsWindows1250Characters) {
  Open(false);
  Drain();
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, "d\xC4\x8D\xE2\x82\xAC",
              sizeof event.text.text);  // d, c caron, euro
  SDL_PushEvent(&event);
  std::vector<int> chars;
  for (const PlatformEvent& e : Drain()) {
    if (e.type == PlatformEvent::Type::Char) chars.push_back(e.Char);
  }
  EXPECT_EQ(chars, (std::vector<int>{'d', 0xE8, 0x80}));
}

TEST_F(SdlPlatformTest, MouseButtonsAndCloseRequests) {
  Open(false);
  Drain();
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_RIGHT;
  event.button.x = 10;
  event.button.y = 20;
  SDL_PushEvent(&event);
  event.button.button = SDL_BUTTON_MIDDLE;
  SDL_PushEvent(&event);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  close = {};
  close.type = SDL_QUIT;
  SDL_PushEvent(&close);

  const std::vector<PlatformEvent> events = Drain();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].type, PlatformEvent::Type::MouseDown);
  EXPECT_EQ(events[0].Button, 2);
  EXPECT_EQ(events[0].X, 10);
  EXPECT_EQ(events[0].Y, 20);
  EXPECT_EQ(events[1].Button, 3);
  EXPECT_EQ(events[2].type, PlatformEvent::Type::Close);
  EXPECT_EQ(events[3].type, PlatformEvent::Type::Close);
}

TEST_F(SdlPlatformTest, FullScreenClicksMapBackThroughTheLetterbox) {
  Open(true);
  TDirectDrawSurface frame(805, 625, TPixelFormat::ForBitCount(16));
  platform.Present(frame, true);
  Drain();
  // Desktop full screen: the window covers the whole screen.
  SDL_DisplayMode mode;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
  const int width = mode.w;
  const int height = mode.h;
  // The 800 x 600 frame scaled to the screen's height or width, centred.
  const double scale = std::min(width / 800.0, height / 600.0);
  const int left = static_cast<int>((width - 800 * scale) / 2);
  const int top = static_cast<int>((height - 600 * scale) / 2);
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = left + static_cast<int>(400 * scale);
  event.button.y = top + static_cast<int>(300 * scale);
  SDL_PushEvent(&event);
  const std::vector<PlatformEvent> events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NEAR(events[0].X, 400, 1);
  EXPECT_NEAR(events[0].Y, 300, 1);
  EXPECT_EQ(events[0].Button, 1);
}

TEST_F(SdlPlatformTest, PointerCounterShowsFromZeroUp) {
  EXPECT_EQ(platform.ShowCursor(false), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(platform.ShowCursor(false), -2);
  EXPECT_EQ(platform.ShowCursor(true), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(platform.ShowCursor(true), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

class CountingSource : public AudioSource {
 public:
  void Mix(int16_t* frames, int frameCount) override {
    // The device hands over silence to mix into.
    for (int i = 0; i < frameCount * 2; ++i) clean = clean && frames[i] == 0;
    calls += 1;
  }
  std::atomic<int> calls{0};
  std::atomic<bool> clean{true};
};

TEST_F(SdlPlatformTest, AudioDeviceCallsTheMixerWithSilence) {
  CountingSource source;
  int rate = 0;
  ASSERT_TRUE(platform.OpenAudio(&source, rate));
  EXPECT_GT(rate, 0);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (source.calls == 0 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  platform.LockAudio();
  platform.UnlockAudio();
  platform.CloseAudio();
  EXPECT_GT(source.calls, 0);
  EXPECT_TRUE(source.clean);
}

// The one window the platform opened (the dummy driver numbers them from 1).
SDL_Window* OpenedWindow() {
  for (Uint32 id = 1; id < 64; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

// A frame of pixels that differ from their neighbours, so that any pixel
// taken from the wrong place shows.
void PaintPattern(TDirectDrawSurface& frame) {
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      frame.SetPixel(x, y,
                     frame.NativeFromRGB(static_cast<uint8_t>(x * 7 + y),
                                         static_cast<uint8_t>(y * 3), static_cast<uint8_t>(x ^ y)));
    }
  }
}

uint32_t WindowPixel(SDL_Surface* surface, int x, int y) {
  const auto* row =
      static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

TEST_F(SdlPlatformTest, PlayerCommandKeysNeverReachTheGame) {
  Open(false);
  Drain();
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F12, SDLK_F12);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F12, SDLK_F12, true);  // held: one picture only
  PushKey(SDL_KEYUP, SDL_SCANCODE_F12, SDLK_F12);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F11, SDLK_F11);
  PushKey(SDL_KEYUP, SDL_SCANCODE_F11, SDLK_F11);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, false, KMOD_LALT);
  PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN, SDLK_RETURN, false, KMOD_LALT);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_M, SDLK_m);
  PushText("m");
  PushKey(SDL_KEYUP, SDL_SCANCODE_M, SDLK_m);
  // Other keys and letters still type.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
  PushText("d");

  using T = PlatformEvent::Type;
  std::vector<std::pair<T, int>> seen;
  for (const PlatformEvent& e : Drain()) {
    seen.emplace_back(e.type, e.type == T::Char ? e.Char : e.Key);
  }
  const std::vector<std::pair<T, int>> expected = {{T::ScreenshotRequest, 0},
                                                   {T::FullScreenToggle, 0},
                                                   {T::FullScreenToggle, 0},
                                                   {T::MuteToggle, 0},
                                                   {T::KeyDown, 13},
                                                   {T::Char, 13},
                                                   {T::Char, 'd'}};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, expected[i].first) << i;
    EXPECT_EQ(seen[i].second, expected[i].second) << i;
  }
}

TEST_F(SdlPlatformTest, WindowStartsAtTheLargestWholeMultipleTheDesktopHolds) {
  SDL_SetHint(SDL_HINT_DISPLAY_USABLE_BOUNDS, "0,0,2000,1300");
  Open(false);
  SDL_Window* window = OpenedWindow();
  ASSERT_NE(window, nullptr);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 1610);
  EXPECT_EQ(height, 1250);
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_ALLOW_HIGHDPI, 0u);
  SDL_SetHint(SDL_HINT_DISPLAY_USABLE_BOUNDS, "0,0,900,700");
  Drain();
}

TEST_F(SdlPlatformTest, IntegerScalingShowsEveryFramePixelAsASharpBlock) {
  SDL_SetHint(SDL_HINT_DISPLAY_USABLE_BOUNDS, "0,0,900,700");
  Open(false);
  SDL_Window* window = OpenedWindow();
  ASSERT_NE(window, nullptr);
  // Wider than twice the frame: a black border left and right.
  SDL_SetWindowSize(window, 1700, 1250);
  // A window's 32-bit frame, and the 24-bit one a full-screen start may ask for.
  for (int bitCount : {32, 24}) {
    TDirectDrawSurface frame(805, 625, TPixelFormat::ForBitCount(bitCount));
    PaintPattern(frame);
    platform.Present(frame, false);
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->w, 1700);
    ASSERT_EQ(shown->format->format, SDL_PIXELFORMAT_RGB888);
    int wrong = 0;
    for (int y = 0; y < 1250; ++y) {
      for (int x = 0; x < 1700; ++x) {
        const int fx = x - 45;
        const uint32_t expected =
            fx >= 0 && fx < 1610 ? frame.RGBFromNative(frame.GetPixel(fx / 2, y / 2)) : 0;
        wrong += WindowPixel(shown, x, y) != expected;
      }
    }
    EXPECT_EQ(wrong, 0) << bitCount << " bits";
  }

  // The mouse maps back through the border and the scale; the border is
  // outside the frame.
  Drain();
  PushClick(45 + 2 * 123 + 1, 2 * 456);
  PushClick(10, 600);
  PushClick(1690, 600);
  const std::vector<PlatformEvent> clicks = Drain();
  ASSERT_EQ(clicks.size(), 3u);
  EXPECT_EQ(clicks[0].X, 123);
  EXPECT_EQ(clicks[0].Y, 456);
  EXPECT_LT(clicks[1].X, 0);
  EXPECT_GE(clicks[2].X, 805);
}

TEST_F(SdlPlatformTest, SmoothScalingFillsTheWindowWithFilteredPixels) {
  SDL_SetHint(SDL_HINT_DISPLAY_USABLE_BOUNDS, "0,0,900,700");
  Open(false, FrameScaling::Smooth);
  SDL_Window* window = OpenedWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 1208, 1000);  // 1.5 times, with bands above and below
  // Left half white, right half black: the edge is blended, not cut.
  TDirectDrawSurface frame(805, 625, TPixelFormat::ForBitCount(32));
  for (int y = 0; y < 625; ++y) {
    for (int x = 0; x < 403; ++x) frame.SetPixel(x, y, frame.NativeFromRGB(255, 255, 255));
  }
  platform.Present(frame, false);
  SDL_Surface* shown = SDL_GetWindowSurface(window);
  ASSERT_NE(shown, nullptr);
  const int top = (1000 - 938) / 2;  // 1208 x 938 fits 805 x 625 at 1.5
  EXPECT_EQ(WindowPixel(shown, 600, top - 1), 0u);
  EXPECT_EQ(WindowPixel(shown, 10, top + 100), 0xFFFFFFu);
  EXPECT_EQ(WindowPixel(shown, 1200, top + 100), 0u);
  EXPECT_EQ(WindowPixel(shown, 600, 1000 - top), 0u);
  bool blended = false;
  for (int x = 595; x < 612; ++x) {
    const uint32_t p = WindowPixel(shown, x, top + 100);
    blended |= p != 0 && p != 0xFFFFFF;
  }
  EXPECT_TRUE(blended);
}

TEST_F(SdlPlatformTest, SharpScalingFillsTheWindowKeepsEveryPixelAndChangesAtRunTime) {
  SDL_SetHint(SDL_HINT_DISPLAY_USABLE_BOUNDS, "0,0,900,700");
  Open(false, FrameScaling::Sharp);
  SDL_Window* window = OpenedWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 1208, 1000);  // 1.5 times, with bands above and below
  Drain();
  // Left half white, right half black.
  TDirectDrawSurface frame(805, 625, TPixelFormat::ForBitCount(24));
  for (int y = 0; y < 625; ++y) {
    for (int x = 0; x < 403; ++x) frame.SetPixel(x, y, frame.NativeFromRGB(255, 255, 255));
  }
  platform.Present(frame, false);
  SDL_Surface* shown = SDL_GetWindowSurface(window);
  ASSERT_NE(shown, nullptr);
  const int top = (1000 - 938) / 2;
  EXPECT_EQ(WindowPixel(shown, 600, top - 1), 0u);
  EXPECT_EQ(WindowPixel(shown, 0, top + 100), 0xFFFFFFu);  // filled to the edge
  EXPECT_EQ(WindowPixel(shown, 1207, top + 100), 0u);
  // Stripes one pixel wide (at the top, rows 0..9): every stripe keeps
  // pixels of its own pure colour, as plain filtering at 1.5 times would not.
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 805; ++x) {
      const uint8_t v = x % 2 == 0 ? 255 : 0;
      frame.SetPixel(x, y, frame.NativeFromRGB(v, v, v));
    }
  }
  platform.Present(frame, false);
  shown = SDL_GetWindowSurface(window);
  int lost = 0;
  for (int x = 100; x < 140; ++x) {
    const uint32_t colour = x % 2 == 0 ? 0xFFFFFFu : 0u;
    const int centre = x * 3 / 2;
    bool pure = false;
    for (int wx = centre - 1; wx <= centre + 2; ++wx) {
      pure |= WindowPixel(shown, wx, top + 7) == colour;
    }
    lost += !pure;
  }
  EXPECT_EQ(lost, 0);

  // Whole multiples from now on: a Paint asks for the frame again, and it
  // comes at 1x in the middle.
  platform.SetFrameScaling(FrameScaling::Integer);
  const std::vector<PlatformEvent> events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, PlatformEvent::Type::Paint);
  platform.Present(frame, false);
  shown = SDL_GetWindowSurface(window);
  const int left = (1208 - 805) / 2;
  EXPECT_EQ(WindowPixel(shown, left - 1, 500), 0u);
  EXPECT_EQ(WindowPixel(shown, left, 500), 0xFFFFFFu);
  EXPECT_EQ(WindowPixel(shown, left + 402, 500), 0xFFFFFFu);
  EXPECT_EQ(WindowPixel(shown, left + 403, 500), 0u);
}

TEST_F(SdlPlatformTest, PaintRequestsComeFromExposeRestoreAndResize) {
  Open(false);
  Drain();
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  PushWindowEvent(SDL_WINDOWEVENT_MOVED);
  const std::vector<PlatformEvent> events = Drain();
  ASSERT_EQ(events.size(), 3u);
  for (const PlatformEvent& e : events) EXPECT_EQ(e.type, PlatformEvent::Type::Paint);
}

TEST_F(SdlPlatformTest, AudioDeviceChangesAreReportedForTheDeviceInUse) {
  Open(false);
  CountingSource source;
  int rate = 0;
  ASSERT_TRUE(platform.OpenAudio(&source, rate));
  SDL_AudioDeviceID ours = 0;
  for (SDL_AudioDeviceID id = 1; id < 16 && ours == 0; ++id) {
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) ours = id;
  }
  ASSERT_NE(ours, 0u);
  Drain();
  auto push = [](Uint32 type, Uint32 which, bool capture) {
    SDL_Event event{};
    event.type = type;
    event.adevice.which = which;
    event.adevice.iscapture = capture ? 1 : 0;
    SDL_PushEvent(&event);
  };
  push(SDL_AUDIODEVICEREMOVED, ours + 1, false);  // another device
  push(SDL_AUDIODEVICEREMOVED, ours, true);       // a microphone
  push(SDL_AUDIODEVICEREMOVED, ours, false);
  push(SDL_AUDIODEVICEADDED, 0, true);
  push(SDL_AUDIODEVICEADDED, 1, false);
  const std::vector<PlatformEvent> events = Drain();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, PlatformEvent::Type::AudioDeviceRemoved);
  EXPECT_EQ(events[1].type, PlatformEvent::Type::AudioDeviceAdded);
  platform.CloseAudio();
}

class SdlGamepadTest : public SdlPlatformTest {
 protected:
  // The dummy window never has the focus, and SDL holds pad events back
  // from a window without it unless told otherwise.
  void SetUp() override { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }

  // The keyboard's own keys and what the other controls add.
  std::vector<uint8_t> Keys() {
    std::vector<uint8_t> keys(256);
    platform.KeyboardState(keys.data());
    platform.ControllerKeys(keys.data());
    return keys;
  }

  // The gamepad button events among events: (button, down).
  static std::vector<std::pair<PadButton, bool>> Buttons(const std::vector<PlatformEvent>& events) {
    std::vector<std::pair<PadButton, bool>> buttons;
    for (const PlatformEvent& e : events) {
      EXPECT_NE(e.type, PlatformEvent::Type::Char);
      EXPECT_NE(e.type, PlatformEvent::Type::MouseDown);
      if (e.type == PlatformEvent::Type::GamepadButton) {
        buttons.emplace_back(static_cast<PadButton>(e.Button), e.Key != 0);
      }
    }
    return buttons;
  }
};

TEST_F(SdlGamepadTest, InFlightThePadHoldsTheFlightKeysAndReportsItsButtons) {
  Open(false);
  VirtualPad pad;
  ASSERT_TRUE(pad.ok());
  Drain();
  platform.ShowCursor(false);  // a mission: the pointer is hidden
  pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
  pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Drain();
  std::vector<uint8_t> keys = Keys();
  EXPECT_EQ(keys[0x25], 0x80);  // left
  EXPECT_EQ(keys[0x27], 0);
  EXPECT_EQ(keys[0x26], 0);
  EXPECT_EQ(keys[0x20], 0x80);  // fire
  // The keyboard's own state has none of it.
  std::vector<uint8_t> keyboard(256);
  platform.KeyboardState(keyboard.data());
  EXPECT_EQ(keyboard[0x25], 0);
  // Inside the dead zone the stick turns nothing; the trigger thrusts, the
  // d-pad turns.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 5000);
  pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  // (SDL reports a virtual pad's changes in an order of its own.)
  std::vector<std::pair<PadButton, bool>> seen = Buttons(Drain());
  std::sort(seen.begin(), seen.end());
  keys = Keys();
  EXPECT_EQ(keys[0x25], 0);
  EXPECT_EQ(keys[0x27], 0x80);
  EXPECT_EQ(keys[0x26], 0x80);
  EXPECT_EQ(keys[0x20], 0);
  // The trigger going past its point and the buttons come as events too.
  const std::vector<std::pair<PadButton, bool>> expected = {
      {PadButton::A, false}, {PadButton::DPadRight, true}, {PadButton::RightTrigger, true}};
  EXPECT_EQ(seen, expected);

  // The player gives fire to X and thrust to the left shoulder.
  platform.SetPadFlightButtons({PadButton::X, PadButton::LeftShoulder});
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Drain();
  keys = Keys();
  EXPECT_EQ(keys[0x20], 0);  // A no longer fires
  EXPECT_EQ(keys[0x26], 0);  // nor does the trigger thrust
  pad.Button(SDL_CONTROLLER_BUTTON_X, true);
  pad.Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  Drain();
  keys = Keys();
  EXPECT_EQ(keys[0x20], 0x80);
  EXPECT_EQ(keys[0x26], 0x80);

  // Back in the menus the pad no longer holds flight keys.
  platform.ShowCursor(true);
  keys = Keys();
  EXPECT_EQ(keys[0x27], 0);
  EXPECT_EQ(keys[0x20], 0);
}

TEST_F(SdlGamepadTest, InTheMenusTheStickMovesThePointerAndAIsReported) {
  SDL_SetHint(SDL_HINT_DISPLAY_USABLE_BOUNDS, "0,0,900,700");
  Open(false);
  VirtualPad pad;
  ASSERT_TRUE(pad.ok());
  SDL_WarpMouseInWindow(OpenedWindow(), 400, 300);
  Drain();
  auto pointer = [this] {
    int x = 0;
    int y = 0;
    platform.CursorPosition(x, y);
    return std::pair{x, y};
  };
  ASSERT_EQ(pointer(), (std::pair{400, 300}));
  // Pushed right and a little down: the pointer follows, then stops at the
  // frame's edge.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 20000);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (pointer().first < 804 && std::chrono::steady_clock::now() < end) {
    Drain();
    platform.WaitForEvent(5);
  }
  const auto [x, y] = pointer();
  EXPECT_EQ(x, 804);
  EXPECT_GT(y, 300);
  // Released: it stays.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  Drain();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Drain();
  EXPECT_EQ(pointer().first, 804);

  // A goes down and up as a button: the game clicks (or presses what it
  // highlights) with it. It is not the fire key in the menus.
  std::vector<std::pair<PadButton, bool>> seen;
  for (bool down : {true, false}) {
    pad.Button(SDL_CONTROLLER_BUTTON_A, down);
    for (const auto& button : Buttons(Drain())) seen.push_back(button);
  }
  const std::vector<std::pair<PadButton, bool>> expected = {{PadButton::A, true},
                                                            {PadButton::A, false}};
  EXPECT_EQ(seen, expected);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Drain();
  EXPECT_EQ(Keys()[0x20], 0);
}

TEST_F(SdlGamepadTest, TheLastPadUsedPlaysUnlessThePlayerPrefersOne) {
  Open(false);
  platform.ShowCursor(false);
  auto first = std::make_unique<VirtualPad>();
  VirtualPad second;
  ASSERT_TRUE(first->ok());
  ASSERT_TRUE(second.ok());
  Drain();
  EXPECT_EQ(platform.GamepadNames().size(), 2u);
  first->Axis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
  Drain();
  EXPECT_EQ(Keys()[0x25], 0x80);
  second.Button(SDL_CONTROLLER_BUTTON_A, true);
  Drain();
  std::vector<uint8_t> keys = Keys();
  EXPECT_EQ(keys[0x25], 0);  // the first pad's stick no longer counts
  EXPECT_EQ(keys[0x20], 0x80);
  // The second pad goes; the first plays again.
  second.Button(SDL_CONTROLLER_BUTTON_A, false);
  Drain();
  first->Axis(SDL_CONTROLLER_AXIS_LEFTX, -32000);
  Drain();
  EXPECT_EQ(Keys()[0x25], 0x80);
  first.reset();
  Drain();
  keys = Keys();
  EXPECT_EQ(keys[0x25], 0);
  EXPECT_EQ(keys[0x20], 0);
  EXPECT_EQ(platform.ActiveGamepadName(), "Virtual pad");

  // A pad the player prefers that is not connected leaves the others free;
  // a name no pad has is as good as none.
  platform.PreferGamepad("Another pad");
  second.Button(SDL_CONTROLLER_BUTTON_A, true);
  Drain();
  EXPECT_EQ(Keys()[0x20], 0x80);
}

TEST(SdlKeysTest, PhysicalKeysReadAsTheirVirtualKeys) {
  const std::pair<SDL_Scancode, int> cases[] = {
      {SDL_SCANCODE_K, 'K'},          {SDL_SCANCODE_KP_8, 104},
      {SDL_SCANCODE_KP_ENTER, 13},    {SDL_SCANCODE_RETURN, 13},
      {SDL_SCANCODE_LSHIFT, 16},      {SDL_SCANCODE_RSHIFT, 16},
      {SDL_SCANCODE_RALT, 18},        {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_UP, 38},          {SDL_SCANCODE_F2, 113},
      {SDL_SCANCODE_F12, 123},        {SDL_SCANCODE_0, '0'},
      {SDL_SCANCODE_APOSTROPHE, 39},  {SDL_SCANCODE_PERIOD, 46},
      {SDL_SCANCODE_KP_DIVIDE, 111},  {SDL_SCANCODE_MINUS, 0},
      {SDL_SCANCODE_GRAVE, 0},        {SDL_SCANCODE_UNKNOWN, 0},
      {SDL_SCANCODE_APPLICATION, 93}, {SDL_SCANCODE_NUMLOCKCLEAR, 144}};
  for (const auto& [scancode, key] : cases) {
    EXPECT_EQ(VirtualKeyFromScancode(scancode), key) << SDL_GetScancodeName(scancode);
  }
}

}  // namespace
}  // namespace zerant
