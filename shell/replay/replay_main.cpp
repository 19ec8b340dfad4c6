// zerant-replay: runs the real game on the headless platform from a script
// and writes state dumps and screenshots.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "base/files/fs_path.h"
#include "base/os/system.h"
#include "shell/replay/replay_script.h"

namespace {

constexpr const char* kUsage = "usage: zerant-replay [--root DIR] [--pilot-keys] SCRIPT\n";

std::string ExecutableFolder(const char* argv0) {
  std::string path = zerant::os::ProgramPath();
  if (path.empty()) path = argv0;
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  zerant::os::UseBinaryStandardStreams();
  std::string root = ExecutableFolder(argv[0]);
  std::vector<std::string> gameArgs;
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else if (arg == "--pilot-keys") {
      gameArgs.push_back("PILOT_KEYS");
    } else if (scriptPath.empty() && (arg == "-" || arg.rfind("--", 0) != 0)) {
      scriptPath = arg;
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (scriptPath.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  std::ifstream file;
  if (scriptPath != "-") {
    file.open(zerant::FsPath(scriptPath));
    if (!file) {
      std::cerr << "cannot open script " << scriptPath << '\n';
      return 2;
    }
  }
  if (!root.empty() && root.back() != '/') root += '/';

  zerant::HeadlessPlatform platform;
  platform.KeepCapturedAudio(false);
  zerant::TGameWindow window(platform, root + "zerant", gameArgs, root);
  zerant::TApplication application(platform, window);
  window.Create();
  // A failed start-up has shown its box and closed the game: the script
  // has nothing to play, and the run ends as the game does, with status 1.
  if (window.Closed()) return window.ExitStatus();
  zerant::ReplayContext context{platform, window, application};
  return zerant::RunReplayScript(context, scriptPath == "-" ? std::cin : file);
}
