#include "base/files/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace zerant {

namespace {

constexpr int kMaxLinkHops = 40;  // as the system itself gives up
constexpr int kWriteAttempts = 3;
// The temporary of "Save.ini" is ".Save.ini.zerant-" and six characters:
// hidden from every listing, and never the name of anything else.
constexpr const char* kTemporaryTag = ".zerant-";
constexpr size_t kTemporaryRandomLength = 6;

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TemporaryPrefix(const std::string& path) {
  return "." + NameOf(path) + kTemporaryTag;
}

bool IsTemporaryOf(const std::string& entry, const std::string& prefix) {
  if (entry.size() != prefix.size() + kTemporaryRandomLength || !entry.starts_with(prefix)) {
    return false;
  }
  for (size_t i = prefix.size(); i < entry.size(); ++i) {
    const char c = entry[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

class TDescriptor {
 public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  ~TDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool WriteAll(int fd, const std::string& bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

// The rename is only on disk once the folder is: flushed too (a file system
// that cannot flush a folder has nothing to flush).
void FlushFolder(const std::string& folder) {
  TDescriptor dir(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

std::string Reason(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// Gives up on the temporary; errno stays what the failed step left.
bool Abandon(const std::string& temporary, const char* what, std::string& reason) {
  const int error = errno;
  reason = Reason(what);
  ::unlink(temporary.c_str());
  errno = error;
  return false;
}

// One attempt; false with errno set when it failed.
bool WriteThroughTemporary(const std::string& target, const std::string& bytes, mode_t mode,
                           std::string& reason) {
  std::string temporary = FolderOf(target) + TemporaryPrefix(target) + "XXXXXX";
  TDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) {
    reason = Reason("cannot create a temporary file");
    return false;
  }
  // Held until the file is renamed or gone: a running write is never
  // mistaken for a stale one.
  ::flock(file.get(), LOCK_EX);
  ::fchmod(file.get(), mode);
  if (!WriteAll(file.get(), bytes) || ::fsync(file.get()) != 0) {
    return Abandon(temporary, "cannot write the temporary file", reason);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    return Abandon(temporary, "cannot rename the temporary file over it", reason);
  }
  FlushFolder(FolderOf(target));
  return true;
}

}  // namespace

std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t length = ::readlink(current.c_str(), target.data(), PATH_MAX);
    if (length <= 0) return current;
    const std::string next(target.data(), static_cast<size_t>(length));
    current = next[0] == '/' ? next : FolderOf(current) + next;
  }
  return path;
}

void RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string prefix = TemporaryPrefix(path);
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsTemporaryOf(entry->d_name, prefix)) stale.push_back(folder + entry->d_name);
  }
  ::closedir(dir);
  for (const std::string& name : stale) {
    TDescriptor file(::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // A write still running holds its lock; a killed one's lock died with it.
    if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0) ::unlink(name.c_str());
  }
}

bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& reason) {
  const std::string target = FollowLinks(path);
  mode_t mode = 0644;
  struct stat info;
  if (::stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) {
      reason = "not a regular file";
      return false;
    }
    mode = info.st_mode & 07777;
  }
  RemoveStaleTemporaries(target);
  for (int attempt = 1; attempt <= kWriteAttempts; ++attempt) {
    if (WriteThroughTemporary(target, bytes, mode, reason)) return true;
    // Another game's clean-up may have taken a fresh temporary for a stale
    // one in the instant before it was locked: that alone is tried again.
    if (errno != ENOENT) return false;
  }
  return false;
}

}  // namespace zerant
