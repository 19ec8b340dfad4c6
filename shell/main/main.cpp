// The program entry: the command line, where the files live, one window over
// SDL2, its start-up, then the message loop.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/files/file_search.h"
#include "base/os/system.h"
#include "content/file_layout.h"
#include "media/platform/sdl/sdl_platform.h"
#include "media/platform/session_end.h"
#include "media/platform/system_http.h"
#include "shell/application.h"
#include "shell/command_line.h"
#include "shell/game_window.h"
#include "shell/main/version.h"

namespace {

// Exit statuses: 0 played and saved, 1 a failure (no display, start-up, the
// progress not saved), 2 a command line that cannot be read.
constexpr int kFailure = 1;
constexpr int kUsage = 2;

std::string ProgramPath(const char* argv0) {
  const std::string path = zerant::os::ProgramPath();
  return path.empty() ? std::string(argv0) : path;
}

zerant::TFileLayout LayoutFor(const zerant::TCommandLine& line, const std::string& programFolder) {
  zerant::TLayoutRequest request;
  request.ProgramFolder = programFolder;
  // Made absolute: the folder names the game builds must not depend on
  // where it was started from.
  if (!line.DataFolder.empty()) {
    request.DataFolderOption = zerant::os::AbsolutePath(line.DataFolder);
  }
  request.PortableOption = line.Portable;
  request.InstalledDataFolders = zerant::InstalledDataFolders(
      programFolder, ZERANT_RELATIVE_DATA_DIR, ZERANT_INSTALL_DATA_DIR);
  return zerant::ChooseFileLayout(request, zerant::os::ProcessEnvironment());
}

// The SDL window, or none when there is no display to show it on (the game
// never runs invisibly).
std::unique_ptr<zerant::SdlPlatform> OpenDisplay(bool verbose) {
  std::unique_ptr<zerant::SdlPlatform> platform;
  try {
    platform = std::make_unique<zerant::SdlPlatform>(zerant::SdlWindowKind::Desktop, verbose);
  } catch (const std::exception& error) {
    std::cerr << "no display found: set DISPLAY or WAYLAND_DISPLAY\n(" << error.what() << ")\n";
    return nullptr;
  }
  if (!platform->HasDisplay()) {
    std::cerr << "no display found: set DISPLAY or WAYLAND_DISPLAY\n";
    return nullptr;
  }
  return platform;
}

}  // namespace

int main(int argc, char** argv) {
  const zerant::TCommandLine line =
      zerant::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // What is written before the window opens is for the player who started
  // the program from a console.
  zerant::os::ReachStartingConsole();
  zerant::os::UseBinaryStandardStreams();
  if (!line.Error.empty()) {
    std::cerr << "zerant: " << line.Error << "\n\n" << zerant::UsageText();
    return kUsage;
  }
  if (line.Version) {
    std::cout << zerant::VersionText() << '\n';
    return 0;
  }

  const std::string programPath = ProgramPath(argv[0]);
  const zerant::TFileLayout layout = LayoutFor(line, zerant::ProgramFolderOf(programPath));
  if (line.Help) {
    std::cout << zerant::UsageText(&layout);
    return 0;
  }
  if (!line.DataFolder.empty() && !zerant::FolderExists(line.DataFolder)) {
    std::cerr << "zerant: the data folder does not exist: " << line.DataFolder << '\n';
    return kFailure;
  }
  // Before SDL starts, so that it keeps these handlers instead of its own.
  zerant::os::InstallQuitSignalHandlers();
  // A message box the display library shows in a process of its own dies
  // with the game: no box outlives it.
  zerant::os::EndChildProcessesWithThisOne();
  const std::unique_ptr<zerant::SdlPlatform> platform = OpenDisplay(line.Verbose);
  if (!platform) return kFailure;

  std::vector<std::string> args;
  if (line.PilotKeys) args.push_back("PILOT_KEYS");
  zerant::TGameWindow window(*platform, programPath, args, layout, line.Overrides);
  // The leaderboard talks through the system's HTTP client.
  const std::unique_ptr<zerant::HttpClient> http = zerant::MakeSystemHttpClient();
  window.UseHttp(*http);
  window.Create();
  // "zerant FILE": the flight is played as soon as the game stands; a file
  // that cannot be watched is said in words and the game goes on.
  if (!line.RecordingFile.empty()) window.WatchFile(line.RecordingFile);
  // "zerant FILE.zsave": the progress file is imported once the game
  // stands; a notice says what it brought, a message box why not.
  if (!line.ProgressFile.empty() && !window.Closed()) {
    window.RunHandler([&] { window.ImportProgressAndSay(line.ProgressFile); });
  }
  zerant::TApplication application(*platform, window);
  application.CloseWhen([] { return zerant::os::QuitSignalReceived() != 0; });
  // Logging off or shutting down saves as the close button does, before the
  // system may end the program.
  const zerant::TSessionEndWatch sessionEnd([&window] { window.Close(); });
  // ZERANT_FIRST_FRAME_EXIT=1 (the start-up benchmark): the program runs up
  // to the first frame presented, writes the processor time the process has
  // taken until then on standard output, and closes.
  const char* firstFrameExit = std::getenv("ZERANT_FIRST_FRAME_EXIT");
  if (firstFrameExit != nullptr && std::string(firstFrameExit) == "1") {
    while (window.Draw.LastPresented() == nullptr && application.Step()) {
      const uint32_t wait = application.MillisecondsUntilNextStep();
      if (wait > 0) platform->WaitForEvent(wait);
    }
    std::printf("first frame: process cpu ms %.3f\n",
                1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
    std::fflush(stdout);
    window.Close();
    return window.ExitStatus();
  }
  application.Run();
  return window.ExitStatus();
}
