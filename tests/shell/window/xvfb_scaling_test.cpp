// The real program on a virtual X server large enough for twice the frame:
// the window starts at 2x and shows the frame pixel for pixel as the
// headless game draws it, scaled; it follows a resize; clicks at scaled
// positions hit the right buttons and clicks on the border nothing; an
// uncovered window paints itself while another window has the focus;
// Alt+Enter twice comes back to the same window; F12 and M do their work.
// Skipped where Xvfb is not installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "media/platform/frame_layout.h"
#include "media/platform/sharp_stretch.h"
#include "support/decode_support.h"
#include "support/menu_game.h"
#include "support/replay_runner.h"
#include "support/temp_folder.h"
#include "support/x_session.h"

// Xlib last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zerant {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace zerant::testing;

constexpr int kFrameWidth = 805;
constexpr int kFrameHeight = 625;

// Where the pointer rests while pictures are compared: on no button, so no
// caption glows.
constexpr int kRestX = 700;
constexpr int kRestY = 550;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Pixels of the window that differ from the frame placed at (left, top) at
// `scale`, the rest black.
int Mismatches(const WindowPicture& shown, const test::PngPicture& frame, int left, int top,
               int scale) {
  int wrong = 0;
  for (int y = 0; y < shown.Height; ++y) {
    for (int x = 0; x < shown.Width; ++x) {
      const int fx = x - left;
      const int fy = y - top;
      const bool inside =
          fx >= 0 && fy >= 0 && fx < frame.Width * scale && fy < frame.Height * scale;
      const uint32_t expected =
          inside ? frame.Pixels[static_cast<size_t>(fy / scale) * frame.Width + fx / scale] : 0;
      wrong += shown.At(x, y) != expected;
    }
  }
  return wrong;
}

// The window's picture of a `frameWidth` x `frameHeight` frame (the top left
// of the surface: all of it in a window, 800 x 600 in full screen): black,
// the frame laid out and filtered by the scaling mode's own rules.
test::PngPicture ExpectedWindow(const test::PngPicture& surface, int frameWidth, int frameHeight,
                                int width, int height, FrameScaling scaling) {
  std::vector<uint32_t> frame;
  for (int y = 0; y < frameHeight; ++y) {
    for (int x = 0; x < frameWidth; ++x) {
      frame.push_back(surface.Pixels[static_cast<size_t>(y) * surface.Width + x]);
    }
  }
  const FrameRect rect = PlaceFrame(frameWidth, frameHeight, width, height, scaling);
  test::PngPicture shown;
  shown.Width = width;
  shown.Height = height;
  shown.Pixels.assign(static_cast<size_t>(width) * height, 0);
  const int prescale =
      scaling == FrameScaling::Sharp ? SharpPrescale(frameWidth, frameHeight, rect) : 1;
  SharpStretch stretch;
  stretch.Stretch(reinterpret_cast<const uint8_t*>(frame.data()), frameWidth * 4, frameWidth,
                  frameHeight,
                  reinterpret_cast<uint8_t*>(shown.Pixels.data() +
                                             static_cast<size_t>(rect.y) * width + rect.x),
                  width * 4, rect.w, rect.h, prescale);
  return shown;
}

class XvfbScalingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = FindProgram("Xvfb");
    if (xvfb_.empty()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(FindProgram("xdotool").empty()) << "xdotool is not installed";
    const fs::path build = ZERANT_BUILD_DIR;
    ASSERT_TRUE(fs::exists(build / "zerant")) << (build / "zerant");
    // The menu tests' data: pictures of one colour each, so the main menu
    // looks the same on every tick.
    menutest::WriteMenuData(folder_, {});
    fs::copy_file(build / "zerant", Root() / "zerant");
    folder_.Write("portable", "");  // the game keeps its files in this folder
  }

  void TearDown() override {
    if (game_ > 0) {
      ::kill(game_, SIGKILL);
      ::waitpid(game_, nullptr, 0);
    }
    if (display_) XCloseDisplay(display_);
  }

  fs::path Root() const { return folder_.Path(); }

  // The main menu as zerant-replay draws it on the same data; shown: as
  // its window shows it, with the notices over it.
  test::PngPicture Reference(const std::string& name, const std::string& steps = {},
                             bool shown = false) {
    const std::string file = (Root() / (name + ".png")).string();
    const ReplayResult result = RunReplay(
        {"--root", Root().string()}, "char 32\nmove " + std::to_string(kRestX) + " " +
                                         std::to_string(kRestY) + "\ntick 30\n" + steps +
                                         "tick 30\n" + (shown ? "shown " : "shot ") + file + "\n");
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    fs::remove(Root() / "Player.ini");  // the replay leaves the player's choices as they were
    return test::ReadPng(file);
  }

  // The game on a virtual screen of `screen`, its window found and given the
  // focus, the intro skipped.
  void StartGame(const std::string& screen) {
    server_ = std::make_unique<VirtualDisplay>(xvfb_, screen);
    ASSERT_FALSE(server_->Name().empty()) << "Xvfb did not start";
    display_ = XOpenDisplay(server_->Name().c_str());
    ASSERT_NE(display_, nullptr);
    const std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    game_ = Spawn({(Root() / "zerant").string()},
                  {"DISPLAY=" + server_->Name(), "SDL_AUDIODRIVER=dummy",
                   "ASAN_OPTIONS=" + (asan.empty() ? "" : asan + ":") + "detect_leaks=0"},
                  (Root() / "output.txt").string());
    ASSERT_GT(game_, 0);
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < end) {
      const std::vector<FoundWindow> windows = FindWindows(server_->Name(), "zerant");
      if (!windows.empty() && windows[0].width > 1) {
        window_ = windows[0];
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_NE(window_.id, 0u) << "no window named zerant\n" << Log();
    Do("windowfocus --sync " + Id());
    Do("key space");
    Rest();
  }

  std::string Id() const { return std::to_string(window_.id); }
  void Do(const std::string& arguments) { XDoTool(server_->Name(), arguments); }
  std::string Log() const { return ReadFile(Root() / "output.txt"); }

  // The pointer to a frame position, for a frame shown at `scale` at (left, top).
  void PointAt(int x, int y, int scale = 2, int left = 0, int top = 0) {
    Do("mousemove --window " + Id() + " " + std::to_string(left + x * scale + scale / 2) + " " +
       std::to_string(top + y * scale + scale / 2));
  }
  void Rest(int scale = 2, int left = 0, int top = 0) { PointAt(kRestX, kRestY, scale, left, top); }
  // The pointer at rest over a frame shown in `rect` of a frame of this size.
  void RestIn(const FrameRect& rect, int frameWidth, int frameHeight) {
    Do("mousemove --window " + Id() + " " +
       std::to_string(FrameToOutput(kRestX, rect.x, rect.w, frameWidth)) + " " +
       std::to_string(FrameToOutput(kRestY, rect.y, rect.h, frameHeight)));
  }
  void ClickAt(int x, int y, int scale = 2, int left = 0, int top = 0) {
    PointAt(x, y, scale, left, top);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a menu frame samples it
    Do("click 1");
  }

  // Waits until the window shows the frame as asked; the count of wrong
  // pixels of the last look otherwise.
  int ShowsWithin(std::chrono::milliseconds limit, const test::PngPicture& frame, int scale,
                  int left = 0, int top = 0) {
    const auto end = Clock::now() + limit;
    int wrong = -1;
    do {
      if (auto shown = CaptureWindow(display_, window_.id)) {
        wrong = Mismatches(*shown, frame, left, top, scale);
        if (wrong == 0) return 0;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < end);
    return wrong;
  }

  std::optional<int> Exited(std::chrono::milliseconds limit) {
    std::optional<int> status = ExitStatusWithin(game_, limit);
    if (status) game_ = -1;
    return status;
  }

  TempFolder folder_;
  std::string xvfb_;
  std::unique_ptr<VirtualDisplay> server_;
  Display* display_ = nullptr;
  pid_t game_ = -1;
  FoundWindow window_;
};

TEST_F(XvfbScalingTest, TheFrameIsShownPixelExactAtTwiceItsSizeAndClicksHitScaledButtons) {
  const test::PngPicture menu = Reference("menu");
  // Information is button 11, at (50, 130); its back button 12 at (50, 450).
  const test::PngPicture information = Reference("information", "move 60 140\ntick\nclick\n");
  StartGame("1700x1300x24");
  if (HasFatalFailure()) return;

  // The desktop holds twice the frame: the window starts there.
  EXPECT_EQ(window_.width, 2 * kFrameWidth);
  EXPECT_EQ(window_.height, 2 * kFrameHeight);
  EXPECT_EQ(ShowsWithin(std::chrono::seconds(20), menu, 2), 0) << Log();

  // Smaller than twice: the frame fills the height, sharp, centred on
  // black; a click on the border hits nothing.
  Do("windowsize --sync " + Id() + " 1000 700");
  const test::PngPicture filled =
      ExpectedWindow(menu, kFrameWidth, kFrameHeight, 1000, 700, FrameScaling::Sharp);
  const FrameRect rect = PlaceFrame(kFrameWidth, kFrameHeight, 1000, 700, FrameScaling::Sharp);
  ASSERT_EQ(rect.h, 700);
  RestIn(rect, kFrameWidth, kFrameHeight);
  EXPECT_EQ(ShowsWithin(std::chrono::seconds(10), filled, 1), 0) << Log();
  Do("mousemove --window " + Id() + " 10 170");  // left of the information button
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Do("click 1");
  RestIn(rect, kFrameWidth, kFrameHeight);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(ShowsWithin(std::chrono::seconds(2), filled, 1), 0);

  // Resized to 1610 x 1250: 2x again, and the buttons answer at 2x.
  Do("windowsize --sync " + Id() + " 1610 1250");
  Rest();
  EXPECT_EQ(ShowsWithin(std::chrono::seconds(10), menu, 2), 0) << Log();
  ClickAt(60, 140);
  EXPECT_EQ(ShowsWithin(std::chrono::seconds(10), information, 2), 0) << Log();
  ClickAt(60, 460);  // back
  Rest();
  EXPECT_EQ(ShowsWithin(std::chrono::seconds(10), menu, 2), 0) << Log();
  ClickAt(60, 220);  // exit, button 3 at (50, 210)
  const std::optional<int> status = Exited(std::chrono::seconds(20));
  ASSERT_TRUE(status.has_value()) << "the exit button did not end the program\n" << Log();
  EXPECT_EQ(*status, 0) << Log();
}

TEST_F(XvfbScalingTest, AnUncoveredWindowShowsItsFrameWhileAnotherHasTheFocus) {
  const test::PngPicture menu = Reference("menu");
  // Without the focus the game is paused, and says so over its frame.
  const test::PngPicture paused = Reference("paused", "focus off\n", true);
  StartGame("1700x1300x24");
  if (HasFatalFailure()) return;
  ASSERT_EQ(ShowsWithin(std::chrono::seconds(20), menu, 2), 0) << Log();

  // A white window over the game takes the focus: the game's timer stops.
  const int screen = DefaultScreen(display_);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(display_, screen);
  attributes.backing_store = NotUseful;
  const Window cover = XCreateWindow(
      display_, RootWindow(display_, screen), 0, 0, 1700, 1300, 0, CopyFromParent, InputOutput,
      CopyFromParent, CWOverrideRedirect | CWBackPixel | CWBackingStore, &attributes);
  XMapRaised(display_, cover);
  XSync(display_, False);
  XSetInputFocus(display_, cover, RevertToParent, CurrentTime);
  XSync(display_, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  // With the timer off only the paint request can bring the frame back; the
  // loop answers it within its 100 ms idle wait. The limit here is wider so
  // that a busy test machine does not fail it.
  XUnmapWindow(display_, cover);
  XSync(display_, False);
  EXPECT_EQ(ShowsWithin(std::chrono::seconds(5), paused, 2), 0) << Log();
  XDestroyWindow(display_, cover);
  XSync(display_, False);
}

// Loading OpenGL only to find a software rasterizer costs start-up time and
// is then not used: without a render device the window does without it.
TEST_F(XvfbScalingTest, WithoutARenderDeviceNoOpenGlIsLoaded) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) {
      GTEST_SKIP() << "this machine has a render device";
    }
  }
  StartGame("1024x768x24");
  if (HasFatalFailure()) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::string maps = ReadFile("/proc/" + std::to_string(game_) + "/maps");
  ASSERT_FALSE(maps.empty());
  for (const char* library : {"libGL.so", "libGLX", "libEGL", "libGLESv2", "_dri.so"}) {
    EXPECT_EQ(maps.find(library), std::string::npos) << library;
  }
}

// Without a window manager the window keeps its size in full screen, but
// the game switches and remembers the mode all the same.
TEST_F(XvfbScalingTest, AltEnterTwiceComesBackToTheSameWindow) {
  StartGame("1700x1300x24");
  if (HasFatalFailure()) return;
  const std::optional<FoundWindow> before = Geometry(server_->Name(), window_.id);
  ASSERT_TRUE(before.has_value());
  const fs::path settings = Root() / "Player.ini";
  auto remembered = [&settings] {
    return ReadFile(settings).find("fullscreen=1") != std::string::npos;
  };

  Do("key alt+Return");
  auto end = Clock::now() + std::chrono::seconds(10);
  while (!remembered() && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(remembered()) << Log();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  Do("windowfocus --sync " + Id());
  Do("key alt+Return");
  end = Clock::now() + std::chrono::seconds(10);
  while (remembered() && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(remembered()) << Log();
  EXPECT_NE(ReadFile(settings).find("fullscreen=0"), std::string::npos);
  std::optional<FoundWindow> after;
  end = Clock::now() + std::chrono::seconds(5);
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    after = Geometry(server_->Name(), window_.id);
  } while ((!after || after->width != before->width || after->height != before->height) &&
           Clock::now() < end);
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->width, before->width);
  EXPECT_EQ(after->height, before->height);
  EXPECT_EQ(after->x, before->x);
  EXPECT_EQ(after->y, before->y);
}

// A window manager that refuses full screen (here there is none) leaves the
// window as it was, although SDL believes it fills the screen: the frame is
// laid out for the window the player really sees, whole and centred.
TEST_F(XvfbScalingTest, FullScreenRefusedShowsTheWholeFrameCentredInTheWindow) {
  const test::PngPicture menu = Reference("menu");
  for (const FrameScaling scaling : {FrameScaling::Integer, FrameScaling::Sharp}) {
    SCOPED_TRACE(FrameScalingName(scaling));
    folder_.Write("Player.ini", std::string("[OSTATNI]\r\nfullscreen=1\r\n[GRAFIKA]\r\nscale=") +
                                    FrameScalingName(scaling) + "\r\n");
    StartGame("1700x1300x24");
    if (HasFatalFailure()) return;
    const std::optional<FoundWindow> real = Geometry(server_->Name(), window_.id);
    ASSERT_TRUE(real.has_value());
    EXPECT_LT(real->width, 1700) << "the window did fill the screen";
    const test::PngPicture expected =
        ExpectedWindow(menu, 800, 600, real->width, real->height, scaling);
    RestIn(PlaceFrame(800, 600, real->width, real->height, scaling), 800, 600);
    EXPECT_EQ(ShowsWithin(std::chrono::seconds(20), expected, 1), 0) << Log();
    ::kill(game_, SIGKILL);
    ::waitpid(game_, nullptr, 0);
    game_ = -1;
    XCloseDisplay(display_);
    display_ = nullptr;
    server_.reset();
    window_ = {};
  }
}

TEST_F(XvfbScalingTest, F12SavesTheFrameAndMMutes) {
  const test::PngPicture menu = Reference("menu");
  const std::string referenceBytes = ReadFile(Root() / "menu.png");
  StartGame("1700x1300x24");
  if (HasFatalFailure()) return;
  ASSERT_EQ(ShowsWithin(std::chrono::seconds(20), menu, 2), 0) << Log();

  Do("key F12");
  Do("key m");
  std::vector<fs::path> shots;
  bool muted = false;
  const auto end = Clock::now() + std::chrono::seconds(10);
  while ((shots.empty() || !muted) && Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    shots.clear();
    for (const auto& entry : fs::directory_iterator(Root())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("zerant-", 0) == 0 && name.ends_with(".png")) shots.push_back(entry.path());
    }
    muted = ReadFile(Root() / "Player.ini").find("mute=1") != std::string::npos;
  }
  ASSERT_EQ(shots.size(), 1u) << Log();
  EXPECT_EQ(ReadFile(shots[0]), referenceBytes);
  EXPECT_NE(Log().find(shots[0].string()), std::string::npos) << Log();
  EXPECT_TRUE(muted) << Log();
}

}  // namespace
}  // namespace zerant
