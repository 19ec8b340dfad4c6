// The installed layout on a POSIX system: the player's files in the XDG
// folders (not built for Windows, whose folders are AppData and Pictures:
// tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <map>

#include "content/file_layout.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

using testing::TempFolder;

os::TEnvironment FakeEnvironment(std::map<std::string, std::string> values) {
  return [values](const std::string& name) {
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
  };
}

TEST(FileLayout, InstalledPlayerFilesFollowTheXdgFolders) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    std::string save, settings, pictures;
  };
  // Three cases: defaults under HOME; XDG variables overriding them, where the slash already on
  // "/c/" is not doubled; and relative XDG paths, which fall back to the HOME defaults.
  const Case cases[] = {
      {"defaults under HOME",
       {{"HOME", "/home/p"}},
       "/home/p/.local/share/zerant/Save.ini",
       "/home/p/.config/zerant/Options.ini",
       "/home/p/Pictures/zerant/"},
      {"XDG variables",
       {{"HOME", "/home/p"},
        {"XDG_DATA_HOME", "/d"},
        {"XDG_CONFIG_HOME", "/c/"},
        {"XDG_PICTURES_DIR", "/pics"}},
       "/d/zerant/Save.ini",
       "/c/zerant/Options.ini",
       "/pics/zerant/"},
      {"relative XDG paths are ignored",
       {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "d"}, {"XDG_CONFIG_HOME", "./c"}},
       "/home/p/.local/share/zerant/Save.ini",
       "/home/p/.config/zerant/Options.ini",
       "/home/p/Pictures/zerant/"},
  };
  for (const Case& c : cases) {
    TLayoutRequest request;
    // A program folder that does not exist, no data candidates and no portable marker still give
    // the Installed layout.
    request.ProgramFolder = "/nowhere/bin/";
    const TFileLayout layout = ChooseFileLayout(request, FakeEnvironment(c.env));
    EXPECT_EQ(layout.Kind, TLayoutKind::Installed) << c.what;
    EXPECT_EQ(layout.SaveFile, c.save) << c.what;
    // In the installed layout the campaign folder passed in is ignored, and the save is always the
    // one in the XDG data folder.
    EXPECT_EQ(layout.SaveFileIn("/any/Campaign/"), c.save) << c.what;
    EXPECT_EQ(layout.PlayerSettingsFile, c.settings) << c.what;
    EXPECT_EQ(layout.PicturesFolder, c.pictures) << c.what;
  }
}

TEST(FileLayout, PicturesFolderFromTheUserDirsFile) {
  TempFolder home;
  // The comment line and the desktop entry are skipped; "$HOME" is expanded, and the non-ASCII
  // folder name is kept as written.
  home.Write(".config/user-dirs.dirs",
             "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
             "XDG_PICTURES_DIR=\"$HOME/Obrázky\"\n");
  TLayoutRequest request;
  request.ProgramFolder = "/nowhere/bin/";
  const TFileLayout layout = ChooseFileLayout(request, FakeEnvironment({{"HOME", home.Path()}}));
  EXPECT_EQ(layout.PicturesFolder, home.Path() + "Obrázky/zerant/");
}

// Progress files go to and come from the player's desktop, documents and
// downloads (as "user-dirs.dirs" or the variables name them) and the
// game's own folder, installed or portable.
TEST(FileLayout, ExchangeFoldersAreThePlayersOwnPlacesAndTheGamesFolder) {
  TempFolder home;
  // A documents folder equal to HOME itself is not used: the expected list falls back to
  // HOME/Documents.
  home.Write(".config/user-dirs.dirs",
             "XDG_DESKTOP_DIR=\"$HOME/Plocha\"\nXDG_DOCUMENTS_DIR=\"$HOME/\"\n");
  TLayoutRequest request;
  request.ProgramFolder = "/nowhere/bin/";
  auto listed = [](const TFileLayout& layout) {
    std::vector<std::string> text;
    for (const TExchangeFolder& f : layout.ExchangeFolders) text.push_back(f.Name + " " + f.Path);
    return text;
  };
  const std::string h = home.Path();
  // The desktop comes from the file and the downloads from the variable, which gains a trailing
  // slash; the installed game folder is the XDG data folder.
  EXPECT_EQ(
      listed(
          ChooseFileLayout(request, FakeEnvironment({{"HOME", h}, {"XDG_DOWNLOAD_DIR", "/dl"}}))),
      (std::vector<std::string>{"Desktop " + h + "Plocha/", "Documents " + h + "Documents/",
                                "Downloads /dl/", "Game folder " + h + ".local/share/zerant/"}));
  // In the portable layout the game folder is the program folder, while the player's places come
  // from the HOME defaults, since /home/p has no user-dirs file.
  request.PortableOption = true;
  request.ProgramFolder = "/games/zerant/";
  EXPECT_EQ(
      listed(ChooseFileLayout(request, FakeEnvironment({{"HOME", "/home/p"}}))),
      (std::vector<std::string>{"Desktop /home/p/Desktop/", "Documents /home/p/Documents/",
                                "Downloads /home/p/Downloads/", "Game folder /games/zerant/"}));
}

TEST(FileLayout, InstalledDataIsTheFirstFolderThatExistsOrTheDataOption) {
  TempFolder folder;
  const std::string program = folder.MakeFolder("usr/bin");
  // The relative candidate is resolved against the program folder and the absolute one is kept;
  // both end in a slash, in the order given.
  const std::vector<std::string> candidates =
      InstalledDataFolders(program, "../share/zerant", folder.Path() + "opt/zerant");
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], folder.Path() + "usr/share/zerant/");
  EXPECT_EQ(candidates[1], folder.Path() + "opt/zerant/");

  TLayoutRequest request;
  request.ProgramFolder = program;
  request.InstalledDataFolders = candidates;
  const os::TEnvironment env = FakeEnvironment({{"HOME", "/home/p"}});
  // None there: start-up reports the first place looked at.
  EXPECT_EQ(ChooseFileLayout(request, env).GameFolder, candidates[0]);
  folder.MakeFolder("opt/zerant");
  EXPECT_EQ(ChooseFileLayout(request, env).GameFolder, candidates[1]);
  folder.MakeFolder("usr/share/zerant");
  EXPECT_EQ(ChooseFileLayout(request, env).GameFolder, candidates[0]);

  // The data option overrides every candidate, but the save stays in the player's XDG data folder.
  request.DataFolderOption = "/my/data";
  const TFileLayout layout = ChooseFileLayout(request, env);
  EXPECT_EQ(layout.GameFolder, "/my/data/");
  EXPECT_EQ(layout.SaveFile, "/home/p/.local/share/zerant/Save.ini");
  // A data set carried over from an old installation starts the progress.
  EXPECT_EQ(layout.StartingSaveFileIn("/my/data/DATA/Campaign/"),
            "/my/data/DATA/Campaign/Save.ini");
}

}  // namespace
}  // namespace zerant
