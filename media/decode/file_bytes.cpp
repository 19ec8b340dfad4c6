#include "media/decode/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "base/capacities.h"
#include "media/errors.h"

namespace zerant {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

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

[[noreturn]] void CannotOpen(const std::string& path) {
  throw EFOpenError(Format("Cannot open file %s", path.c_str()));
}

[[noreturn]] void NotRegular(const std::string& path) {
  throw EFOpenError(Format("Cannot open file %s (not a regular file)", path.c_str()));
}

[[noreturn]] void TooLarge(const std::string& path, TFileKind kind) {
  throw EFOpenError(
      Format("Cannot open file %s (larger than %lld MB, the limit for its kind of file)",
             path.c_str(), FileLimit(kind) >> 20));
}

// A folder is what the game has always failed to open; anything else that is
// not a plain file gets its own reason.
void RequireRegularFile(const std::string& path, const struct stat& info) {
  if (S_ISDIR(info.st_mode)) CannotOpen(path);
  if (!S_ISREG(info.st_mode)) NotRegular(path);
}

}  // namespace

long long FileLimit(TFileKind kind) {
  switch (kind) {
    case TFileKind::Picture:
      return kPictureFileLimit;
    case TFileKind::Sound:
      return kSoundFileLimit;
    case TFileKind::Profile:
      return kProfileFileLimit;
    case TFileKind::Text:
      return kTextFileLimit;
  }
  return kProfileFileLimit;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path, TFileKind kind) {
  const long long limit = FileLimit(kind);
  // Look before opening: opening a FIFO or a device can block or act.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) CannotOpen(path);
  RequireRegularFile(path, info);
  if (info.st_size > limit) TooLarge(path, kind);

  // Non-blocking, in case the name was swapped for a FIFO since the look.
  TDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) CannotOpen(path);
  if (::fstat(file.get(), &info) != 0) CannotOpen(path);
  RequireRegularFile(path, info);

  // The reported size is only a hint: a file that grows while it is read
  // still stops at the limit.
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(std::min<long long>(info.st_size, limit)));
  uint8_t chunk[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      CannotOpen(path);
    }
    if (got == 0) break;
    if (static_cast<long long>(bytes.size()) + got > limit) TooLarge(path, kind);
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) throw Exception(Format("Unable to write to %s", path.c_str()));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  const bool closed = std::fclose(file.release()) == 0;
  if (!written || !closed) throw Exception(Format("Unable to write to %s", path.c_str()));
}

}  // namespace zerant
