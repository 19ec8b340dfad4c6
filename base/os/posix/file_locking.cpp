// Locks shared with other copies of the game: flock on a lock file of its
// own, removed by its holder when it lets the lock go.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "base/os/system.h"

namespace zerant::os {

namespace {

constexpr mode_t kLockFileMode = 0644;
constexpr auto kRetryPause = std::chrono::milliseconds(10);

std::string Reason(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

int OpenLockFile(const std::string& path) {
  const int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | flags, kLockFileMode);
  // A lock file another user made may be read-only to us: a lock needs no writing.
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  return fd;
}

// The file locked is still the one at path: its holder may have removed it
// (and another process made a new one) while this one waited.
bool StillThere(int fd, const std::string& path) {
  struct stat held;
  struct stat there;
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &there) == 0 &&
         held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

}  // namespace

void THeldLock::Release() {
  if (handle_ == kNone) return;
  // Removed while still held, so nobody takes the lock of a file on its way out.
  ::unlink(path_.c_str());
  ::close(static_cast<int>(handle_));
  handle_ = kNone;
}

TLockResult LockFile(const std::string& path, int waitMs, THeldLock& lock, std::string& reason) {
  lock.Release();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    const int fd = OpenLockFile(path);
    if (fd < 0) {
      reason = Reason("cannot open the lock file");
      return TLockResult::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (StillThere(fd, path)) {
        lock = THeldLock(fd, path);
        return TLockResult::Locked;
      }
      // Taken from a file its holder removed: the new one is tried at once.
      ::close(fd);
    } else {
      const int error = errno;
      ::close(fd);
      if (error != EWOULDBLOCK && error != EINTR) {
        errno = error;
        reason = Reason("cannot lock the lock file");
        return TLockResult::Failed;
      }
      std::this_thread::sleep_for(kRetryPause);
    }
    if (std::chrono::steady_clock::now() >= end) {
      reason = "another process holds its lock";
      return TLockResult::Busy;
    }
  }
}

}  // namespace zerant::os
