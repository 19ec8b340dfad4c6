// What the tests need of the operating system beyond the game's own seam
// (base/os/system.h): temporary folders, the test's environment, the memory
// in use. Each system
// has its side (support/posix/, support/windows/); the build takes the one
// of the system it builds for, so no test asks which it got. Running
// programs is support/run_program.h, on the same two sides.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zerant::testing {

// A new, empty folder in base (by default the system's temporary folder),
// its name starting with prefix; its path (UTF-8, '/' between folders) ends
// in '/'. Throws when none can be made.
std::string MakeTemporaryFolder(const std::string& prefix, const std::string& base = "");

// Sets the time of the last write of the file at path, to the 100 ns on
// Windows, to the nanosecond elsewhere.
void SetModifiedTime(const std::string& path, int64_t seconds, long nanoseconds);

// The memory the process holds in RAM (its resident set, its working set), in bytes.
int64_t ResidentMemoryBytes();

// Sets a variable of the test's own environment, or removes it (nullopt).
void SetEnvironmentValue(const std::string& name, const std::optional<std::string>& value);
// The variable's value; nullopt when it is not set.
std::optional<std::string> EnvironmentValue(const std::string& name);

// Makes a symbolic link at link holding target (as written, relative ones
// from the link's folder). False where the system makes none the game's file
// calls follow: Windows without the right to make links (no developer mode,
// no administrator), and Wine, whose own calls do not follow its links.
bool MakeSymbolicLink(const std::string& target, const std::string& link);

// True where a file name found on disk may differ in letter case from the
// name asked for (Windows, by default): the name as asked is then found as
// it is, and keeps its spelling.
bool FileNamesIgnoreCase();

// True where a file's name is any bytes (a POSIX system: an archive of
// Windows-1250 names unpacked as it was); false where names are Unicode text
// (Windows), so a name must be valid UTF-8.
bool FileNamesAreAnyBytes();

// True when the tests run under Wine rather than on the system itself, for
// the few cases where Wine does not do what Windows does (each says which).
bool RunningUnderWine();

// Holds the file at path as a save still running in another copy of the
// game holds its temporary (a lock; on Windows, no delete sharing), as long
// as this lives.
class HeldFile {
 public:
  explicit HeldFile(const std::string& path);
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool Held() const { return held_; }

 private:
  intptr_t handle_ = -1;
  bool held_ = false;
};

// Sets an environment variable for a scope and puts the old value back after.
class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value)
      : name_(std::move(name)), old_(EnvironmentValue(name_)) {
    SetEnvironmentValue(name_, value);
  }
  ~ScopedEnvironmentVariable() { SetEnvironmentValue(name_, old_); }
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace zerant::testing
