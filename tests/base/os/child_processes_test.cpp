// A message box the display library shows in a process of its own must not
// outlive the game: a game ended by a second SIGTERM while the box is open
// leaves no process behind, and the box itself quits on a request to quit
// instead of running the game's handler.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "base/os/system.h"

namespace zerant {
namespace {

// Gone, or a zombie nobody reaps yet (its parent, the game, is dead).
bool ProcessEnded(pid_t pid) {
  if (::kill(pid, 0) != 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t state = line.rfind(") ");
  return state != std::string::npos && line[state + 2] == 'Z';
}

bool EndsWithin(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!ProcessEnded(pid)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The status of the child pid once it ends; false when it has not ended
// within the limit.
bool WaitWithin(pid_t pid, std::chrono::milliseconds limit, int& status) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (::waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A game (the seam set up as the program sets it up) that opens a "box" in
// a child process and waits for it, as the display library does. The box's
// process id comes back through the pipe.
struct TGameWithBox {
  pid_t Game = -1;
  pid_t Box = -1;

  TGameWithBox() {
    int ids[2];
    if (::pipe(ids) != 0) return;
    Game = ::fork();
    if (Game == 0) {
      ::close(ids[0]);
      os::InstallQuitSignalHandlers();
      os::EndChildProcessesWithThisOne();
      const pid_t box = ::fork();
      if (box == 0) {
        // Told from the box itself: by now the fork's handlers have run.
        const pid_t self = ::getpid();
        (void)!::write(ids[1], &self, sizeof self);
        for (;;) ::pause();  // the box waits for the player
      }
      int status;
      while (::waitpid(box, &status, 0) < 0) {
      }
      ::_exit(0);
    }
    ::close(ids[1]);
    if (::read(ids[0], &Box, sizeof Box) != sizeof Box) Box = -1;
    ::close(ids[0]);
  }
  ~TGameWithBox() {
    for (pid_t pid : {Box, Game}) {
      if (pid > 0) ::kill(pid, SIGKILL);
    }
    if (Game > 0) ::waitpid(Game, nullptr, 0);
  }
};

TEST(ChildProcesses, ASecondSigtermWithABoxOpenLeavesNoProcess) {
  TGameWithBox run;
  ASSERT_GT(run.Game, 0);
  ASSERT_GT(run.Box, 0);
  ::kill(run.Game, SIGTERM);  // the game would close the box and save
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_FALSE(ProcessEnded(run.Game));
  ::kill(run.Game, SIGTERM);  // asked twice: the game ends at once
  int status = 0;
  ASSERT_TRUE(WaitWithin(run.Game, std::chrono::seconds(5), status));
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  run.Game = -1;
  EXPECT_TRUE(EndsWithin(run.Box, std::chrono::seconds(5)));
}

TEST(ChildProcesses, TheBoxQuitsOnARequestToQuit) {
  TGameWithBox run;
  ASSERT_GT(run.Game, 0);
  ASSERT_GT(run.Box, 0);
  // Were the game's handler inherited, one SIGTERM would only set a flag.
  ::kill(run.Box, SIGTERM);
  EXPECT_TRUE(EndsWithin(run.Box, std::chrono::seconds(5)));
  int status = 0;
  ASSERT_TRUE(WaitWithin(run.Game, std::chrono::seconds(5), status));
  EXPECT_TRUE(WIFEXITED(status)) << status;
  run.Game = -1;
}

}  // namespace
}  // namespace zerant
