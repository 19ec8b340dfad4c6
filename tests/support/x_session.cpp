/*
 * Runs the X side of the window tests. Child processes are started with posix_spawn and reaped
 * with waitpid. Xvfb reports the display number it picks through a pipe, and Openbox is respawned
 * until it names itself on the root window and then maps a probe window. Windows are found and
 * measured by running xdotool through popen and parsing its text. Close requests, dialog closing
 * and window pictures go straight through Xlib on a Display the caller opens and keeps.
 */
#include "support/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

// Xlib last: its macros would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The parent's environment, which Spawn copies into the child's.
extern char** environ;

namespace zerant::testing {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  // With PATH unset the search falls back to /usr/bin and /bin; empty entries from "::" are
  // skipped rather than meaning the current folder, and the first executable match wins.
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / name;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const std::string& logFile, int keepFd) {
  // extraEnv entries come first, and an inherited entry is dropped when any extra entry starts
  // with its "KEY=" prefix: extraEnv {"DISPLAY=:5"} drops an inherited "DISPLAY=:0".
  std::vector<std::string> env = extraEnv;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string key = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const std::string& extra : extraEnv) replaced |= extra.rfind(key, 0) == 0;
    if (!replaced) env.push_back(entry);
  }
  // These pointers point into args and env, so both must outlive the posix_spawn call.
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child opens logFile, truncated, as fd 1, then dup2 copies fd 1 onto fd 2; the open has to
  // come first so that stderr shares the same file.
  if (!logFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  (void)keepFd;  // inherited as it is (not close-on-exec)
  pid_t pid = -1;
  // posix_spawn does no PATH search, so argv[0] must be a full path, such as one from FindProgram;
  // any failure returns -1.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

std::string Capture(const std::string& command) {
  std::string out;
  // Everything on stdout is read in 256-byte pieces; a failed popen gives an empty string and the
  // command's exit status is discarded.
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

std::optional<int> ExitStatusWithin(pid_t pid, std::chrono::milliseconds limit,
                                    const std::function<void()>& whileWaiting) {
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    int status = 0;
    // Polled every 100 ms with WNOHANG, which also reaps the child; a child killed by SIGTERM (15)
    // gives 143.
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (whileWaiting) whileWaiting();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::nullopt;
}

VirtualDisplay::VirtualDisplay(const std::string& xvfb, const std::string& screen) {
  int fds[2];
  if (::pipe(fds) != 0) return;
  // -displayfd makes Xvfb write its display number and a newline to this descriptor; the parent
  // closes its own copy of the write end, so EOF arrives if Xvfb exits.
  const std::string fd = std::to_string(fds[1]);
  pid_ = Spawn({xvfb, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"}, {},
               "/dev/null", fds[1]);
  ::close(fds[1]);
  std::string number;
  // One byte is read at a time up to the newline for at most 20 s: "5\n" gives ":5". If the pipe
  // cannot be made, pid_ stays -1 and the name stays empty.
  pollfd p{fds[0], POLLIN, 0};
  const auto end = Clock::now() + std::chrono::seconds(20);
  while (Clock::now() < end && ::poll(&p, 1, 200) >= 0) {
    char c;
    // A poll that times out leaves revents empty and the loop waits on; POLLHUP lets the read see
    // EOF and stop.
    if (!(p.revents & (POLLIN | POLLHUP))) continue;
    if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  ::close(fds[0]);
  if (!number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  // SIGTERM, then a blocking waitpid so that no zombie is left.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
}

namespace {

// A window manager that follows the desktop's rules names itself on the
// root window.
bool ManagerRunning(const std::string& displayName) {
  Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) return false;
  // With only_if_exists set, the call returns 0 when no client has interned the atom, so the
  // property cannot be there and the read is skipped.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  bool found = false;
  if (check != 0) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                           &type, &format, &items, &after, &data) == Success) {
      found = items > 0;
    }
    if (data) XFree(data);
  }
  XCloseDisplay(display);
  return found;
}

// A window manager at work maps a window that asks to be: a test window is
// mapped (again, while a request could have come too early in the
// manager's start and been lost) until it is.
bool ManagerMapsWindows(const std::string& displayName, Clock::time_point end) {
  Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) return false;
  const Window probe =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
  // StructureNotifyMask is what makes the server report MapNotify for the probe.
  XSelectInput(display, probe, StructureNotifyMask);
  bool mapped = false;
  while (!mapped && Clock::now() < end) {
    // The map request is sent again every 500 ms until MapNotify arrives or the caller's deadline
    // passes.
    XMapWindow(display, probe);
    XFlush(display);
    const auto wait = Clock::now() + std::chrono::milliseconds(500);
    while (!mapped && Clock::now() < wait) {
      XEvent event;
      if (XCheckTypedWindowEvent(display, probe, MapNotify, &event)) {
        mapped = true;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
  }
  XDestroyWindow(display, probe);
  XCloseDisplay(display);
  return mapped;
}

}  // namespace

WindowManager::WindowManager(const std::string& display) {
  const std::string openbox = FindProgram("openbox");
  if (openbox.empty()) return;
  const auto end = Clock::now() + std::chrono::seconds(20);
  bool started = false;
  while (!started && Clock::now() < end) {
    // A manager started the moment the server is up may find it not yet
    // taking connections and end: it is started again.
    if (pid_ <= 0) pid_ = Spawn({openbox, "--sm-disable"}, {"DISPLAY=" + display}, "/dev/null");
    if (pid_ <= 0) return;
    started = ManagerRunning(display);
    if (started) break;
    // A WNOHANG waitpid tells an exited manager from one still starting, and it reaps the exited
    // one.
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // It names itself early in its start; windows are mapped once it is done.
  running_ = started && ManagerMapsWindows(display, end);
}

WindowManager::~WindowManager() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
}

void SendCloseRequest(Display* display, XWindowId window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  // An ICCCM client message: WM_DELETE_WINDOW in l[0] and a timestamp in l[1]; an empty event mask
  // sends it to the client that created the window.
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

int CloseDialogs(Display* display, XWindowId gameWindow) {
  Window root, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  int closed = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    return 0;
  }
  // Only direct children of the root are looked at; each viewable one other than gameWindow that
  // has a WM_TRANSIENT_FOR hint gets a close request, and the count is of requests sent, not of
  // windows confirmed closed.
  for (unsigned int i = 0; i < count; ++i) {
    Window owner = 0;
    XWindowAttributes attributes;
    if (children[i] == gameWindow || !XGetWindowAttributes(display, children[i], &attributes) ||
        attributes.map_state != IsViewable) {
      continue;
    }
    if (XGetTransientForHint(display, children[i], &owner)) {
      SendCloseRequest(display, children[i]);
      ++closed;
    }
  }
  if (children) XFree(children);
  return closed;
}

std::optional<FoundWindow> Geometry(const std::string& display, XWindowId window) {
  const std::string prefix = "DISPLAY=" + display + " xdotool ";
  FoundWindow found;
  found.id = window;
  std::stringstream geometry(
      Capture(prefix + "getwindowgeometry --shell " + std::to_string(window) + " 2>/dev/null"));
  bool any = false;
  // xdotool --shell prints lines such as "X=10" and "WIDTH=320"; only a WIDTH line sets any, so
  // output with no WIDTH gives nothing.
  for (std::string line; std::getline(geometry, line);) {
    auto value = [&line](const char* key) { return std::stoi(line.substr(std::strlen(key))); };
    if (line.rfind("X=", 0) == 0) found.x = value("X=");
    if (line.rfind("Y=", 0) == 0) found.y = value("Y=");
    if (line.rfind("WIDTH=", 0) == 0) found.width = value("WIDTH="), any = true;
    if (line.rfind("HEIGHT=", 0) == 0) found.height = value("HEIGHT=");
  }
  if (!any) return std::nullopt;
  return found;
}

std::vector<FoundWindow> FindWindows(const std::string& display, const std::string& name) {
  std::vector<FoundWindow> windows;
  std::stringstream ids(
      Capture("DISPLAY=" + display + " xdotool search --name '^" + name + "$' 2>/dev/null"));
  for (std::string id; ids >> id;) {
    if (auto found = Geometry(display, std::stoul(id))) windows.push_back(*found);
  }
  return windows;
}

void XDoTool(const std::string& display, const std::string& arguments) {
  // Output and exit status are discarded.
  Capture("DISPLAY=" + display + " xdotool " + arguments + " 2>/dev/null");
}

std::optional<WindowPicture> CaptureWindow(Display* display, XWindowId window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  XImage* image =
      XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  WindowPicture picture;
  picture.Width = attributes.width;
  picture.Height = attributes.height;
  // The cast to size_t comes before the multiply so that the pixel count is not computed in int.
  picture.Pixels.resize(static_cast<size_t>(picture.Width) * picture.Height);
  // Shifts the mask down to its lowest set bit and scales the field to 0..255: with a 16-bit red
  // mask 0xF800 the shift is 11 and the mask 0x1F, so 31 gives 255 and 16 gives 131.
  auto channel = [](unsigned long pixel, unsigned long mask) -> uint32_t {
    if (mask == 0) return 0;
    int shift = 0;
    while (!(mask & 1)) mask >>= 1, ++shift;
    const unsigned long value = (pixel >> shift) & mask;
    return static_cast<uint32_t>(value * 255 / mask);
  };
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      picture.Pixels[static_cast<size_t>(y) * picture.Width + x] =
          (channel(pixel, image->red_mask) << 16) | (channel(pixel, image->green_mask) << 8) |
          channel(pixel, image->blue_mask);
    }
  }
  XDestroyImage(image);
  return picture;
}

}  // namespace zerant::testing
