// A save waiting for another process's lock, and a game killed right after
// a win: a won mission is on disk before the game is closed at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/campaign/shared_save.h"

namespace zerant::menutest {
namespace {

namespace fs = std::filesystem;

const char* const kSave = kSharedSave;

// A save that waits for the other copy's lock goes on once it is free; one
// that would wait for ever is refused with a clear reason, and Retry then
// succeeds.
TEST(SharedSaveTest, ASaveWaitsForTheOtherCopysLock) {
  MenuGame m(EasyWins(Save(3)));
  TGameWindow& g = m.game();
  const std::string lockPath = m.folder().Path() + "DATA/Campaign/.Save.ini.lock";
  // Another process holds the lock for longer than any save takes.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT, 0644);
    ::flock(fd, LOCK_EX);
    ::write(ready[1], "x", 1);
    ::sleep(30);
    ::_exit(0);
  }
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::testing::internal::CaptureStderr();
  try {
    g.SaveSMission();
    ADD_FAILURE() << "saved under another process's lock";
  } catch (const std::exception& error) {
    EXPECT_EQ(std::string(error.what()),
              "Unable to write to " + g.SaveFile + ": another copy of the game is still saving it");
  }
  ::testing::internal::GetCapturedStderr();
  ::kill(holder, SIGKILL);  // its lock dies with it
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  g.CampaignReached = 4;
  g.SaveSMission();
  EXPECT_EQ(SavedProgress(m), 4);
}

// zerant-replay reading its script from a pipe: the test decides when the
// next line comes, and kills it in between.
class ReplayProcess {
 public:
  explicit ReplayProcess(const std::string& root) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 2);
      const std::string program = std::string(ZERANT_BUILD_DIR) + "/zerant-replay";
      ::execl(program.c_str(), program.c_str(), "--root", root.c_str(), "-", nullptr);
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    script_ = in[1];
    output_ = ::fdopen(out[0], "r");
  }
  ~ReplayProcess() {
    if (script_ >= 0) ::close(script_);
    if (output_) std::fclose(output_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool Started() const { return pid_ > 0 && output_ != nullptr; }
  void Send(const std::string& lines) {
    ASSERT_EQ(::write(script_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  }
  // The next line the script's commands printed.
  std::string ReadLine() {
    char line[65536];
    return std::fgets(line, sizeof line, output_) ? std::string(line) : std::string();
  }
  // SIGKILL, and the signal that ended it.
  int Kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int script_ = -1;
  FILE* output_ = nullptr;
};

// The menu buttons' top-left corners: campaign 0, start 4, back 5.
std::string Press(int x, int y) {
  return "move " + std::to_string(x + 3) + " " + std::to_string(y + 3) + "\ntick\nclick\n";
}

TEST(SharedSaveTest, AKillRightAfterAWonMissionKeepsIt) {
  zerant::testing::TempFolder folder;
  WriteMenuData(folder, EasyWins(Save(1)));
  ReplayProcess game(folder.Path());
  ASSERT_TRUE(game.Started());
  // The intro skipped, campaign mission 1 flown and won; the state is
  // printed once the win is on screen, and again once Esc has been handled.
  game.Send("char 32\ntick\n" + Press(50, 50) + Press(650, 450) + "tick 3\nstate\n");
  const std::string won = game.ReadLine();
  ASSERT_NE(won.find("\"MissionOver\":true"), std::string::npos) << won;
  game.Send("char 27\nstate\n");
  const std::string left = game.ReadLine();
  ASSERT_NE(left.find("\"MenuActive\":true"), std::string::npos) << left;
  EXPECT_EQ(game.Kill(), SIGKILL);
  EXPECT_EQ(TIniFile(folder.Path() + kSave).ReadInteger("ULOZENI", "mise", -1), 2);
}

}  // namespace
}  // namespace zerant::menutest
