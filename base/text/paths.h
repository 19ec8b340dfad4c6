// Paths as strings: folders separated by '/', a folder's path ending in one.
#pragma once

#include <string>

namespace zerant {

// The folder part of path, with its trailing '/'; empty when path has none.
std::string FolderOf(const std::string& path);

// The last part of path, after its last '/'.
std::string NameOf(const std::string& path);

// path with a trailing "/" (paths of folders end in one throughout the game).
std::string WithTrailingSlash(std::string path);

}  // namespace zerant
