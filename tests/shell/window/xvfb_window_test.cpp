// The real program on a virtual X server: its 805 x 625 window appears under
// the program's name, a close request from the window system ends it, and it
// ends cleanly. Skipped where Xvfb is not installed.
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
#include <vector>

#include "support/x_session.h"

// Xlib last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

namespace zerant {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace zerant::testing;

// The game window, found by its caption.
std::optional<FoundWindow> FindGameWindow(const std::string& display) {
  for (const FoundWindow& found : FindWindows(display, "zerant")) {
    if (found.width == 805 && found.height == 625) return found;
  }
  return std::nullopt;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The test looks for the 805 x 625 window, so the copied options ask for a
// window whatever the build's say.
void WindowedOptions(const fs::path& options) {
  if (!fs::exists(options)) return;
  std::stringstream out;
  std::ifstream in(options);
  for (std::string line; std::getline(in, line);) {
    out << (line.rfind("fullscreen", 0) == 0 ? "fullscreen=0" : line) << "\n";
  }
  in.close();
  std::ofstream(options) << out.str();
}

// No sound card is needed. In a sanitizer build the display libraries (X11,
// OpenGL drivers) keep allocations until exit, which is not the game's leak:
// those are checked by the tests that run the game headless.
std::vector<std::string> GameEnvironment(const std::string& display) {
  std::vector<std::string> env = {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"};
  const char* asan = std::getenv("ASAN_OPTIONS");
  env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                "detect_leaks=0");
  return env;
}

TEST(XvfbWindowTest, WindowOpensUnderItsNameAndACloseRequestEndsTheProgram) {
  const std::string xvfb = FindProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_FALSE(FindProgram("xdotool").empty()) << "xdotool is not installed";
  const fs::path build = ZERANT_BUILD_DIR;
  ASSERT_TRUE(fs::exists(build / "zerant")) << (build / "zerant");

  // A portable program folder of its own, so that closing writes its save
  // file there and not into the build's data.
  const fs::path folder = fs::temp_directory_path() / ("zerant_xvfb_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(build / "zerant", folder / "zerant");
  for (const char* item : {"DATA", "Options.ini", "czech", "english", "portable"}) {
    if (fs::exists(build / item))
      fs::copy(build / item, folder / item, fs::copy_options::recursive);
  }
  fs::create_directories(folder / "DATA" / "Campaign");
  WindowedOptions(folder / "Options.ini");

  VirtualDisplay server(xvfb);
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
  Display* display = XOpenDisplay(server.Name().c_str());
  ASSERT_NE(display, nullptr);

  const fs::path log = folder / "output.txt";
  const pid_t game =
      Spawn({(folder / "zerant").string()}, GameEnvironment(server.Name()), log.string());
  ASSERT_GT(game, 0);

  std::optional<FoundWindow> window;
  std::optional<int> earlyExit;
  const auto end = Clock::now() + std::chrono::seconds(30);
  while (!window && !earlyExit && Clock::now() < end) {
    window = FindGameWindow(server.Name());
    if (!window) earlyExit = ExitStatusWithin(game, std::chrono::milliseconds(200));
  }
  std::optional<int> status = earlyExit;
  if (window) {
    // Let start-up finish (and answer its boxes) before closing.
    ExitStatusWithin(game, std::chrono::milliseconds(1500),
                     [&] { CloseDialogs(display, window->id); });
    SendCloseRequest(display, window->id);
    status = ExitStatusWithin(game, std::chrono::seconds(30),
                              [&] { CloseDialogs(display, window->id); });
  }
  if (!status) {
    ::kill(game, SIGKILL);
    ::waitpid(game, nullptr, 0);
  }
  XCloseDisplay(display);
  const std::string output = ReadFile(log);

  EXPECT_TRUE(window.has_value()) << "no 805 x 625 window named zerant\n" << output;
  ASSERT_TRUE(status.has_value()) << "the program did not end after the close request\n" << output;
  EXPECT_EQ(*status, 0) << output;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace zerant
