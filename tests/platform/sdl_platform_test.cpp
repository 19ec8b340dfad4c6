// The SDL back end without a display (SDL's dummy video and audio drivers):
// how SDL's events become the game's, the letterbox mapping of the mouse in
// full screen, the pointer counter and the audio callback.
#include "media/platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "media/display/surface.h"
#include "media/platform/sdl/sdl_keys.h"

namespace zerant {
namespace {

// Each test gets its own SdlPlatform; the dummy drivers let SDL run with no screen or sound card.
class SdlPlatformTest : public testing::Test {
 protected:
  // Runs once, before the first test of the suite; the overwrite flag 1 replaces any driver
  // already chosen in the environment.
  static void SetUpTestSuite() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  // A window gets a single border and full screen none, as the tests need one or the other.
  void Open(bool fullScreen) {
    WindowSettings settings;
    settings.Caption = "zerant";
    settings.FullScreen = fullScreen;
    settings.SingleBorder = !fullScreen;
    platform.OpenWindow(settings);
    ASSERT_TRUE(platform.WindowOpen());
  }

  // Polls until the queue is empty. Focus and mouse-move events are dropped, so the expected lists
  // hold only what a test pushed.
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

  // Builds the key event by hand; its state follows its type, and repeat marks a held key typing
  // again.
  static void PushKey(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    SDL_PushEvent(&event);
  }

  SdlPlatform platform;
};

TEST_F(SdlPlatformTest, KeysGiveVirtualKeysAndOnlyControlKeysTypeByThemselves) {
  Open(false);
  // Clears whatever opening the window queued.
  Drain();
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);  // held: types again
  PushKey(SDL_KEYUP, SDL_SCANCODE_KP_8, SDLK_KP_8);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_TAB, SDLK_TAB);

  using T = PlatformEvent::Type;
  const std::vector<PlatformEvent> events = Drain();
  // Six keys give nine events. Keypad Enter gives KeyDown 13 and Char 13, and Left gives KeyDown
  // 37 with no Char. The held Escape gives only Char 27, and the keypad 8 release gives only KeyUp
  // 104. Backspace and Tab each type their own code, 8 and 9.
  const std::vector<std::pair<T, int>> expected = {
      {T::KeyDown, 13}, {T::Char, 13}, {T::KeyDown, 37}, {T::Char, 27}, {T::KeyUp, 104},
      {T::KeyDown, 8},  {T::Char, 8},  {T::KeyDown, 9},  {T::Char, 9}};
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].type, expected[i].first) << i;
    // Char events carry their value in Char, the others in Key.
    EXPECT_EQ(events[i].type == T::Char ? events[i].Char : events[i].Key, expected[i].second) << i;
  }
}

TEST_F(SdlPlatformTest, TypedTextArrivesAsWindows1250Characters) {
  Open(false);
  Drain();
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // One text event with three UTF-8 characters gives three Char events in the Windows-1250 code
  // page: c caron becomes 0xE8 and the euro sign 0x80.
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
  // The same event is pushed again with only the button changed; SDL_PushEvent copies it into the
  // queue.
  event.button.button = SDL_BUTTON_MIDDLE;
  SDL_PushEvent(&event);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  // Reset so that no field of the window event carries into the quit event.
  close = {};
  close.type = SDL_QUIT;
  SDL_PushEvent(&close);

  // SDL's right button (3) arrives as 2 and the middle one (2) as 3. A window close and a quit
  // both become Close.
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
  // A frame is presented once, before the click, in the full-screen window.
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
  // On a 1920 x 1080 screen, for example, scale is min(2.4, 1.8) = 1.8, left (1920 − 1440) / 2 =
  // 240 and top 0. So the click lands at 960, 540 and must come back as 400, 300.
  event.button.x = left + static_cast<int>(400 * scale);
  event.button.y = top + static_cast<int>(300 * scale);
  SDL_PushEvent(&event);
  const std::vector<PlatformEvent> events = Drain();
  ASSERT_EQ(events.size(), 1u);
  // One pixel of slack, since the offsets above are truncated to whole pixels.
  EXPECT_NEAR(events[0].X, 400, 1);
  EXPECT_NEAR(events[0].Y, 300, 1);
  EXPECT_EQ(events[0].Button, 1);
}

// No window is opened. The counter starts at 0 and each call moves it by one; SDL's pointer shows
// only while it is 0 or more: −1 and −2 hide it, −1 still hides it, 0 shows it.
TEST_F(SdlPlatformTest, PointerCounterShowsFromZeroUp) {
  EXPECT_EQ(platform.ShowCursor(false), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(platform.ShowCursor(false), -2);
  EXPECT_EQ(platform.ShowCursor(true), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(platform.ShowCursor(true), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// Mix runs on SDL's audio thread, so both fields are atomics read by the test thread; each frame
// holds two samples.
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
  // OpenAudio sets rate to the device's rate.
  ASSERT_TRUE(platform.OpenAudio(&source, rate));
  EXPECT_GT(rate, 0);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Waits up to five seconds for the first callback; the checks below report a timeout.
  while (source.calls == 0 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  platform.LockAudio();
  platform.UnlockAudio();
  // Closed before the counters are read, so the callback no longer runs meanwhile.
  platform.CloseAudio();
  EXPECT_GT(source.calls, 0);
  EXPECT_TRUE(source.clean);
}

TEST(SdlKeysTest, PhysicalKeysReadAsTheirVirtualKeys) {
  // Both Enters read 13 and both Shifts 16. F2 is 113, keypad 8 is 104 and K is 'K'. Minus and
  // grave read 0, as an unknown key does.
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
    // The scancode's name marks the failing case.
    EXPECT_EQ(VirtualKeyFromScancode(scancode), key) << SDL_GetScancodeName(scancode);
  }
}

}  // namespace
}  // namespace zerant
