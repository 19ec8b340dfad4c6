// The real program on a virtual X server: its 805 x 625 window appears under
// the program's name, a close request from the window system ends it, and it
// ends cleanly. Skipped where Xvfb is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Xlib last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace zerant {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / name;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

// Starts a program with extra environment variables; stdout and stderr go
// to logFile when given.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const std::string& logFile = {}, int keepFd = -1) {
  std::vector<std::string> env = extraEnv;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string key = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const std::string& extra : extraEnv) replaced |= extra.rfind(key, 0) == 0;
    if (!replaced) env.push_back(entry);
  }
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!logFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  (void)keepFd;  // inherited as it is (not close-on-exec)
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Standard output of a short command.
std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

std::optional<int> ExitStatusWithin(pid_t pid, std::chrono::milliseconds limit,
                                    const std::function<void()>& whileWaiting = {}) {
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (whileWaiting) whileWaiting();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::nullopt;
}

// A private X server on a display number it picks itself.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& xvfb) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    pid_ = Spawn({xvfb, "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {},
                 "/dev/null", fds[1]);
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < end && ::poll(&p, 1, 200) >= 0) {
      char c;
      if (!(p.revents & (POLLIN | POLLHUP))) continue;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// The window system's close request (the close button, Alt+F4 through a
// window manager): WM_DELETE_WINDOW sent to the window.
void SendCloseRequest(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

// Message boxes the program shows (for example about data it misses) are
// answered like a player closing them, so that they do not hold it up.
int CloseDialogs(Display* display, Window gameWindow) {
  Window root, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  int closed = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    return 0;
  }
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

struct FoundWindow {
  Window id = 0;
  int width = 0;
  int height = 0;
};

// The game window, found by its caption with xdotool.
std::optional<FoundWindow> FindGameWindow(const std::string& display) {
  const std::string prefix = "DISPLAY=" + display + " xdotool ";
  std::stringstream ids(Capture(prefix + "search --name '^zerant$' 2>/dev/null"));
  for (std::string id; ids >> id;) {
    FoundWindow found;
    found.id = std::stoul(id);
    std::stringstream geometry(Capture(prefix + "getwindowgeometry --shell " + id));
    for (std::string line; std::getline(geometry, line);) {
      if (line.rfind("WIDTH=", 0) == 0) found.width = std::stoi(line.substr(6));
      if (line.rfind("HEIGHT=", 0) == 0) found.height = std::stoi(line.substr(7));
    }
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

  const fs::path log = folder / "zerant.log";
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
