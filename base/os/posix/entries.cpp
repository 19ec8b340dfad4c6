// Entries of the file system: stat, lstat, readlink, opendir, rename.
#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/os/system.h"

namespace zerant::os {

namespace {

// Times are counted in ticks of 100 ns: 1.5 seconds is 15,000,000 ticks.
constexpr int64_t kTicksPerSecond = 10'000'000;  // of 100 ns
constexpr int64_t kNanosecondsPerTick = 100;

// Nanoseconds below a whole tick are dropped: 1 s and 250 ns gives 10,000,002 ticks.
int64_t Ticks(const timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * kTicksPerSecond + time.tv_nsec / kNanosecondsPerTick;
}

TEntryKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return TEntryKind::File;
  if (S_ISDIR(mode)) return TEntryKind::Folder;
  if (S_ISLNK(mode)) return TEntryKind::Link;
  return TEntryKind::Other;
}

// result is the stat call's return, read straight after it so errno is still the one it set; only
// ENOENT counts as Missing, permission and other errors as Unreachable.
TEntryInfo InfoOf(int result, const struct stat& info) {
  TEntryInfo entry;
  if (result != 0) {
    entry.Kind = errno == ENOENT ? TEntryKind::Missing : TEntryKind::Unreachable;
    return entry;
  }
  entry.Kind = KindOf(info.st_mode);
  entry.Size = static_cast<int64_t>(info.st_size);
  // Device and inode number identify the entry; the third part stays zero here.
  entry.Id.Parts = {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), 0};
  entry.Modified = Ticks(info.st_mtim);
  entry.Changed = Ticks(info.st_ctim);
  return entry;
}

}  // namespace

TEntryInfo Look(const std::string& path) {
  struct stat info;
  const int result = ::stat(path.c_str(), &info);
  return InfoOf(result, info);
}

// lstat reports a link as a Link, where Look's stat reports what it points to; FollowLinks needs
// this to see each hop.
TEntryInfo LookAtEntry(const std::string& path) {
  struct stat info;
  const int result = ::lstat(path.c_str(), &info);
  return InfoOf(result, info);
}

std::string LinkTarget(const std::string& path) {
  char target[PATH_MAX];
  const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
  // readlink adds no terminator, so the returned length bounds the string; an error gives an empty
  // one.
  return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

bool IsAbsolutePath(const std::string& path) {
  return !path.empty() && path[0] == '/';
}

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // If the absolute form cannot be made, the path comes back unchanged; otherwise "." and ".."
  // parts are folded by text alone, without following links.
  return error ? path : absolute.lexically_normal().string();
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  // An empty name lists the working folder; a folder that cannot be opened gives an empty list.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // Entries come in readdir's order, unsorted.
    if (name == "." || name == "..") continue;
    names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

bool RenameEntry(const std::string& from, const std::string& to, std::string& reason) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  // The reason is the text of the errno the failed rename left.
  reason = std::strerror(errno);
  return false;
}

}  // namespace zerant::os
