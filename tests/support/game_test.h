// A fresh game without start-up, on the headless platform, with its data
// folders in a temporary directory the test writes files into: for what
// needs the game around the world (reading mission and ship files, the
// flight screen, the game's sounds). The world's own rules are tested on the
// world alone (tests/world/world_alone_fixture.h).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/files/fs_path.h"
#include "media/platform/headless/headless_platform.h"
#include "shell/game_window.h"
#include "support/system.h"

namespace zerant::game_test {

class TempFolder {
 public:
  TempFolder() : folder_(testing::MakeTemporaryFolder("zerant-world-")) {}
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FsPath(folder_), ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder with a trailing separator, as the game's folder names end.
  std::string Folder() const { return folder_; }
  void Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = FsPath(folder_ + name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  std::string folder_;
};

class GameTest : public ::testing::Test {
 protected:
  GameTest() : game(platform, temp.Folder() + "zerant", {}, temp.Folder()) {
    game.DataFolder = temp.Folder() + "DATA/";
    game.CampaignFolder = temp.Folder() + "DATA/Campaign/";
    game.LanguageFolder = temp.Folder() + "Lang/";
    game.SoundOn = false;
    temp.Write("Lang/none.txt", "No description\r\n");
  }

  // The draws the sequence would give from its present position.
  TRandom Sequence() const { return game.RandomSequence; }

  TempFolder temp;
  HeadlessPlatform platform;
  TGameWindow game;
};

}  // namespace zerant::game_test
