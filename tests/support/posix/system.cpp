// The tests' system services on a POSIX system: mkdtemp, setenv, the
// resident set of /proc/self/statm.
#include "support/system.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace zerant::testing {

// mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a mutable string. The
// added '/' lets callers append names directly: prefix "zerant-test-" gives something like
// "/tmp/zerant-test-Ab12Cd/".
std::string MakeTemporaryFolder(const std::string& prefix, const std::string& base) {
  const std::filesystem::path folder =
      base.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(base);
  std::string pattern = (folder / (prefix + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern + "/";
}

HeldFile::HeldFile(const std::string& path) : handle_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  // Held only when both the open and the exclusive flock succeed; without LOCK_NB, flock waits
  // until the lock is granted, and the lock lasts until the destructor closes the descriptor.
  held_ = handle_ >= 0 && ::flock(static_cast<int>(handle_), LOCK_EX) == 0;
}

HeldFile::~HeldFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

void SetModifiedTime(const std::string& path, int64_t seconds, long nanoseconds) {
  // The first entry is the access time and the second the modification time; both get the same
  // value.
  const timespec times[2] = {{static_cast<time_t>(seconds), nanoseconds},
                             {static_cast<time_t>(seconds), nanoseconds}};
  if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
    throw std::runtime_error("utimensat failed on " + path);
  }
}

// In statm the first field is the total size in pages and the second the resident pages; if the
// file cannot be read, both stay 0 and the result is 0.
int64_t ResidentMemoryBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0;
  int64_t resident = 0;
  statm >> size >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

// The 1 passed to setenv overwrites any existing value.
void SetEnvironmentValue(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

std::optional<std::string> EnvironmentValue(const std::string& name) {
  if (const char* value = std::getenv(name.c_str())) return std::string(value);
  return std::nullopt;
}

bool MakeSymbolicLink(const std::string& target, const std::string& link) {
  return ::symlink(target.c_str(), link.c_str()) == 0;
}

bool FileNamesIgnoreCase() {
  return false;
}

bool FileNamesAreAnyBytes() {
  return true;
}

bool RunningUnderWine() {
  return false;
}

}  // namespace zerant::testing
