// The tests' system services on Windows: GetTempPathW and CreateDirectoryW,
// _wputenv_s, the working set; UTF-8 at the border.
#include "support/system.h"

// windows.h first: psapi.h builds on it.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on

#include <stdexcept>

#include "base/os/windows/wide.h"

namespace zerant::testing {

// Each name is prefix, process id, '-', and the tick count mod 100000 plus the attempt number. On
// a clash the next attempt adds one, for up to 1000 tries; any other error stops at once and
// throws. For example, pid 4242 with ticks ending in 31337 first tries "zerant-test-4242-31337",
// then "...-31338".
std::string MakeTemporaryFolder(const std::string& prefix, const std::string& inFolder) {
  std::string base = inFolder;
  if (base.empty()) {
    wchar_t temporary[MAX_PATH + 1];
    // GetTempPathW returns the length without the terminating NUL, and 0 on failure.
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, temporary);
    if (length == 0) throw std::runtime_error("GetTempPathW failed");
    base = os::GamePath(std::wstring(temporary, length));
  }
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    // A separator is added only when base does not already end in '/'.
    const std::string folder = base + (base.ends_with("/") ? "" : "/") + prefix +
                               std::to_string(::GetCurrentProcessId()) + "-" +
                               std::to_string(::GetTickCount64() % 100000 + attempt);
    if (::CreateDirectoryW(os::SystemPath(folder).c_str(), nullptr)) return folder + "/";
    if (::GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  throw std::runtime_error("cannot make a temporary folder in " + base);
}

bool FileNamesIgnoreCase() {
  return true;
}

bool FileNamesAreAnyBytes() {
  return false;
}

bool RunningUnderWine() {
  // Wine's ntdll has calls of its own that Windows' has not.
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool MakeSymbolicLink(const std::string& target, const std::string& link) {
  if (RunningUnderWine()) return false;
  std::wstring to = os::SystemPath(target);
  // A relative target keeps its own form, with Windows' separators.
  if (!target.empty() && target[0] != '/' && target.find(':') == std::string::npos) {
    to = os::Wide(target);
    for (wchar_t& c : to)
      if (c == L'/') c = L'\\';
  }
  // The flag lets the call succeed in developer mode without administrator rights; where the right
  // is missing, it returns 0 and the result is false.
  return ::CreateSymbolicLinkW(os::SystemPath(link).c_str(), to.c_str(),
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0;
}

HeldFile::HeldFile(const std::string& path)
    : handle_(reinterpret_cast<intptr_t>(::CreateFileW(os::SystemPath(path).c_str(), GENERIC_READ,
                                                       FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                       FILE_ATTRIBUTE_NORMAL, nullptr))) {
  // Sharing only FILE_SHARE_READ refuses others write and delete access while the handle is open;
  // held means the open succeeded.
  held_ = reinterpret_cast<HANDLE>(handle_) != INVALID_HANDLE_VALUE;
}

HeldFile::~HeldFile() {
  // Only a handle that opened is closed; INVALID_HANDLE_VALUE is never passed to CloseHandle.
  if (held_) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

void SetModifiedTime(const std::string& path, int64_t seconds, long nanoseconds) {
  // FILETIME counts 100 ns from 1601-01-01.
  const uint64_t ticks =
      static_cast<uint64_t>(seconds) * 10'000'000 + nanoseconds / 100 + 116444736000000000ULL;
  // FILETIME holds the low 32 bits first, then the high 32 bits.
  const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  os::THandle file(::CreateFileW(os::SystemPath(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // The creation time is left as it is (nullptr); the last access and last write times are both
  // set.
  if (!file.valid() || !::SetFileTime(file.get(), nullptr, &time, &time)) {
    throw std::runtime_error("cannot set the time of " + path);
  }
}

int64_t ResidentMemoryBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  // Returns 0 when the counters cannot be read.
  if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<int64_t>(counters.WorkingSetSize);
}

void SetEnvironmentValue(const std::string& name, const std::optional<std::string>& value) {
  // _wputenv_s keeps the C library's copy (getenv) and the process's
  // (GetEnvironmentVariableW, what child processes inherit) the same.
  ::_wputenv_s(os::Wide(name).c_str(), value ? os::Wide(*value).c_str() : L"");
}

std::optional<std::string> EnvironmentValue(const std::string& name) {
  if (const wchar_t* value = ::_wgetenv(os::Wide(name).c_str())) {
    // The wide value is turned back into UTF-8 for the caller.
    return os::Utf8(value, wcslen(value));
  }
  return std::nullopt;
}

}  // namespace zerant::testing
