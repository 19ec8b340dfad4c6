// The settings panel's progress page and the imports from outside it: an
// export written where the player chose (or downloaded on a page), the
// files found listed newest first, an import that never lowers the progress
// and shows it at once, its settings applied, a refused file told in words
// with nothing changed; the browser's storage state and its request to keep
// it; a file dropped on the window and one given on the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "campaign/progress_file.h"
#include "media/input/dxinput.h"
#include "shell/command_line.h"
#include "support/menu_game.h"

namespace zerant {
namespace {

using menutest::GameOptions;
using menutest::MenuGame;

// Indices given to menu_.Click in AWonMissionAsksToKeepTheStorage: first the single-mission
// button, then Start.
constexpr int kSingleMission = 1;
constexpr int kStart = 4;

// Each test starts on the main menu with the campaign open to mission 3 (the save's "mise=3") and
// volume 50. The tests check against these values, for example "Mission 3" on the row and a volume
// that stays 50 after a refused import.
class ProgressPageTest : public ::testing::Test {
 protected:
  // A save text passed in here replaces the default one, so the campaign opens at whatever mission
  // it names.
  explicit ProgressPageTest(const std::string& save = "[ULOZENI]\r\nmise=3\r\n")
      : menu_(Options(save)) {
    menu_.ToMainMenu();
  }
  static GameOptions Options(const std::string& save) {
    GameOptions options;
    options.Args = {"PILOT_KEYS"};
    options.SaveFile = save;
    // Volume is the only stored setting, so an export carries exactly one setting, {"ZVUK",
    // "volume", "50"}, as the export test expects.
    options.PlayerSettings = "[ZVUK]\r\nvolume=50\r\n";
    return options;
  }
  TGameWindow& game() { return menu_.game(); }
  const TProgressPage& page() { return game().SettingsPanel.ProgressPage(); }
  void Key(int key) { menu_.Key(key); }
  void Mouse(PlatformEvent::Type type, int x, int y) {
    PlatformEvent event;
    event.type = type;
    event.X = x;
    event.Y = y;
    event.Button = 1;
    game().InputEvent(event);
  }
  // Down and up land 3 pixels inside the box's top-left corner, so the press and the release both
  // fall in the box.
  void ClickOn(const TOverlayBox& box) {
    Mouse(PlatformEvent::Type::MouseDown, box.Left + 3, box.Top + 3);
    Mouse(PlatformEvent::Type::MouseUp, box.Left + 3, box.Top + 3);
  }
  // F1, then a click on the Progress row.
  void OpenPage() {
    game().ToggleSettingsPanel();
    ClickOn(TSettingsPanel::RowBox(TSettingsRow::Progress));
    ASSERT_TRUE(page().IsOpen());
  }
  // Returns the index of the first line with this action whose label contains labelPart, or -1 if
  // there is none. An empty labelPart matches any label, because find("") returns 0.
  int LineOf(TProgressAction action, const std::string& labelPart = "") {
    for (size_t i = 0; i < page().Lines().size(); ++i) {
      const TProgressLine& line = page().Lines()[i];
      if (line.Action == action && line.Label.find(labelPart) != std::string::npos) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  // Down to the line, then Enter.
  void ActOn(int line) {
    ASSERT_GE(line, 0);
    Key(VK_HOME);
    for (int i = 0; i < line; ++i) Key(VK_DOWN);
    ASSERT_EQ(page().Selected(), line);
    Key(VK_RETURN);
  }
  // A progress file of another computer, in the game's folder.
  std::string OtherComputersFile(int progress, const std::string& name = "other.zsave") {
    // Volume 20 and smooth scaling differ from the fixture's settings, so an import that applies
    // them shows up in SoundVolume and in the window settings.
    TProgressContents c;
    c.Progress = progress;
    c.Settings = {{"ZVUK", "volume", "20"}, {"GRAFIKA", "scale", "smooth"}};
    c.Bests = {{"Campaign/1mission.mis", 0x1234, {700, 40, 9}}};
    return menu_.folder().Write(name, EncodeProgressFile(c));
  }
  // Reads the save file on disk, so a test can see whether an import wrote the reached mission or
  // left the file as it was.
  std::string SaveOnDisk() { return menu_.folder().Read("DATA/Campaign/Save.ini"); }

  MenuGame menu_;
};

TEST_F(ProgressPageTest, ExportsToTheChosenFolderAndListsTheFileToImport) {
  OpenPage();
  EXPECT_EQ(game().SettingsPanel.Value(TSettingsRow::Progress), "Mission 3");
  EXPECT_EQ(page().Facts().at(0), "Campaign: open to mission 3");
  EXPECT_EQ(page().Facts().size(), 3u) << "no storage line where the platform cannot tell";
  const int exportLine = LineOf(TProgressAction::ExportTo, "Game folder");
  ASSERT_GE(exportLine, 0);
  EXPECT_EQ(LineOf(TProgressAction::ImportFile), -1) << "no progress file yet";
  ActOn(exportLine);

  // Status is "Exported to " followed by the path written. That path must lie in the game folder,
  // and the rest of the text is taken as the file to read back.
  ASSERT_EQ(page().Status().rfind("Exported to " + menu_.folder().Path(), 0), 0u)
      << page().Status();
  const std::string written = page().Status().substr(std::string("Exported to ").size());
  TProgressContents read;
  std::string reason;
  ASSERT_TRUE(ReadProgressFile(written, read, reason)) << reason;
  EXPECT_EQ(read.Progress, 3);
  EXPECT_EQ(read.Settings, (std::vector<TSettingValue>{{"ZVUK", "volume", "50"}}));
  // The page lists it at once, to import.
  const int importLine = LineOf(TProgressAction::ImportFile);
  ASSERT_GE(importLine, 0);
  EXPECT_EQ(page().Lines()[importLine].Path, written);
  EXPECT_EQ(page().Lines()[importLine].Detail.rfind("Game folder, ", 0), 0u);
  // Esc goes back to the rows, a second closes the panel.
  Key(VK_ESCAPE);
  EXPECT_FALSE(page().IsOpen());
  EXPECT_TRUE(game().SettingsPanel.IsOpen());
}

TEST_F(ProgressPageTest, ImportingNeverLowersTheProgressAndShowsItAtOnce) {
  // The cases run in order on one game, and the reached mission becomes the larger of the current
  // one and the imported one. Importing 2 or 3 keeps 3, importing 5 raises it to 5, and importing
  // 4 after that keeps 5.
  const struct {
    int imported;
    int reachedAfter;
    const char* says;
  } cases[] = {
      {2, 3, "campaign stays at mission 3"},
      {3, 3, "campaign stays at mission 3"},
      {5, 5, "campaign open to mission 5"},
      {4, 5, "campaign stays at mission 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.imported);
    const std::string file = OtherComputersFile(c.imported);
    OpenPage();
    ActOn(LineOf(TProgressAction::ImportFile));
    EXPECT_NE(page().Status().find(c.says), std::string::npos) << page().Status();
    EXPECT_EQ(game().CampaignReached, c.reachedAfter);
    EXPECT_EQ(game().SettingsPanel.Value(TSettingsRow::Progress),
              "Mission " + std::to_string(c.reachedAfter));
    EXPECT_NE(SaveOnDisk().find("mise=" + std::to_string(c.reachedAfter)), std::string::npos)
        << SaveOnDisk();
    // With the file removed, the next case's file is the only ImportFile line the page lists.
    // Closing the panel lets OpenPage toggle it open again.
    std::filesystem::remove(file);
    game().ToggleSettingsPanel();
  }
  // The settings were taken and applied, the best too.
  EXPECT_EQ(game().SoundVolume, 20);
  EXPECT_EQ(game().Draw.WindowSettings.Scaling, FrameScaling::Smooth);
  EXPECT_EQ(menu_.platform().WindowSettings().Scaling, FrameScaling::Smooth);
  EXPECT_NE(menu_.folder().Read("Player.ini").find("volume=20"), std::string::npos);
  EXPECT_EQ(TBestTimes(game().BestTimesFile).Best("Campaign/1mission.mis", 0x1234)->Ticks, 700);
}

TEST_F(ProgressPageTest, ARefusedFileIsToldInWordsAndChangesNothing) {
  // Only the first 60 bytes of a valid encoding are written, so reading fails with "cut short".
  // Save, reached mission and volume must stay at their starting values.
  menu_.folder().Write("broken.zsave",
                       EncodeProgressFile(TProgressContents{5, {}, {}}).substr(0, 60));
  const std::string before = SaveOnDisk();
  OpenPage();
  ActOn(LineOf(TProgressAction::ImportFile));
  EXPECT_EQ(page().Status().rfind("Cannot import broken.zsave: it was cut short (", 0), 0u)
      << page().Status();
  EXPECT_EQ(game().CampaignReached, 3);
  EXPECT_EQ(SaveOnDisk(), before);
  EXPECT_EQ(game().SoundVolume, 50);
}

TEST_F(ProgressPageTest, APageDownloadsPicksAFileAndTellsWhetherStorageIsKept) {
  // Acting as a page, the page shows two lines: one downloads the progress and one asks the
  // platform to pick a file.
  menu_.platform().ActAsAPage(true);
  OpenPage();
  ASSERT_EQ(page().Lines().size(), 2u);
  EXPECT_EQ(page().Facts().back(), "Storage: the browser may clear it; export a copy to be safe");

  ClickOn(TProgressPage::LineBox(LineOf(TProgressAction::Download)));
  ASSERT_EQ(menu_.platform().Downloads().size(), 1u);
  const auto& download = menu_.platform().Downloads()[0];
  EXPECT_TRUE(NamesAProgressFile(download.Name)) << download.Name;
  EXPECT_EQ(page().Status(), "Downloading " + download.Name);
  TProgressContents read;
  std::string reason;
  // The downloaded bytes decode as a progress file holding the current mission, 3.
  ASSERT_TRUE(
      DecodeProgressFile(std::string(download.Bytes.begin(), download.Bytes.end()), read, reason))
      << reason;
  EXPECT_EQ(read.Progress, 3);

  ClickOn(TProgressPage::LineBox(LineOf(TProgressAction::PickFile)));
  EXPECT_EQ(menu_.platform().FilePicks(), (std::vector<std::string>{".zsave"}));
  EXPECT_EQ(page().Status(), "Choose the progress file to import");
  // What the page's chooser gives comes back as an import from outside.
  game().ImportProgressAndSay(OtherComputersFile(4));
  EXPECT_EQ(game().CampaignReached, 4);
  EXPECT_NE(page().Status().find("campaign open to mission 4"), std::string::npos);
  EXPECT_NE(std::find(menu_.platform().WrittenFiles().begin(),
                      menu_.platform().WrittenFiles().end(), game().PlayerSettingsFile),
            menu_.platform().WrittenFiles().end())
      << "the page keeps the imported settings in lasting storage";
  menu_.platform().SetStorageState(StorageKeeping::Kept);
  EXPECT_EQ(page().Facts().back(), "Storage: kept by the browser");
}

// Winning a mission while acting as a page asks the platform to keep storage at least once, and
// the state then reads Kept.
TEST_F(ProgressPageTest, AWonMissionAsksToKeepTheStorage) {
  menu_.platform().ActAsAPage(true);
  EXPECT_EQ(menu_.platform().KeepStorageAsked(), 0);
  menu_.Click(kSingleMission);
  menu_.Tick();
  menu_.Click(kStart);
  menu_.Tick(30);
  // 'e' and then 's' reach the mission's target, so MissionOver is set after a few ticks.
  game().FormKeyPress('e');
  menu_.Tick(10);
  game().FormKeyPress('s');  // the target reached with the cheat keys
  menu_.Tick(5);
  ASSERT_TRUE(game().MissionOver);
  EXPECT_GE(menu_.platform().KeepStorageAsked(), 1);
  EXPECT_EQ(menu_.platform().StorageState(), StorageKeeping::Kept);
}

TEST_F(ProgressPageTest, ADroppedFileIsImportedOrWatchedOrRefused) {
  PlatformEvent dropped;
  dropped.type = PlatformEvent::Type::FileDropped;
  dropped.Path = OtherComputersFile(5);
  // Only the event's path is used: the file goes straight to OpenDroppedFile. A good progress file
  // is imported and reported as a notice.
  game().OpenDroppedFile(dropped.Path);
  EXPECT_EQ(game().CampaignReached, 5);
  ASSERT_FALSE(game().Notices.Lines(false).empty());
  EXPECT_NE(game().Notices.Lines(false).back().find("campaign open to mission 5"),
            std::string::npos);

  const size_t messages = menu_.platform().Messages().size();
  // A dropped file that is neither .zsave nor .zrec gets a message and is not imported.
  game().OpenDroppedFile(menu_.folder().Write("notes.txt", "hello"));
  ASSERT_EQ(menu_.platform().Messages().size(), messages + 1);
  EXPECT_NE(menu_.platform().Messages().back().Text.find(
                "notes.txt is neither a progress file (.zsave) nor a flight recording (.zrec)"),
            std::string::npos);

  // A .zsave holding a plain save text is refused with a message, and the reached mission stays 5.
  game().OpenDroppedFile(menu_.folder().Write("foreign.zsave", "[ULOZENI]\r\nmise=9\r\n"));
  ASSERT_EQ(menu_.platform().Messages().size(), messages + 2);
  EXPECT_EQ(menu_.platform().Messages().back().Text,
            "Cannot import foreign.zsave: it is no Zerant progress file");
  EXPECT_EQ(game().CampaignReached, 5);
}

// Arguments ending in .zsave go to ProgressFile and ones ending in .zrec go to RecordingFile, in
// any letter case. A second .zsave is an error, and after "--" a name that starts with a dash is
// still a file.
TEST(ProgressCommandLine, AProgressFileIsTakenToImport) {
  const struct {
    std::vector<std::string> args;
    std::string progress, recording, error;
  } cases[] = {
      {{"Zerant progress.zsave"}, "Zerant progress.zsave", "", ""},
      {{"--mute", "a.ZSAVE", "b.zrec"}, "a.ZSAVE", "b.zrec", ""},
      {{"a.zsave", "b.zsave"}, "a.zsave", "", "unexpected argument 'b.zsave'"},
      {{"--", "-x.zsave"}, "-x.zsave", "", ""},
  };
  for (const auto& c : cases) {
    const TCommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.ProgressFile, c.progress) << ::testing::PrintToString(c.args);
    EXPECT_EQ(line.RecordingFile, c.recording) << ::testing::PrintToString(c.args);
    EXPECT_EQ(line.Error, c.error) << ::testing::PrintToString(c.args);
  }
  EXPECT_NE(UsageText().find("PROGRESS.zsave"), std::string::npos);
}

}  // namespace
}  // namespace zerant
