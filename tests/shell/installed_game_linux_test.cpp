// The installed game on a full disk, made with the file size limit of
// Linux's resources (not built for Windows: tests/CMakeLists.txt).
#include <signal.h>
#include <sys/resource.h>

#include "tests/shell/installed_game.h"

namespace zerant::menutest {
namespace {

// A disk that takes no more bytes: every write of this process fails with
// "File too large" while it lasts.
class FullDisk {
 public:
  FullDisk() {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    Fill();
  }
  ~FullDisk() { Free(); }
  void Fill() {
    // The write fails with EFBIG instead of the signal ending the process.
    previous_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved_;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  void Free() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  sighandler_t previous_ = SIG_DFL;
};

TEST_F(InstalledGameTest, AFullDiskOffersRetryThenQuitsWithoutLosingTheOldSave) {
  WriteFile(SaveFile(), Save(1));
  InstalledGame run(data_, home_);
  TGameWindow& g = run.game();
  run.WinFirstCampaignMission();
  run.platform().QueueAnswer(RetryOrQuit::Retry);  // then no answer: quit
  {
    FullDisk disk;
    run.Click(5);
    run.Click(3);  // exit
  }
  const auto& questions = run.platform().Questions();
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0].Answer, RetryOrQuit::Retry);
  EXPECT_EQ(questions[1].Answer, RetryOrQuit::Quit);
  EXPECT_EQ(questions[0].Text.rfind("Unable to write to " + SaveFile() + ": ", 0), 0u)
      << questions[0].Text;
  EXPECT_NE(questions[0].Text.find("File too large"), std::string::npos) << questions[0].Text;
  EXPECT_TRUE(g.Closed());
  EXPECT_EQ(g.ExitStatus(), 1);
  // The win was saved as it was won; the failed close left that file as it was.
  EXPECT_EQ(ReadFile(SaveFile()), Save(2));
  // No temporary file (nor a lock file) is left beside it; the won flight's
  // recording lies in a folder of its own.
  std::map<std::string, std::string> beside = Snapshot(ProgressFolder());
  std::erase_if(beside, [](const auto& file) {
    return file.first.find("/recordings/") != std::string::npos;
  });
  EXPECT_EQ(beside.size(), 1u);
}

// A platform whose player frees the disk before answering Retry.
class FreeingPlayer : public HeadlessPlatform {
 public:
  explicit FreeingPlayer(FullDisk& disk) : disk_(disk) {}
  RetryOrQuit AskRetryOrQuit(const std::string& caption, const std::string& text) override {
    HeadlessPlatform::AskRetryOrQuit(caption, text);
    disk_.Free();
    return RetryOrQuit::Retry;
  }

 private:
  FullDisk& disk_;
};

TEST_F(InstalledGameTest, RetryAfterTheDiskIsFreedSaves) {
  FullDisk disk;
  disk.Free();
  FreeingPlayer player(disk);
  InstalledGame run(data_, home_, {}, &player);
  TGameWindow& g = run.game();
  run.WinFirstCampaignMission();
  disk.Fill();
  g.Close();
  EXPECT_EQ(player.Questions().size(), 1u);
  EXPECT_TRUE(g.Closed());
  EXPECT_EQ(g.ExitStatus(), 0);
  EXPECT_EQ(SavedProgress(), 2);
}

}  // namespace
}  // namespace zerant::menutest
