// Where the game's files live. Two layouts:
//  - portable: everything in the game folder, as the classic data set has it
//    ("Options.ini" beside the program, "Save.ini" in DATA/Campaign), chosen
//    by a file named "portable" beside the program or by --portable;
//  - installed: the data set read-only from the install (share/zerant), the
//    player's progress, settings and pictures in the user's own folders (the
//    XDG folders on Linux).
#pragma once

#include <string>
#include <vector>

#include "base/os/system.h"

namespace zerant {

enum class TLayoutKind { Portable, Installed };

// What decides the layout: where the program is and what the command line said.
struct TLayoutRequest {
  std::string ProgramFolder;     // the program file's folder
  std::string DataFolderOption;  // --data DIR; empty when not given
  bool PortableOption = false;   // --portable
  // Where an installed game looks for its data set, in order (from the
  // program's own location first, then the folder configured at build time).
  std::vector<std::string> InstalledDataFolders;
};

// A folder a progress file is exported to or imported from, and what the
// player calls it.
struct TExchangeFolder {
  std::string Name;  // "Desktop", "Documents", "Downloads", "Game folder"
  std::string Path;  // ends in '/'
};

struct TFileLayout {
  TLayoutKind Kind = TLayoutKind::Portable;
  // The data set's root: "Options.ini", DATA/ and the language folders. The
  // game calls it ProgramFolder, since it is the program's folder when portable.
  std::string GameFolder;
  // The player's progress. Empty in the portable layout: it is then the
  // campaign folder's own "Save.ini".
  std::string SaveFile;
  // The player's settings, read over "Options.ini" key by key; the only
  // settings file the game writes.
  std::string PlayerSettingsFile;
  // Where the player's screenshots go.
  std::string PicturesFolder;
  // Where a failed start-up writes its whole story, beside the progress.
  std::string LogFile;
  // The player's flight recordings, beside the progress (beside the program
  // when portable).
  std::string RecordingsFolder;
  // Where the settings panel exports progress files to and looks for them
  // to import: the player's desktop, documents and downloads (installed or
  // portable alike), and the folder of the game's own files.
  std::vector<TExchangeFolder> ExchangeFolders;

  // The player's save file, given the data set's campaign folder.
  std::string SaveFileIn(const std::string& campaignFolder) const;
  // The progress a new player starts from when SaveFile does not exist yet:
  // in the installed layout a "Save.ini" copied into the data set from an old
  // installation (read, never changed); none when portable.
  std::string StartingSaveFileIn(const std::string& campaignFolder) const;
};

// The classic layout, all in one folder.
TFileLayout PortableLayout(const std::string& gameFolder);

// The folder of the program's file; the current folder when the path has none.
std::string ProgramFolderOf(const std::string& programPath);

// Portable when the program folder holds a file named "portable" or when
// --portable is given; installed otherwise, with the player's files in the
// user's folders the environment names.
TFileLayout ChooseFileLayout(const TLayoutRequest& request, const os::TEnvironment& environment);

// The folders an installed program looks in for its data set: relativeDataFolder
// taken from programFolder, then configuredDataFolder.
std::vector<std::string> InstalledDataFolders(const std::string& programFolder,
                                              const std::string& relativeDataFolder,
                                              const std::string& configuredDataFolder);

// Creates the folder that will hold filePath (and its parents) when missing.
// Raises Exception "Unable to create folder %s: %s" with the reason.
void CreateFolderFor(const std::string& filePath);

}  // namespace zerant
