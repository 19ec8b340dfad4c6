// Replacing a file in one step: mkostemp, flock, fsync, rename, and the
// folder fsynced after.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/os/posix/descriptor.h"
#include "base/os/system.h"
#include "base/text/paths.h"

namespace zerant::os {

namespace {

constexpr int kWriteAttempts = 3;
constexpr mode_t kNewFileMode = 0644;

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
bool WriteThroughTemporary(const std::string& target, const std::string& temporaryPrefix,
                           const std::string& bytes, mode_t mode, std::string& reason) {
  std::string temporary = FolderOf(target) + temporaryPrefix + "XXXXXX";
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

bool ReplaceThroughTemporary(const std::string& target, const std::string& temporaryPrefix,
                             const std::string& bytes, std::string& reason) {
  mode_t mode = kNewFileMode;
  struct stat info;
  if (::stat(target.c_str(), &info) == 0) mode = info.st_mode & 07777;
  for (int attempt = 1; attempt <= kWriteAttempts; ++attempt) {
    if (WriteThroughTemporary(target, temporaryPrefix, bytes, mode, reason)) return true;
    // Another game's clean-up may have taken a fresh temporary for a stale
    // one in the instant before it was locked: that alone is tried again.
    if (errno != ENOENT) return false;
  }
  return false;
}

void RemoveUnheldTemporary(const std::string& path) {
  TDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info;
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  // A write still running holds its lock; a killed one's lock died with it.
  if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
}

}  // namespace zerant::os
