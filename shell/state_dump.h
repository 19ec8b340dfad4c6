// The game state as JSON, under the game's own names, for zerant-replay's
// dump and the end-to-end tests.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace zerant {

class TGameWindow;

// Every part of the game adds its own keys.
nlohmann::json DumpState(const TGameWindow& window);

// A text the game read from its files (Windows-1250), as UTF-8.
std::string DumpText(const std::string& cp1250);
// A file or folder name as the file system gave it: kept when it is UTF-8
// already, converted from Windows-1250 otherwise.
std::string DumpPath(const std::string& path);

}  // namespace zerant
