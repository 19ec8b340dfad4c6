// The browser's lasting storage for the player's files. The page mounts it
// (IndexedDB) at kKeptFilesFolder and loads it before the game starts; a
// kept file lies there under its own full path, so the game's folders need
// not know about it.
#pragma once

#include <string>

namespace zerant {

inline constexpr const char* kKeptFilesFolder = "/kept";

// Puts every kept file back at its own path (before start-up reads them).
void RestoreKeptFiles();

// Copies the file into the kept folder and has the page write that to the
// browser's storage. Returns an empty string, or why the copy failed.
std::string KeepFile(const std::string& path);

// The file is gone: so is its kept copy, in the browser's storage too.
void ForgetFile(const std::string& path);

}  // namespace zerant
