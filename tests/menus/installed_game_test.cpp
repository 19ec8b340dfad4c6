// The game in the installed layout: the data set is only read, the player's
// progress and settings live in the XDG folders of a home of its own, and
// leaving always works, also when the progress cannot be saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "menu_game.h"
#include "shell/application.h"
#include "shell/file_layout.h"
#include "shell/profile_file.h"

namespace zerant::menutest {
namespace {

namespace fs = std::filesystem;
using zerant::testing::TempFolder;

std::string Save(int mission) {
  return "[ULOZENI]\r\nmise=" + std::to_string(mission) + "\r\n";
}

// Every file of a folder with its contents.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// An installed game over the data set in `data`, for the player whose home
// is `home`; ticked and clicked by hand like MenuGame.
class InstalledGame {
 public:
  InstalledGame(const TempFolder& data, const TempFolder& home, TSettingOverrides overrides = {},
                HeadlessPlatform* platform = nullptr)
      : platform_(platform ? *platform : own_) {
    TLayoutRequest request;
    request.ProgramFolder = data.Path() + "bin/";
    request.DataFolderOption = data.Path();
    const std::string homePath = home.Path();
    const TFileLayout layout = ChooseFileLayout(request, [homePath](const std::string& name) {
      return name == "HOME" ? homePath : std::string();
    });
    window_ =
        std::make_unique<TGameWindow>(platform_, data.Path() + "bin/zerant",
                                      std::vector<std::string>{"PILOT_KEYS"}, layout, overrides);
    window_->Create();
  }

  TGameWindow& game() { return *window_; }
  HeadlessPlatform& platform() { return platform_; }

  void Tick() { window_->TimerTimer(0); }
  void Click(int button) {
    const TRect& b = window_->MenuButtons[button].Bounds;
    platform_.SetCursor(b.Left + 2, b.Top + 2);
    Tick();
    window_->DrawMouseDown(1, 0, 0);
  }
  // Intro skipped, the first campaign mission flown and won with the cheat
  // key S, left with Esc: the progress rises to 2.
  void WinFirstCampaignMission() {
    window_->FormKeyPress(' ');
    Tick();
    Click(0);
    Tick();
    Click(4);
    ASSERT_FALSE(window_->MenuActive);
    window_->FormKeyPress('s');
    Tick();
    ASSERT_TRUE(window_->MissionOver);
    window_->FormKeyPress(27);
    ASSERT_EQ(window_->CampaignReached, 2);
  }

 private:
  HeadlessPlatform own_;
  HeadlessPlatform& platform_;
  std::unique_ptr<TGameWindow> window_;
};

class InstalledGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameOptions options;
    options.MissionExtras = "[CIL]\r\nskore=50\r\n";
    WriteMenuData(data_, options);
  }
  std::string SaveFile() const { return home_.Path() + ".local/share/zerant/Save.ini"; }
  std::string SettingsFile() const { return home_.Path() + ".config/zerant/Options.ini"; }
  int SavedProgress() const { return TIniFile(SaveFile()).ReadInteger("ULOZENI", "mise", -1); }

  TempFolder data_;
  TempFolder home_;
};

TEST_F(InstalledGameTest, ProgressAndSettingsGoToTheXdgFoldersAndTheNextStartFindsThem) {
  const auto dataSet = Snapshot(data_.Path());
  {
    InstalledGame run(data_, home_);
    TGameWindow& g = run.game();
    ASSERT_TRUE(run.platform().Messages().empty());
    EXPECT_EQ(g.ProgramFolder, data_.Path());
    EXPECT_EQ(g.SaveFile, SaveFile());
    EXPECT_EQ(g.PlayerSettingsFile, SettingsFile());
    EXPECT_EQ(g.PicturesFolder, home_.Path() + "Pictures/zerant/");
    EXPECT_EQ(g.CampaignReached, 1);
    run.WinFirstCampaignMission();
    g.WritePlayerSetting("OSTATNI", "fullscreen", "1");  // the folder is made on the way
    run.Click(5);
    run.Click(3);  // exit
    EXPECT_TRUE(g.Closed());
    EXPECT_EQ(g.ExitStatus(), 0);
  }
  EXPECT_EQ(SavedProgress(), 2);
  EXPECT_EQ(Snapshot(data_.Path()), dataSet) << "the data set was written to";

  InstalledGame next(data_, home_);
  EXPECT_EQ(next.game().CampaignReached, 2);
  EXPECT_TRUE(next.game().FullScreen);
}

TEST_F(InstalledGameTest, FirstRunStartsFromTheDataSetsSaveAndNeverChangesIt) {
  data_.Write("DATA/Campaign/Save.ini", Save(3));
  {
    InstalledGame first(data_, home_);
    EXPECT_EQ(first.game().CampaignReached, 3);
    first.game().Close();
  }
  EXPECT_EQ(SavedProgress(), 3);
  // From now on the player's own file decides.
  TIniFile(SaveFile()).WriteInteger("ULOZENI", "mise", 4);
  InstalledGame second(data_, home_);
  EXPECT_EQ(second.game().CampaignReached, 4);
  second.game().Close();
  EXPECT_EQ(data_.Read("DATA/Campaign/Save.ini"), Save(3));
}

TEST_F(InstalledGameTest, CommandLineSettingsHoldForThatRunOnly) {
  home_.Write(".config/zerant/Options.ini", "[OSTATNI]\r\nfullscreen=0\r\n");
  TSettingOverrides overrides;
  overrides.Set("OSTATNI", "fullscreen", "1");
  overrides.Set("OSTATNI", "country", "english");
  data_.Write("english/Country.spe", CountryFile());
  {
    InstalledGame run(data_, home_, overrides);
    EXPECT_TRUE(run.game().FullScreen);
    EXPECT_EQ(run.game().LanguageFolder, data_.Path() + "english/");
    run.game().Close();
  }
  EXPECT_EQ(home_.Read(".config/zerant/Options.ini"), "[OSTATNI]\r\nfullscreen=0\r\n");
  InstalledGame next(data_, home_);
  EXPECT_FALSE(next.game().FullScreen);
  EXPECT_EQ(next.game().LanguageFolder, data_.Path() + "czech/");
}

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
  home_.Write(".local/share/zerant/Save.ini", Save(1));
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
  EXPECT_EQ(home_.Read(".local/share/zerant/Save.ini"), Save(2));
  // No temporary file (nor a lock file) is left beside it.
  EXPECT_EQ(Snapshot(home_.Path() + ".local/share/zerant").size(), 1u);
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

TEST_F(InstalledGameTest, AnUnmakeableSaveFolderNamesItsPathAndStillQuits) {
  home_.Write(".local", "a file where the folder should be");
  InstalledGame run(data_, home_);
  run.game().Close();
  ASSERT_EQ(run.platform().Questions().size(), 1u);
  EXPECT_EQ(run.platform().Questions()[0].Text.rfind(
                "Unable to create folder " + home_.Path() + ".local/share/zerant/: ", 0),
            0u)
      << run.platform().Questions()[0].Text;
  EXPECT_TRUE(run.game().Closed());
  EXPECT_EQ(run.game().ExitStatus(), 1);
}

TEST_F(InstalledGameTest, AQuitRequestSavesAndEndsTheMessageLoop) {
  InstalledGame run(data_, home_);
  run.WinFirstCampaignMission();
  TApplication application(run.platform(), run.game());
  application.CloseWhen([] { return true; });
  application.Run();
  EXPECT_TRUE(run.game().Closed());
  EXPECT_EQ(run.game().ExitStatus(), 0);
  EXPECT_EQ(SavedProgress(), 2);
}

TEST(InstalledGameStartUp, AFailureNamesTheDataFolderAndEndsWithStatusOne) {
  TempFolder data;
  TempFolder home;
  InstalledGame run(data, home);
  const auto& messages = run.platform().Messages();
  ASSERT_EQ(messages.size(), 1u);
  // The box names the picture, the data folder and the log, which lies
  // beside the player's progress and tells the same.
  const std::string log = home.Path() + ".local/share/zerant/zerant.log";
  EXPECT_EQ(messages[0].Text, "Image 'Ohen.jpg' not found\n\n" + data.Path() +
                                  "DATA/Ohen.jpg: the picture of the menus' flames is missing\n"
                                  "The game looked for its data in " +
                                  data.Path() + "\nThe log is " + log);
  EXPECT_NE(home.Read(".local/share/zerant/zerant.log").find(data.Path() + "DATA/Ohen.jpg"),
            std::string::npos);
  // Closing the box ended the game: no window, status 1, nothing saved.
  EXPECT_TRUE(run.game().Closed());
  EXPECT_FALSE(run.platform().WindowOpen());
  EXPECT_EQ(run.game().ExitStatus(), 1);
  EXPECT_FALSE(std::filesystem::exists(home.Path() + ".local/share/zerant/Save.ini"));
}

}  // namespace
}  // namespace zerant::menutest
