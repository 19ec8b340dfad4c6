/*
 * Decides where the game reads its data and keeps progress, settings and screenshots.
 * ChooseFileLayout picks a portable layout, with everything in one folder, when asked or when a
 * marker file sits beside the program. Otherwise it builds an installed layout under the XDG base
 * folders, taking the data folder from --data or from the first candidate that exists. Environment
 * lookups go through a TEnvironment function passed in; ProcessEnvironment supplies one based on
 * getenv. Folder paths built here end in '/', and the string joins rely on that.
 */
#include "shell/file_layout.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/files/file_search.h"
#include "media/errors.h"

namespace zerant {

namespace {

constexpr const char* kPortableMarker = "portable";
constexpr const char* kSaveFileName = "Save.ini";
constexpr const char* kGameFolderName = "zerant";

bool IsAbsolute(const std::string& path) {
  // Only a leading '/' counts as absolute; an empty path is relative.
  return !path.empty() && path[0] == '/';
}

// A base folder of the XDG scheme: the variable when it holds an absolute
// path (relative ones are to be ignored), else the fallback under HOME.
std::string XdgFolder(const TEnvironment& environment, const std::string& variable,
                      const std::string& fallbackUnderHome) {
  const std::string value = environment(variable);
  if (IsAbsolute(value)) return WithTrailingSlash(value);
  // Example: with XDG_DATA_HOME unset and HOME=/home/p, the base is /home/p/.local/share/. An
  // empty HOME gives /.local/share/.
  return WithTrailingSlash(environment("HOME")) + fallbackUnderHome;
}

// XDG_PICTURES_DIR from the user's "user-dirs.dirs" (lines like
// XDG_PICTURES_DIR="$HOME/Pictures"); empty when it names none.
std::string PicturesFromUserDirs(const std::string& configHome, const std::string& home) {
  std::ifstream file(configHome + "user-dirs.dirs");
  const std::string prefix = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(file, line);) {
    // Only the first line that starts exactly with the prefix is used, even if it then proves
    // unusable. Lines with leading spaces or an 'export' in front are skipped.
    if (line.rfind(prefix, 0) != 0) continue;
    const size_t close = line.find('"', prefix.size());
    if (close == std::string::npos) return {};
    std::string value = line.substr(prefix.size(), close - prefix.size());
    // Only a leading $HOME is expanded. Trailing slashes are first dropped from HOME, so
    // '$HOME/Pictures' with HOME=/home/p/ gives /home/p/Pictures.
    if (value.rfind("$HOME", 0) == 0) {
      std::string base = home;
      while (base.size() > 1 && base.back() == '/') base.pop_back();
      value = base + value.substr(5);
    }
    // A pictures folder set to the home folder itself means "none" there.
    if (!IsAbsolute(value) || WithTrailingSlash(value) == WithTrailingSlash(home)) return {};
    return WithTrailingSlash(value);
  }
  return {};
}

std::string PicturesFolder(const TEnvironment& environment, const std::string& configHome) {
  const std::string home = environment("HOME");
  // An absolute XDG_PICTURES_DIR in the environment wins over the user-dirs file. Either way the
  // game's own subfolder is appended, for example /home/p/Pictures/zerant/.
  std::string base = environment("XDG_PICTURES_DIR");
  if (IsAbsolute(base)) {
    base = WithTrailingSlash(base);
  } else {
    base = PicturesFromUserDirs(configHome, home);
    if (base.empty()) base = WithTrailingSlash(home) + "Pictures/";
  }
  return base + kGameFolderName + "/";
}

std::string InstalledGameFolder(const TLayoutRequest& request) {
  // --data is taken without checking that the folder exists.
  if (!request.DataFolderOption.empty()) return WithTrailingSlash(request.DataFolderOption);
  for (const std::string& folder : request.InstalledDataFolders) {
    if (FolderExists(folder)) return WithTrailingSlash(folder);
  }
  // Nothing found: start-up names the first place it looked.
  if (!request.InstalledDataFolders.empty()) {
    return WithTrailingSlash(request.InstalledDataFolders.front());
  }
  // With no candidates at all, the program's own folder is used.
  return WithTrailingSlash(request.ProgramFolder);
}

}  // namespace

std::string WithTrailingSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

TEnvironment ProcessEnvironment() {
  return [](const std::string& name) -> std::string {
    // A variable that is set is returned as it is, even when empty. Only an unset HOME falls back
    // to the password database.
    if (const char* value = std::getenv(name.c_str())) return value;
    if (name == "HOME") {
      if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    }
    return {};
  };
}

std::string TFileLayout::SaveFileIn(const std::string& campaignFolder) const {
  // An empty SaveFile, as in the portable layout, puts the save in the given campaign folder;
  // otherwise the fixed path wins.
  return SaveFile.empty() ? campaignFolder + kSaveFileName : SaveFile;
}

std::string TFileLayout::StartingSaveFileIn(const std::string& campaignFolder) const {
  // Only an installed layout has a starting save, the save file in the given campaign folder. A
  // portable layout gives an empty path.
  return Kind == TLayoutKind::Installed ? campaignFolder + kSaveFileName : std::string();
}

TFileLayout PortableLayout(const std::string& gameFolder) {
  TFileLayout layout;
  layout.Kind = TLayoutKind::Portable;
  layout.GameFolder = WithTrailingSlash(gameFolder);
  layout.PlayerSettingsFile = layout.GameFolder + "Player.ini";
  // Screenshots go straight into the game folder, with no subfolder. SaveFile stays empty, so
  // progress lives in the campaign folder.
  layout.PicturesFolder = layout.GameFolder;
  return layout;
}

TFileLayout ChooseFileLayout(const TLayoutRequest& request, const TEnvironment& environment) {
  const std::string programFolder = WithTrailingSlash(request.ProgramFolder);
  // The marker is looked for beside the program, even when --data points elsewhere.
  if (request.PortableOption || FileExists(programFolder + kPortableMarker)) {
    // --data moves the whole portable world, progress included.
    return PortableLayout(request.DataFolderOption.empty() ? programFolder
                                                           : request.DataFolderOption);
  }
  TFileLayout layout;
  layout.Kind = TLayoutKind::Installed;
  layout.GameFolder = InstalledGameFolder(request);
  const std::string dataHome = XdgFolder(environment, "XDG_DATA_HOME", ".local/share/");
  const std::string configHome = XdgFolder(environment, "XDG_CONFIG_HOME", ".config/");
  layout.SaveFile = dataHome + kGameFolderName + "/" + kSaveFileName;
  layout.PlayerSettingsFile = configHome + kGameFolderName + "/Options.ini";
  layout.PicturesFolder = PicturesFolder(environment, configHome);
  return layout;
}

std::vector<std::string> InstalledDataFolders(const std::string& programFolder,
                                              const std::string& relativeDataFolder,
                                              const std::string& configuredDataFolder) {
  std::vector<std::string> folders;
  if (!relativeDataFolder.empty()) {
    const std::filesystem::path beside =
        std::filesystem::path(WithTrailingSlash(programFolder) + relativeDataFolder);
    // lexically_normal folds '..' parts without touching the disk. A program folder /opt/z/bin/
    // with '../share/zerant' gives /opt/z/share/zerant/.
    folders.push_back(WithTrailingSlash(beside.lexically_normal().string()));
  }
  if (!configuredDataFolder.empty()) {
    const std::string configured = WithTrailingSlash(configuredDataFolder);
    // The configured folder is skipped only when it equals the first entry exactly, once its slash
    // is added. Two spellings of one folder both stay.
    if (folders.empty() || folders.front() != configured) folders.push_back(configured);
  }
  return folders;
}

void CreateFolderFor(const std::string& filePath) {
  const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
  // A bare file name has no parent folder, so nothing is created.
  if (folder.empty()) return;
  std::error_code error;
  // create_directories makes every missing level and reports no error when the folder already
  // exists. Any failure raises an Exception naming the folder and the system's message.
  std::filesystem::create_directories(folder, error);
  if (error) {
    throw Exception(Format("Unable to create folder %s: %s",
                           WithTrailingSlash(folder.string()).c_str(), error.message().c_str()));
  }
}

}  // namespace zerant
