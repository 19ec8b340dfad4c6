// Directory search as the game's data tree expects it: masks and folder
// names match regardless of letter case, so a data tree copied from Windows
// ("Data" or "DATA", "X.MIS") works unchanged.
#pragma once

#include <string>
#include <vector>

namespace zerant {

// True when name matches a mask of '*' and '?' wildcards, letter case ignored.
bool MatchesMask(const std::string& name, const std::string& mask);

// Names of every entry of folder (files and folders alike) that match mask,
// sorted by name without regard to case, so every machine lists the same
// order. Names beginning with a dot are left out. A missing folder gives an
// empty list.
std::vector<std::string> SearchFolder(const std::string& folder, const std::string& mask);

// The path of an existing file or folder whose name differs from path only
// in letter case, or in being the UTF-8 form of a Windows-1250 name (each
// component searched in turn; see SameFileName), or path unchanged when it
// exists as written or nothing matches. Every file the game opens is looked
// up this way.
std::string ResolvePathCase(const std::string& path);

// Folder + child + "/", with child spelled as found on disk when an entry of
// that name exists in another letter case.
std::string ChildFolder(const std::string& folder, const std::string& child);

// Lower-cases ASCII letters; other bytes (Windows-1250 letters) unchanged.
std::string LowerAscii(std::string text);
bool SameTextAscii(const std::string& a, const std::string& b);

}  // namespace zerant

namespace zerant {
// True when a regular file (not a folder) exists at path.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// Names the full path of a folder the game looked for and did not find on
// standard error, so a player who put the data elsewhere sees where it belongs.
void ReportMissingFolder(const std::string& what, const std::string& path);
}  // namespace zerant
