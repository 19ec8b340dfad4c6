/*
 * Builds the lock file's path beside the file's link-followed target: its folder, a dot, its name,
 * then .lock.
 */
#include "campaign/lock_file.h"

#include "base/files/file_replace.h"
#include "base/text/paths.h"

namespace zerant {

std::string LockFileFor(const std::string& path) {
  const std::string target = FollowLinks(path);
  return FolderOf(target) + "." + NameOf(target) + ".lock";
}

}  // namespace zerant
