// The player's folders of the XDG scheme: XDG_DATA_HOME, XDG_CONFIG_HOME and
// the pictures folder (XDG_PICTURES_DIR, or the one "user-dirs.dirs" names).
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

// XDG_PICTURES_DIR from the user's "user-dirs.dirs" (lines like
// XDG_PICTURES_DIR="$HOME/Pictures"); empty when it names none.
std::string PicturesFromUserDirs(const std::string& configHome, const std::string& home) {
  std::ifstream file(configHome + "user-dirs.dirs");
  const std::string prefix = "XDG_PICTURES_DIR=\"";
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
    // A pictures folder set to the home folder itself means "none" there.
    if (!IsAbsolutePath(value) || WithTrailingSlash(value) == WithTrailingSlash(home)) return {};
    return WithTrailingSlash(value);
  }
  return {};
}

std::string PicturesFolder(const TEnvironment& environment, const std::string& configHome) {
  const std::string home = environment("HOME");
  const std::string variable = environment("XDG_PICTURES_DIR");
  if (IsAbsolutePath(variable)) return WithTrailingSlash(variable);
  const std::string named = PicturesFromUserDirs(configHome, home);
  return named.empty() ? WithTrailingSlash(home) + "Pictures/" : named;
}

}  // namespace

TUserFolders UserFolders(const TEnvironment& environment) {
  TUserFolders folders;
  folders.Data = XdgFolder(environment, "XDG_DATA_HOME", ".local/share/");
  folders.Settings = XdgFolder(environment, "XDG_CONFIG_HOME", ".config/");
  folders.Pictures = PicturesFolder(environment, folders.Settings);
  return folders;
}

std::string OwnFolderName(const std::string& programName) {
  return programName;
}

}  // namespace zerant::os
