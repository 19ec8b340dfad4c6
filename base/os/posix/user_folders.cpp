// The player's folders of the XDG scheme: XDG_DATA_HOME, XDG_CONFIG_HOME and
// the pictures, desktop, documents and download folders (XDG_PICTURES_DIR and
// the like, or the ones "user-dirs.dirs" names).
#include <fstream>

#include "base/os/system.h"
#include "base/text/paths.h"

namespace zerant::os {

namespace {

// A base folder of the XDG scheme: the variable when it holds an absolute
// path (relative ones are to be ignored), else the fallback under HOME.
std::string XdgFolder(const TEnvironment& environment, const std::string& variable,
                      const std::string& fallbackUnderHome) {
  const std::string value = environment(variable);
  if (IsAbsolutePath(value)) return WithTrailingSlash(value);
  return WithTrailingSlash(environment("HOME")) + fallbackUnderHome;
}

// A folder from the user's "user-dirs.dirs" (lines like
// XDG_PICTURES_DIR="$HOME/Pictures"); empty when it names none.
std::string FromUserDirs(const std::string& configHome, const std::string& home,
                         const std::string& variable) {
  std::ifstream file(configHome + "user-dirs.dirs");
  const std::string prefix = variable + "=\"";
  for (std::string line; std::getline(file, line);) {
    if (line.rfind(prefix, 0) != 0) continue;
    const size_t close = line.find('"', prefix.size());
    if (close == std::string::npos) return {};
    std::string value = line.substr(prefix.size(), close - prefix.size());
    if (value.rfind("$HOME", 0) == 0) {
      std::string base = home;
      while (base.size() > 1 && base.back() == '/') base.pop_back();
      value = base + value.substr(5);
    }
    // A folder set to the home folder itself means "none" there.
    if (!IsAbsolutePath(value) || WithTrailingSlash(value) == WithTrailingSlash(home)) return {};
    return WithTrailingSlash(value);
  }
  return {};
}

// One of the user's folders: its variable, else "user-dirs.dirs", else the
// usual name under HOME.
std::string UserDir(const TEnvironment& environment, const std::string& configHome,
                    const std::string& variable, const std::string& usualName) {
  const std::string home = environment("HOME");
  const std::string value = environment(variable);
  if (IsAbsolutePath(value)) return WithTrailingSlash(value);
  const std::string named = FromUserDirs(configHome, home, variable);
  return named.empty() ? WithTrailingSlash(home) + usualName + "/" : named;
}

}  // namespace

TUserFolders UserFolders(const TEnvironment& environment) {
  TUserFolders folders;
  folders.Data = XdgFolder(environment, "XDG_DATA_HOME", ".local/share/");
  folders.Settings = XdgFolder(environment, "XDG_CONFIG_HOME", ".config/");
  folders.Pictures = UserDir(environment, folders.Settings, "XDG_PICTURES_DIR", "Pictures");
  folders.Desktop = UserDir(environment, folders.Settings, "XDG_DESKTOP_DIR", "Desktop");
  folders.Documents = UserDir(environment, folders.Settings, "XDG_DOCUMENTS_DIR", "Documents");
  folders.Downloads = UserDir(environment, folders.Settings, "XDG_DOWNLOAD_DIR", "Downloads");
  return folders;
}

std::string OwnFolderName(const std::string& programName) {
  return programName;
}

}  // namespace zerant::os
