// Replacing a file in one step: a new file beside it, held open without
// delete sharing while it is written and flushed, then moved over the old
// one with MoveFileExW (MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH).
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "base/os/system.h"
#include "base/os/windows/entries.h"
#include "base/os/windows/wide.h"
#include "base/text/paths.h"

namespace zerant::os {

namespace {

constexpr int kWriteAttempts = 3;
constexpr int kNameAttempts = 100;
constexpr size_t kRandomLength = 6;
constexpr DWORD kChunk = 1 << 20;
// A file someone holds for a moment (a virus scanner, an indexer, a backup)
// is tried again every 50 ms for about two seconds.
constexpr int kSharingRetries = 40;
constexpr DWORD kSharingRetryMs = 50;

constexpr char kNameCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Six letters or digits, different at each call in this process and, with the
// clock and the process number mixed in, across processes.
std::string RandomLetters() {
  static std::atomic<uint64_t> counter{0};
  LARGE_INTEGER clock;
  ::QueryPerformanceCounter(&clock);
  uint64_t x = static_cast<uint64_t>(clock.QuadPart) ^
               (static_cast<uint64_t>(::GetCurrentProcessId()) << 32) ^
               (counter.fetch_add(1) * 0x9E3779B97F4A7C15ULL);
  // splitmix64's finaliser spreads every bit over the result.
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  x ^= x >> 31;
  std::string letters;
  for (size_t i = 0; i < kRandomLength; ++i) {
    letters += kNameCharacters[x % (sizeof kNameCharacters - 1)];
    x /= sizeof kNameCharacters - 1;
  }
  return letters;
}

bool IsSharingRefusal(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_ACCESS_DENIED;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - written, kChunk));
    DWORD done = 0;
    if (!::WriteFile(file, bytes.data() + written, chunk, &done, nullptr)) return false;
    written += done;
  }
  return true;
}

std::string Reason(const char* what, DWORD error) {
  return std::string(what) + ": " + ErrorText(error);
}

// Gives up on the temporary; GetLastError() stays what the failed step left.
bool Abandon(const std::wstring& temporary, const char* what, std::string& reason) {
  const DWORD error = ::GetLastError();
  reason = Reason(what, error);
  ::DeleteFileW(temporary.c_str());
  ::SetLastError(error);
  return false;
}

// One attempt; false with GetLastError() set when it failed.
bool WriteThroughTemporary(const std::string& target, const std::string& temporaryPrefix,
                           const std::string& bytes, std::string& reason) {
  const std::string stem = FolderOf(target) + temporaryPrefix;
  std::wstring temporary;
  // Held from its making: readable by others, never deletable or writable,
  // so a running write is never mistaken for a stale one.
  THandle file(INVALID_HANDLE_VALUE);
  for (int i = 0; i < kNameAttempts && !file.valid(); ++i) {
    temporary = SystemPath(stem + RandomLetters());
    file.Reset(::CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid() && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (!file.valid()) {
    reason = Reason("cannot create a temporary file", ::GetLastError());
    return false;
  }
  if (!WriteAll(file.get(), bytes) || !::FlushFileBuffers(file.get())) {
    const DWORD error = ::GetLastError();
    file.Close();
    ::SetLastError(error);
    return Abandon(temporary, "cannot write the temporary file", reason);
  }
  file.Close();
  if (!MoveReplacing(temporary, SystemPath(target), MOVEFILE_WRITE_THROUGH)) {
    return Abandon(temporary, "cannot rename the temporary file over it", reason);
  }
  return true;
}

}  // namespace

bool MoveReplacing(const std::wstring& from, const std::wstring& to, DWORD extraFlags) {
  for (int attempt = 0;; ++attempt) {
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | extraFlags)) {
      return true;
    }
    const DWORD error = ::GetLastError();
    if (!IsSharingRefusal(error) || attempt == kSharingRetries) return false;
    ::Sleep(kSharingRetryMs);
    ::SetLastError(error);
  }
}

bool ReplaceThroughTemporary(const std::string& target, const std::string& temporaryPrefix,
                             const std::string& bytes, std::string& reason) {
  for (int attempt = 1; attempt <= kWriteAttempts; ++attempt) {
    if (WriteThroughTemporary(target, temporaryPrefix, bytes, reason)) return true;
    // Another game's clean-up may have taken the temporary for a stale one
    // between its closing and its move: that alone is tried again.
    if (::GetLastError() != ERROR_FILE_NOT_FOUND) return false;
  }
  return false;
}

void RemoveUnheldTemporary(const std::string& path) {
  // A write still running holds its file without delete sharing, so asking
  // to delete fails; a killed write's handle died with it.
  THandle file(::CreateFileW(SystemPath(path).c_str(), DELETE | FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.valid() || InfoOfHandle(file.get(), false).Kind != TEntryKind::File) return;
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  ::SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace zerant::os
