// Locks shared with other copies of the game: LockFileEx on a lock file of
// its own, removed by its holder when it lets the lock go.
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

#include "base/os/system.h"

namespace zerant::os {

namespace {

constexpr auto kRetryPause = std::chrono::milliseconds(10);

std::wstring Wide(const std::string& utf8) {
  const int length =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
  return wide;
}

std::string Reason(const char* what) {
  return std::string(what) + ": Windows error " + std::to_string(::GetLastError());
}

// Shared delete lets the holder remove the file while others have it open.
HANDLE OpenLockFile(const std::wstring& path) {
  return ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The file locked is still the one at path: its holder may have removed it
// while this one waited.
bool StillThere(HANDLE held, const std::wstring& path) {
  FILE_STANDARD_INFO info{};
  return ::GetFileInformationByHandleEx(held, FileStandardInfo, &info, sizeof info) &&
         !info.DeletePending && ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

void THeldLock::Release() {
  if (handle_ == kNone) return;
  // Removed while still held, so nobody takes the lock of a file on its way out.
  ::DeleteFileW(Wide(path_).c_str());
  ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNone;
}

TLockResult LockFile(const std::string& path, int waitMs, THeldLock& lock, std::string& reason) {
  lock.Release();
  const std::wstring wide = Wide(path);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    const HANDLE file = OpenLockFile(wide);
    if (file == INVALID_HANDLE_VALUE) {
      if (::GetLastError() != ERROR_ACCESS_DENIED) {  // a file on its way out
        reason = Reason("cannot open the lock file");
        return TLockResult::Failed;
      }
    } else {
      OVERLAPPED whole{};
      if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                       &whole)) {
        if (StillThere(file, wide)) {
          lock = THeldLock(reinterpret_cast<intptr_t>(file), path);
          return TLockResult::Locked;
        }
        ::CloseHandle(file);
        continue;  // taken from a file its holder removed: the new one is tried at once
      }
      const DWORD error = ::GetLastError();
      ::CloseHandle(file);
      if (error != ERROR_LOCK_VIOLATION) {
        ::SetLastError(error);
        reason = Reason("cannot lock the lock file");
        return TLockResult::Failed;
      }
    }
    if (std::chrono::steady_clock::now() >= end) {
      reason = "another process holds its lock";
      return TLockResult::Busy;
    }
    std::this_thread::sleep_for(kRetryPause);
  }
}

}  // namespace zerant::os
