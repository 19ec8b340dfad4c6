/*
 * Works out where the game's files live. ChooseFileLayout picks the portable layout when
 * --portable is given or a "portable" file sits beside the program, and the installed layout
 * otherwise. Portable puts every player file in one game folder. Installed reads the data set from
 * a searched folder and puts progress, settings, pictures, log and recordings under the user's own
 * folders. InstalledDataFolders builds that search list, and CreateFolderFor makes a file's parent
 * folders before it is written.
 */
#include "content/file_layout.h"

#include <filesystem>

#include "base/files/file_search.h"
#include "base/files/fs_path.h"
#include "base/text/paths.h"
#include "media/errors.h"

namespace zerant {

namespace {

constexpr const char* kPortableMarker = "portable";
constexpr const char* kSaveFileName = "Save.ini";
constexpr const char* kGameFolderName = "zerant";
constexpr const char* kLogFileName = "zerant.log";
constexpr const char* kRecordingsFolderName = "recordings/";

std::string InstalledGameFolder(const TLayoutRequest& request) {
  // An explicit --data folder is used even when it does not exist; the search runs only without
  // it.
  if (!request.DataFolderOption.empty()) return WithTrailingSlash(request.DataFolderOption);
  for (const std::string& folder : request.InstalledDataFolders) {
    if (FolderExists(folder)) return WithTrailingSlash(folder);
  }
  // Nothing found: start-up names the first place it looked.
  if (!request.InstalledDataFolders.empty()) {
    // No candidate exists, so start-up's missing-data error names the first place searched.
    return WithTrailingSlash(request.InstalledDataFolders.front());
  }
  return WithTrailingSlash(request.ProgramFolder);
}

}  // namespace

std::string TFileLayout::SaveFileIn(const std::string& campaignFolder) const {
  // In the portable layout SaveFile stays empty, so the progress is the campaign folder's own
  // file: "DATA/Campaign/" gives "DATA/Campaign/Save.ini".
  return SaveFile.empty() ? campaignFolder + kSaveFileName : SaveFile;
}

std::string TFileLayout::StartingSaveFileIn(const std::string& campaignFolder) const {
  return Kind == TLayoutKind::Installed ? campaignFolder + kSaveFileName : std::string();
}

TFileLayout PortableLayout(const std::string& gameFolder) {
  TFileLayout layout;
  layout.Kind = TLayoutKind::Portable;
  layout.GameFolder = WithTrailingSlash(gameFolder);
  layout.PlayerSettingsFile = layout.GameFolder + "Player.ini";
  layout.PicturesFolder = layout.GameFolder;
  layout.LogFile = layout.GameFolder + kLogFileName;
  layout.RecordingsFolder = layout.GameFolder + kRecordingsFolderName;
  // Only the game folder at this point; ChooseFileLayout puts the player's desktop, documents and
  // downloads ahead of it.
  layout.ExchangeFolders = {{"Game folder", layout.GameFolder}};
  return layout;
}

TFileLayout ChooseFileLayout(const TLayoutRequest& request, const os::TEnvironment& environment) {
  const std::string programFolder = WithTrailingSlash(request.ProgramFolder);
  const os::TUserFolders user = os::UserFolders(environment);
  // The player's own places first, then the game's folder.
  const std::vector<TExchangeFolder> places = {
      {"Desktop", user.Desktop}, {"Documents", user.Documents}, {"Downloads", user.Downloads}};
  // The marker is looked for beside the program, never in the --data folder.
  if (request.PortableOption || FileExists(programFolder + kPortableMarker)) {
    // --data moves the whole portable world, progress included.
    TFileLayout layout =
        PortableLayout(request.DataFolderOption.empty() ? programFolder : request.DataFolderOption);
    // Inserted at the front so the player's own places are listed before the game folder.
    layout.ExchangeFolders.insert(layout.ExchangeFolders.begin(), places.begin(), places.end());
    return layout;
  }
  TFileLayout layout;
  layout.Kind = TLayoutKind::Installed;
  layout.GameFolder = InstalledGameFolder(request);
  const std::string gameFolder = os::OwnFolderName(kGameFolderName) + "/";
  layout.SaveFile = user.Data + gameFolder + kSaveFileName;
  layout.PlayerSettingsFile = user.Settings + gameFolder + "Options.ini";
  layout.PicturesFolder = user.Pictures + gameFolder;
  layout.LogFile = user.Data + gameFolder + kLogFileName;
  layout.RecordingsFolder = user.Data + gameFolder + kRecordingsFolderName;
  layout.ExchangeFolders = places;
  // In the installed layout the "Game folder" entry is the player's data folder beside the
  // progress, not the read-only data set.
  layout.ExchangeFolders.push_back({"Game folder", user.Data + gameFolder});
  return layout;
}

std::vector<std::string> InstalledDataFolders(const std::string& programFolder,
                                              const std::string& relativeDataFolder,
                                              const std::string& configuredDataFolder) {
  std::vector<std::string> folders;
  if (!relativeDataFolder.empty()) {
    const std::filesystem::path beside =
        FsPath(WithTrailingSlash(programFolder) + relativeDataFolder);
    // Normalising collapses the relative part: "/opt/zerant/bin/" with "../share/zerant" gives
    // "/opt/zerant/share/zerant/".
    folders.push_back(WithTrailingSlash(Utf8Path(beside.lexically_normal())));
  }
  if (!configuredDataFolder.empty()) {
    const std::string configured = WithTrailingSlash(configuredDataFolder);
    // A configured folder equal to the one found beside the program is dropped. Both are compared
    // with a trailing slash, but only the first was normalised.
    if (folders.empty() || folders.front() != configured) folders.push_back(configured);
  }
  return folders;
}

void CreateFolderFor(const std::string& filePath) {
  const std::filesystem::path folder = FsPath(filePath).parent_path();
  // A bare file name has no folder part, so there is nothing to create.
  if (folder.empty()) return;
  std::error_code error;
  // The error_code overload reports a failure instead of throwing, and a folder that already
  // exists is not an error.
  std::filesystem::create_directories(folder, error);
  if (error) {
    throw Exception(Format("Unable to create folder %s: %s",
                           WithTrailingSlash(Utf8Path(folder)).c_str(), error.message().c_str()));
  }
}

std::string ProgramFolderOf(const std::string& programPath) {
  const std::string folder = FolderOf(programPath);
  // A path with no folder part, such as "zerant", gives "./" so later joins stay relative to the
  // current folder.
  return folder.empty() ? std::string("./") : folder;
}

}  // namespace zerant
