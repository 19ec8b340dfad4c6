// Replacing a file the game writes (the save file, the player's settings) so
// that a crash or a kill at any moment leaves the old file or the new one,
// whole, and never a stray file that grows in number.
#pragma once

#include <string>

namespace zerant {

// The file path finally names: symbolic links followed, relative ones from
// their own folder. The last target need not exist yet. A chain of links
// that never ends gives path unchanged.
std::string FollowLinks(const std::string& path);

// Replaces the file at path (through its links: their final target is
// replaced, the links stay) with bytes: a temporary file beside it is
// written, flushed to disk and renamed over it, and the folder is flushed.
// Temporaries that an earlier write left behind (the game was killed
// mid-save) are removed first. Refuses to replace anything but a regular
// file. False, with the reason, on failure.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& reason);

// Removes the temporaries beside path that no running write holds: only
// names this writer makes for that file, nothing else in the folder.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace zerant
