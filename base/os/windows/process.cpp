// The process: its program file, its environment, the local time.
#include <windows.h>
// The C run-time's stream modes, after windows.h.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "base/os/system.h"
#include "base/os/windows/wide.h"

namespace zerant::os {

std::string ProgramPath() {
  // Long paths do not fit MAX_PATH: the buffer grows until the name does.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return GamePath(path);
    }
    path.resize(path.size() * 2);
  }
}

TEnvironment ProcessEnvironment() {
  return [](const std::string& name) -> std::string {
    if (const wchar_t* value = ::_wgetenv(Wide(name).c_str())) return Utf8(value, wcslen(value));
    // Windows names the home folder USERPROFILE.
    if (name == "HOME") {
      if (const wchar_t* profile = ::_wgetenv(L"USERPROFILE")) {
        return GamePath(std::wstring(profile));
      }
    }
    return {};
  };
}

namespace {

// A stream with somewhere to go: a file, a pipe or a console given by the
// program that started this one.
bool HasTarget(DWORD stream) {
  const HANDLE handle = ::GetStdHandle(stream);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

void ReachStartingConsole() {
  const bool output = HasTarget(STD_OUTPUT_HANDLE);
  const bool error = HasTarget(STD_ERROR_HANDLE);
  if (output && error) return;
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from no console
  // The C library's streams were set up with nowhere to go: given the
  // console's now, the streams already given keep theirs.
  if (!output) std::freopen("CONOUT$", "w", stdout);
  if (!error) std::freopen("CONOUT$", "w", stderr);
}

void UseBinaryStandardStreams() {
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

TLocalTime LocalTimeNow() {
  SYSTEMTIME local;
  ::GetLocalTime(&local);
  return TLocalTime{local.wYear, local.wMonth,  local.wDay,
                    local.wHour, local.wMinute, local.wSecond};
}

int64_t SecondsNow() {
  return static_cast<int64_t>(::_time64(nullptr));
}

TLocalTime LocalTimeOf(int64_t seconds) {
  const __time64_t moment = seconds;
  struct tm local {};
  if (::_localtime64_s(&local, &moment) != 0) return TLocalTime{1970, 1, 1, 0, 0, 0};
  return TLocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace zerant::os
