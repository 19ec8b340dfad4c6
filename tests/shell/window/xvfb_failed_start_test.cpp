// The real program on a virtual X server with a setting it cannot start
// with: the failure's box appears, standard error names the file and the
// key, and closing the box ends the program with status 1, leaving no
// window behind. Skipped where Xvfb is not installed.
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

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The windows on the screen (there is no window manager: each is a child of
// the root window).
std::vector<Window> ShownWindows(Display* display) {
  std::vector<Window> shown;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    return shown;
  }
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable) {
      shown.push_back(children[i]);
    }
  }
  if (children) XFree(children);
  return shown;
}

// Closes the boxes the program shows, as a player would: every window but
// the 805 x 625 game window. Returns how many it closed.
int CloseBoxes(Display* display) {
  int closed = 0;
  for (Window window : ShownWindows(display)) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) ||
        (attributes.width == 805 && attributes.height == 625)) {
      continue;
    }
    SendCloseRequest(display, window);
    ++closed;
  }
  return closed;
}

TEST(XvfbFailedStartTest, ClosingTheFailureBoxEndsTheProgramWithStatusOne) {
  const std::string xvfb = FindProgram("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_FALSE(FindProgram("xdotool").empty()) << "xdotool is not installed";
  const fs::path build = ZERANT_BUILD_DIR;
  ASSERT_TRUE(fs::exists(build / "zerant")) << (build / "zerant");

  const fs::path folder =
      fs::temp_directory_path() / ("zerant_xvfb_failed_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(build / "zerant", folder / "zerant");
  for (const char* item : {"DATA", "czech", "english"}) {
    if (fs::exists(build / item)) {
      fs::copy(build / item, folder / item, fs::copy_options::recursive);
    }
  }
  std::ofstream(folder / "portable") << "";
  std::ofstream(folder / "Options.ini")
      << "[GRAFIKA]\r\nhloubka=23\r\n[OSTATNI]\r\nfullscreen=0\r\n";

  VirtualDisplay server(xvfb);
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
  Display* display = XOpenDisplay(server.Name().c_str());
  ASSERT_NE(display, nullptr);

  const fs::path output = folder / "output.txt";
  const pid_t game = Spawn(
      {(folder / "zerant").string()},
      {"DISPLAY=" + server.Name(), "SDL_AUDIODRIVER=dummy",
       std::string("ASAN_OPTIONS=") +
           (std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "") + ":detect_leaks=0"},
      output.string());
  ASSERT_GT(game, 0);
  int boxes = 0;
  const std::optional<int> status = ExitStatusWithin(game, std::chrono::seconds(30), [&] {
    if (boxes == 0) boxes = CloseBoxes(display);
  });
  if (!status) {
    ::kill(game, SIGKILL);
    ::waitpid(game, nullptr, 0);
  }
  const size_t left = ShownWindows(display).size();
  XCloseDisplay(display);
  const std::string text = ReadFile(output);

  ASSERT_TRUE(status.has_value()) << "the program did not end when its box was closed\n" << text;
  EXPECT_EQ(*status, 1) << text;
  EXPECT_GT(boxes, 0) << "no box was shown\n" << text;
  EXPECT_EQ(left, 0u) << text;
  EXPECT_NE(text.find("zerant: start-up failed: " + (folder / "Options.ini").string() +
                      ": [GRAFIKA] hloubka=23: "),
            std::string::npos)
      << text;
  EXPECT_NE(ReadFile(folder / "zerant.log").find("[GRAFIKA] hloubka=23"), std::string::npos);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace zerant
