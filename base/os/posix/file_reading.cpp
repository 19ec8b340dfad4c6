// Whole-file reads: stat before opening, a non-blocking open, fstat after it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/os/posix/descriptor.h"
#include "base/os/system.h"

namespace zerant::os {

namespace {

TReadResult RegularOrNot(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return TReadResult::Folder;
  if (!S_ISREG(info.st_mode)) return TReadResult::NotRegularFile;
  return TReadResult::Read;
}

}  // namespace

TReadResult ReadRegularFile(const std::string& path, int64_t limit, std::vector<uint8_t>& bytes) {
  bytes.clear();
  // Look before opening: opening a FIFO or a device can block or act.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return TReadResult::Failed;
  if (const TReadResult kind = RegularOrNot(info); kind != TReadResult::Read) return kind;
  if (info.st_size > limit) return TReadResult::TooLarge;

  // Non-blocking, in case the name was swapped for a FIFO since the look.
  TDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return TReadResult::Failed;
  if (::fstat(file.get(), &info) != 0) return TReadResult::Failed;
  if (const TReadResult kind = RegularOrNot(info); kind != TReadResult::Read) return kind;

  // The reported size is only a hint: a file that grows while it is read
  // still stops at the limit.
  bytes.reserve(static_cast<size_t>(std::min<int64_t>(info.st_size, limit)));
  uint8_t chunk[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return TReadResult::Failed;
    }
    if (got == 0) break;
    if (static_cast<int64_t>(bytes.size()) + got > limit) return TReadResult::TooLarge;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return TReadResult::Read;
}

}  // namespace zerant::os
