// A private X server for the window tests, and what they do with it: start
// programs on it, find and capture their windows, send the window system's
// requests, and drive the keyboard and mouse with xdotool.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Xlib's types only: its macros (None, Bool, Status) stay out of the tests.
typedef struct _XDisplay Display;
typedef unsigned long XWindowId;

namespace zerant::testing {

// The full path of a program on PATH, or empty.
std::string FindProgram(const std::string& name);

// Starts a program with extra environment variables; stdout and stderr go
// to logFile when given. keepFd stays open in the child.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const std::string& logFile = {}, int keepFd = -1);

// Standard output of a short shell command.
std::string Capture(const std::string& command);

// The exit status once the program has ended (128 + signal when killed),
// or nothing when it still runs after limit.
std::optional<int> ExitStatusWithin(pid_t pid, std::chrono::milliseconds limit,
                                    const std::function<void()>& whileWaiting = {});

// A private X server on a display number it picks itself.
class VirtualDisplay {
 public:
  VirtualDisplay(const std::string& xvfb, const std::string& screen = "1024x768x24");
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  // ":N", or empty when the server did not start.
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// A window manager on a private X server, as a desktop has one: it gives
// windows their frames and the focus, and the window system delivers keys
// as it does on a desktop. Openbox, from Debian's package.
class WindowManager {
 public:
  explicit WindowManager(const std::string& display);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  // True once it manages the screen and maps the windows that ask to be.
  bool Running() const { return running_; }

 private:
  pid_t pid_ = -1;
  bool running_ = false;
};

// The window system's close request (the close button, Alt+F4 through a
// window manager): WM_DELETE_WINDOW sent to the window.
void SendCloseRequest(Display* display, XWindowId window);

// Message boxes a program shows are answered like a player closing them,
// so that they do not hold it up. Returns how many were closed.
int CloseDialogs(Display* display, XWindowId gameWindow);

struct FoundWindow {
  XWindowId id = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The windows named exactly `name`, with their geometry, found with xdotool.
std::vector<FoundWindow> FindWindows(const std::string& display, const std::string& name);
std::optional<FoundWindow> Geometry(const std::string& display, XWindowId window);

// An xdotool command on the display ("key F12", "mousemove 10 20" ...).
void XDoTool(const std::string& display, const std::string& arguments);

// A window's picture as 0x00RRGGBB pixels, row by row.
struct WindowPicture {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;
  uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};
std::optional<WindowPicture> CaptureWindow(Display* display, XWindowId window);

}  // namespace zerant::testing
