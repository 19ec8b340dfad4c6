// The game in the installed layout, for the player whose home is a folder
// of the test's own: the fixture of installed_game_test.cpp and of its
// Linux-only cases.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "base/files/fs_path.h"
#include "base/os/system.h"
#include "content/file_layout.h"
#include "content/profile_file.h"
#include "shell/application.h"
#include "support/menu_game.h"

namespace zerant::menutest {

namespace fs = std::filesystem;
using zerant::testing::TempFolder;

// The environment of a player whose home is home: on Windows its AppData
// too (the pictures folder is the system's own).
inline os::TEnvironment PlayerEnvironment(const TempFolder& home) {
  const std::string homePath = home.Path();
  return [homePath](const std::string& name) {
    if (name == "HOME") return homePath;
    if (name == "APPDATA") return homePath + "AppData/Roaming";
    return std::string();
  };
}

inline void WriteFile(const std::string& path, const std::string& contents) {
  fs::create_directories(FsPath(path).parent_path());
  std::ofstream(FsPath(path), std::ios::binary) << contents;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(FsPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string Save(int mission) {
  return "[ULOZENI]\r\nmise=" + std::to_string(mission) + "\r\n";
}

// Every file of a folder with its contents.
inline std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(FsPath(folder))) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[Utf8Path(entry.path())] = std::string(std::istreambuf_iterator<char>(in), {});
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
    const TFileLayout layout = ChooseFileLayout(request, PlayerEnvironment(home));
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
  // The player's own folders as the system has them under home_ (the XDG
  // folders on Linux, AppData on Windows).
  os::TUserFolders Folders() const { return os::UserFolders(PlayerEnvironment(home_)); }
  std::string ProgressFolder() const { return Folders().Data + os::OwnFolderName("zerant") + "/"; }
  std::string SaveFile() const { return ProgressFolder() + "Save.ini"; }
  std::string SettingsFile() const {
    return Folders().Settings + os::OwnFolderName("zerant") + "/Options.ini";
  }
  int SavedProgress() const { return TIniFile(SaveFile()).ReadInteger("ULOZENI", "mise", -1); }

  TempFolder data_;
  TempFolder home_;
};

}  // namespace zerant::menutest
