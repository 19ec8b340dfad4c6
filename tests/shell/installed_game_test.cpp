// The game in the installed layout: the data set is only read, the player's
// progress and settings live in the player's own folders of a home of its
// own (the XDG folders on Linux, AppData on Windows), and leaving always
// works, also when the progress cannot be saved.
#include "tests/shell/installed_game.h"

#include <iterator>

namespace zerant::menutest {
namespace {

TEST_F(InstalledGameTest, ProgressAndSettingsGoToThePlayersFoldersAndTheNextStartFindsThem) {
  const auto dataSet = Snapshot(data_.Path());
  {
    InstalledGame run(data_, home_);
    TGameWindow& g = run.game();
    ASSERT_TRUE(run.platform().Messages().empty());
    EXPECT_EQ(g.ProgramFolder, data_.Path());
    EXPECT_EQ(g.SaveFile, SaveFile());
    EXPECT_EQ(g.PlayerSettingsFile, SettingsFile());
    EXPECT_EQ(g.PicturesFolder, Folders().Pictures + os::OwnFolderName("zerant") + "/");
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
  WriteFile(SettingsFile(), "[OSTATNI]\r\nfullscreen=0\r\n");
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
  EXPECT_EQ(ReadFile(SettingsFile()), "[OSTATNI]\r\nfullscreen=0\r\n");
  InstalledGame next(data_, home_);
  EXPECT_FALSE(next.game().FullScreen);
  EXPECT_EQ(next.game().LanguageFolder, data_.Path() + "czech/");
}

TEST_F(InstalledGameTest, AnUnmakeableSaveFolderNamesItsPathAndStillQuits) {
  // A file where the first folder of the player's own ones under home_
  // (.local, AppData) should be.
  const std::string underHome = ProgressFolder().substr(home_.Path().size());
  home_.Write(underHome.substr(0, underHome.find('/')), "a file where the folder should be");
  InstalledGame run(data_, home_);
  run.game().Close();
  ASSERT_EQ(run.platform().Questions().size(), 1u);
  EXPECT_EQ(run.platform().Questions()[0].Text.rfind(
                "Unable to create folder " + ProgressFolder() + ": ", 0),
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
  const std::string progress =
      os::UserFolders(PlayerEnvironment(home)).Data + os::OwnFolderName("zerant") + "/";
  const std::string log = progress + "zerant.log";
  EXPECT_EQ(messages[0].Text, "Image 'Ohen.jpg' not found\n\n" + data.Path() +
                                  "DATA/Ohen.jpg: the picture of the menus' flames is missing\n"
                                  "The game looked for its data in " +
                                  data.Path() + "\nThe log is " + log);
  std::ifstream logFile(log, std::ios::binary);
  const std::string logged((std::istreambuf_iterator<char>(logFile)), {});
  EXPECT_NE(logged.find(data.Path() + "DATA/Ohen.jpg"), std::string::npos);
  // Closing the box ended the game: no window, status 1, nothing saved.
  EXPECT_TRUE(run.game().Closed());
  EXPECT_FALSE(run.platform().WindowOpen());
  EXPECT_EQ(run.game().ExitStatus(), 1);
  EXPECT_FALSE(std::filesystem::exists(FsPath(progress + "Save.ini")));
}

}  // namespace
}  // namespace zerant::menutest
