// std::filesystem::path at the game's border. The game's paths are UTF-8
// strings; under MinGW a path made from a plain std::string is read in the
// system's code page, and string() writes it back in it, which mangles a
// name such as "C:\Users\Jiří". These go through UTF-8 both ways.
#pragma once

#include <filesystem>
#include <string>

namespace zerant {

inline std::filesystem::path FsPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// path in UTF-8 with '/' between folders, as the game writes paths.
inline std::string Utf8Path(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace zerant
