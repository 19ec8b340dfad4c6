// The player's folders: the roaming AppData folder for progress and settings,
// the Pictures known folder for screenshots, the Desktop, Documents and
// Downloads known folders for files the player takes along.
// windows.h first: the others build on it.
// clang-format off
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

#include "base/os/system.h"
#include "base/os/windows/wide.h"
#include "base/text/paths.h"

namespace zerant::os {

namespace {

std::string KnownFolder(const KNOWNFOLDERID& id) {
  wchar_t* path = nullptr;
  std::string folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) {
    folder = WithTrailingSlash(GamePath(std::wstring(path)));
  }
  ::CoTaskMemFree(path);
  return folder;
}

// The folder an environment variable names, when it names a full path.
std::string FromVariable(const TEnvironment& environment, const std::string& variable) {
  const std::string value = environment(variable);
  return IsAbsolutePath(value) ? WithTrailingSlash(GamePath(Wide(value))) : std::string();
}

}  // namespace

TUserFolders UserFolders(const TEnvironment& environment) {
  TUserFolders folders;
  // APPDATA names the roaming AppData folder; the environment given (a
  // test's, say) may move it.
  folders.Data = FromVariable(environment, "APPDATA");
  if (folders.Data.empty()) folders.Data = KnownFolder(FOLDERID_RoamingAppData);
  if (folders.Data.empty()) folders.Data = FromVariable(environment, "HOME") + "AppData/Roaming/";
  folders.Settings = folders.Data;
  // No variable names the pictures folder: the known folder is where the
  // player has put it (moved to another disk, say).
  folders.Pictures = KnownFolder(FOLDERID_Pictures);
  if (folders.Pictures.empty()) folders.Pictures = FromVariable(environment, "HOME") + "Pictures/";
  // The same for the folders a player keeps files in; USERPROFILE holds
  // them when the system does not say.
  const std::string profile = FromVariable(environment, "USERPROFILE");
  folders.Desktop = KnownFolder(FOLDERID_Desktop);
  if (folders.Desktop.empty() && !profile.empty()) folders.Desktop = profile + "Desktop/";
  folders.Documents = KnownFolder(FOLDERID_Documents);
  if (folders.Documents.empty() && !profile.empty()) folders.Documents = profile + "Documents/";
  folders.Downloads = KnownFolder(FOLDERID_Downloads);
  if (folders.Downloads.empty() && !profile.empty()) folders.Downloads = profile + "Downloads/";
  return folders;
}

std::string OwnFolderName(const std::string& programName) {
  // Windows' programs capitalise their folders' names ("%APPDATA%\Zerant").
  std::string name = programName;
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 32);
  return name;
}

}  // namespace zerant::os
