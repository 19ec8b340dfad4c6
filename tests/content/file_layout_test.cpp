// Where the files live: portable beside the program (the installed layout's
// XDG folders: file_layout_xdg_test.cpp; Windows': base/os/windows_system_test.cpp).
#include "content/file_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "media/errors.h"
#include "support/temp_folder.h"

namespace zerant {
namespace {

using testing::TempFolder;

// The lambda holds its own copy of the map, so the environment outlives the argument; any name not
// in the map reads as an empty string.
os::TEnvironment FakeEnvironment(std::map<std::string, std::string> values) {
  return [values](const std::string& name) {
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
  };
}

TEST(FileLayout, PortableMarkerOrOptionKeepsEverythingInTheGameFolder) {
  TempFolder folder;
  const std::string program = folder.MakeFolder("game");
  const os::TEnvironment env = FakeEnvironment({{"HOME", "/home/p"}});

  TLayoutRequest request;
  request.ProgramFolder = program;
  request.InstalledDataFolders = {folder.Path() + "share/zerant/"};
  // With neither the marker nor the option, the layout is Installed even though the listed data
  // folder does not exist.
  EXPECT_EQ(ChooseFileLayout(request, env).Kind, TLayoutKind::Installed);

  request.PortableOption = true;
  TFileLayout layout = ChooseFileLayout(request, env);
  EXPECT_EQ(layout.Kind, TLayoutKind::Portable);

  request.PortableOption = false;
  // Only the presence of a file named "portable" in the program folder counts; it is written
  // empty.
  folder.Write("game/portable", "");
  layout = ChooseFileLayout(request, env);
  EXPECT_EQ(layout.Kind, TLayoutKind::Portable);
  EXPECT_EQ(layout.GameFolder, program);
  EXPECT_EQ(layout.PlayerSettingsFile, program + "Player.ini");
  EXPECT_EQ(layout.PicturesFolder, program);
  EXPECT_EQ(layout.SaveFileIn(program + "DATA/Campaign/"), program + "DATA/Campaign/Save.ini");
  // A portable save already lies in the campaign folder, so there is no starting save to copy
  // from.
  EXPECT_EQ(layout.StartingSaveFileIn(program + "DATA/Campaign/"), "");

  // --data moves the whole portable world.
  request.DataFolderOption = folder.Path() + "elsewhere";
  // The option replaces the program folder as the game folder and gains a trailing slash; the
  // player settings follow it.
  layout = ChooseFileLayout(request, env);
  EXPECT_EQ(layout.GameFolder, folder.Path() + "elsewhere/");
  EXPECT_EQ(layout.PlayerSettingsFile, folder.Path() + "elsewhere/Player.ini");
}

TEST(FileLayout, CreateFolderForMakesTheParentsOrNamesThePathItCouldNotMake) {
  TempFolder folder;
  CreateFolderFor(folder.Path() + "a/b/c/Save.ini");
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() + "a/b/c"));
  // A second call on a folder that exists must not throw.
  CreateFolderFor(folder.Path() + "a/b/c/Save.ini");  // already there: nothing to do

  folder.Write("file", "not a folder");
  try {
    // "file" is a regular file, so no folder can be made beneath it.
    CreateFolderFor(folder.Path() + "file/zerant/Save.ini");
    FAIL() << "no error";
  } catch (const Exception& error) {
    const std::string message = error.Message();
    // rfind at position 0 tests for a prefix: the message names the folder it could not make, with
    // its trailing slash.
    EXPECT_EQ(message.rfind("Unable to create folder " + folder.Path() + "file/zerant/: ", 0), 0u)
        << message;
    // After the colon, the message must also give a reason.
    EXPECT_GT(message.size(),
              ("Unable to create folder " + folder.Path() + "file/zerant/: ").size());
  }
}

}  // namespace
}  // namespace zerant
