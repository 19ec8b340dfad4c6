// The operating system, as the game uses it: entries of the file system,
// whole-file reads and replacements, the program's own path, the player's
// folders, the local time, the requests to quit. Each system has its own
// implementation in a folder beside this header (posix/, windows/); the build
// takes the one of the system it builds for, and nothing above this floor
// asks which one it got.
//
// Paths are UTF-8 (on a POSIX system, the disk's own bytes) with '/' between
// folders (a Windows side takes a backslash too, and gives back '/'); a folder's
// path may end in '/', and "" is the current folder.
// Nothing here throws: failures come back as values, with the system's reason
// where the caller shows one.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zerant::os {

// ---- Entries of the file system

enum class TEntryKind {
  Missing,      // no entry of that name (also a broken link, when links are followed)
  Unreachable,  // the system would not say: no permission on a folder on the way, a loop of links
  File,         // a regular file
  Folder,
  Link,   // only from LookAtEntry: a symbolic link, not followed
  Other,  // a FIFO, a device, a socket: never opened as a file
};

// Which file an entry is: equal for two looks at the same file, different for
// two files. Its parts are the system's own (a device and an inode, a volume
// and a file index); they are only compared.
struct TFileId {
  std::array<uint64_t, 3> Parts{};
  bool operator==(const TFileId&) const = default;
};

struct TEntryInfo {
  TEntryKind Kind = TEntryKind::Missing;
  int64_t Size = 0;  // bytes
  TFileId Id;
  // In 100 ns ticks since 1970-01-01 UTC: the last write of the contents,
  // and the last change of the entry itself (contents, name, permissions).
  int64_t Modified = 0;
  int64_t Changed = 0;

  // Something is there (what stat() succeeding says).
  bool Exists() const { return Kind != TEntryKind::Missing && Kind != TEntryKind::Unreachable; }
};

// What is at path, symbolic links followed.
TEntryInfo Look(const std::string& path);
// What is at path itself: a symbolic link is a Link.
TEntryInfo LookAtEntry(const std::string& path);

// The path a symbolic link holds, as written in it (relative ones are from
// the link's own folder); empty when path is no link or cannot be read.
std::string LinkTarget(const std::string& path);

// True when path starts from a root rather than from the current folder.
bool IsAbsolutePath(const std::string& path);
// path from the root: taken from the current folder when relative, with "."
// and ".." worked out by name (no link followed).
std::string AbsolutePath(const std::string& path);

// The names of a folder's entries ("." and ".." left out), in the order the
// system gives them; none when the folder cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder);

// Gives an entry a new name, replacing what had that name. False, with the
// system's reason, on failure.
bool RenameEntry(const std::string& from, const std::string& to, std::string& reason);

// ---- Whole files

enum class TReadResult {
  Read,
  Failed,          // missing, no permission, a read error
  Folder,          // a folder stands there
  NotRegularFile,  // a FIFO, a device, a socket
  TooLarge,        // more than the limit, as the system reports it or as read
};

// Every byte of the regular file at path, at most limit of them. Looks before
// opening and opens without waiting, so a FIFO or a device named like a file
// never blocks the game or acts; the size the system reports is only a hint.
TReadResult ReadRegularFile(const std::string& path, int64_t limit, std::vector<uint8_t>& bytes);

// Puts bytes in the place of the file target in one step: a new file beside
// it, named temporaryPrefix and six letters or digits, is written, flushed
// to the disk and renamed over target; then the folder is flushed. target
// keeps its permissions (a new one gets the usual ones). The new file is held
// from its making until it is renamed or removed, so RemoveUnheldTemporary
// never takes a running write's file. False, with the reason, when any step
// failed; the new file is then gone.
bool ReplaceThroughTemporary(const std::string& target, const std::string& temporaryPrefix,
                             const std::string& bytes, std::string& reason);

// Removes the regular file at path (a temporary a killed write left) unless a
// running ReplaceThroughTemporary holds it. A link is not followed.
void RemoveUnheldTemporary(const std::string& path);

// ---- Locks shared with other copies of the game

// The lock of a lock file, held from LockFile until the object goes or
// Release is called; the lock file is removed then. The system lets the
// lock go when the process ends, so a killed game never leaves one held
// (its lock file stays, and is taken again by the next one).
class THeldLock {
 public:
  THeldLock() = default;
  // For the system's side: takes over an open handle (a descriptor, a
  // HANDLE's value) of the lock file at path.
  THeldLock(intptr_t handle, std::string path) : handle_(handle), path_(std::move(path)) {}
  ~THeldLock() { Release(); }
  THeldLock(THeldLock&& other) noexcept : handle_(other.handle_), path_(std::move(other.path_)) {
    other.handle_ = kNone;
  }
  THeldLock& operator=(THeldLock&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = other.handle_;
      path_ = std::move(other.path_);
      other.handle_ = kNone;
    }
    return *this;
  }
  THeldLock(const THeldLock&) = delete;
  THeldLock& operator=(const THeldLock&) = delete;

  bool Held() const { return handle_ != kNone; }
  void Release();

 private:
  static constexpr intptr_t kNone = -1;
  intptr_t handle_ = kNone;
  std::string path_;
};

enum class TLockResult {
  Locked,
  Busy,    // another process still held it when the wait was over
  Failed,  // the lock file cannot be made or opened, or the system has no locks there
};

// Takes the exclusive lock of the file at path, made (empty) when missing;
// its contents are never read or written. Waits at most waitMs for another
// process to let it go. Only processes that take the same lock wait for each
// other (on a POSIX system flock, on Windows LockFileEx). A lock file removed
// by its holder while another process waited for it is never taken: that
// one takes the file that stands there now. The reason is set unless the
// lock was taken.
TLockResult LockFile(const std::string& path, int waitMs, THeldLock& lock, std::string& reason);

// ---- The process

// The full path of the running program's file; empty when the system does not say.
std::string ProgramPath();

// The value of an environment variable, empty when it is not set.
using TEnvironment = std::function<std::string(const std::string& name)>;

// The process's own environment. HOME, when it is not set, is the user's home
// folder as the system knows it.
TEnvironment ProcessEnvironment();

// Where the player's own files go when the game is installed (each path ends
// in '/'; the game makes its own folder in each).
struct TUserFolders {
  std::string Data;      // the progress
  std::string Settings;  // the player's settings
  std::string Pictures;  // screenshots
  // Where a player keeps and finds files of their own (a progress file to
  // take along): the desktop, the documents and the downloads folders.
  std::string Desktop;
  std::string Documents;
  std::string Downloads;
};

// From the environment given (the process's, or a test's): on a POSIX system
// the XDG base folders and the pictures, desktop, documents and download
// folders of "user-dirs.dirs"; on Windows the roaming AppData folder (APPDATA)
// and the Pictures, Desktop, Documents and Downloads known folders.
TUserFolders UserFolders(const TEnvironment& environment);

// The name of a program's own folder in the player's folders, as the
// system's programs name theirs: "zerant" on a POSIX system, "Zerant" on
// Windows.
std::string OwnFolderName(const std::string& programName);

// Makes standard output and error reach the console the program was started
// from, for a program the system starts without one (zerant.exe, a Windows
// program with a window): its --help, --version and usage errors then show
// where they were asked for. Output sent to a file or a pipe stays there.
// Nothing to do on a POSIX system.
void ReachStartingConsole();

// Standard output and error as bytes: "\n" stays "\n" (a Windows program's
// streams would write "\r\n" in text mode), so that what the programs print
// (zerant-replay's JSON lines, messages, --help) is the same on every system.
// Call before anything is printed, after ReachStartingConsole.
void UseBinaryStandardStreams();

struct TLocalTime {
  int Year = 0;
  int Month = 0;  // 1..12
  int Day = 0;    // 1..31
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};

// The wall clock where the player is.
TLocalTime LocalTimeNow();
// Seconds since 1970-01-01 UTC, now; and such a moment on the player's clock.
int64_t SecondsNow();
TLocalTime LocalTimeOf(int64_t seconds);

// ---- Standard error

// From SilenceStandardError until RestoreStandardError, whatever the process
// writes to standard error goes nowhere: the chatter of the libraries below
// the game on a machine without a sound card or a display server (they
// write there directly). Returns what RestoreStandardError takes back; -1
// when standard error could not be silenced (Restore then does nothing).
int SilenceStandardError();
void RestoreStandardError(int silenced);

// ---- Processes the game starts

// Every process this one makes from now on (a message box that the display
// library shows in a process of its own, say) ends when this one ends, even
// when it is killed, and takes the default action on the requests to quit
// itself. A system whose message boxes live in the game's own process has
// nothing to do.
void EndChildProcessesWithThisOne();

// ---- Requests to quit

// The system asking the game to save and quit like the close button: on a
// POSIX system SIGTERM, SIGINT (Ctrl+C) and SIGHUP (the terminal went away,
// the session ends). A second request while the first is still being handled
// (a message box is open, say) ends the program at once, so a request always
// gets the player out. Installed before the display library starts, so that
// it keeps these handlers instead of installing its own.
void InstallQuitSignalHandlers();

// The system's number of the request that asked to quit, or 0 when none has.
int QuitSignalReceived();

}  // namespace zerant::os
