// The program entry: one window over SDL2, its start-up, then the message loop.
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "media/platform/sdl/sdl_platform.h"
#include "shell/application.h"
#include "shell/game_window.h"

namespace {

std::string ProgramPath(const char* argv0) {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length > 0) return std::string(buffer, static_cast<size_t>(length));
  return argv0;
}

}  // namespace

int main(int argc, char** argv) {
  zerant::SdlPlatform platform;
  std::vector<std::string> args(argv + 1, argv + argc);
  zerant::TGameWindow window(platform, ProgramPath(argv[0]), args);
  window.Create();
  zerant::TApplication(platform, window).Run();
  return 0;
}
