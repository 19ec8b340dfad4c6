// The process: its program file, its environment, the local time.
#include <limits.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "base/os/system.h"

namespace zerant::os {

std::string ProgramPath() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

TEnvironment ProcessEnvironment() {
  return [](const std::string& name) -> std::string {
    if (const char* value = std::getenv(name.c_str())) return value;
    if (name == "HOME") {
      if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    }
    return {};
  };
}

void ReachStartingConsole() {
  // A POSIX program keeps the terminal it was started from.
}

void UseBinaryStandardStreams() {
  // A POSIX stream writes its bytes as they are.
}

TLocalTime LocalTimeNow() {
  return LocalTimeOf(SecondsNow());
}

int64_t SecondsNow() {
  return static_cast<int64_t>(::time(nullptr));
}

TLocalTime LocalTimeOf(int64_t seconds) {
  const time_t moment = static_cast<time_t>(seconds);
  struct tm local {};
  ::localtime_r(&moment, &local);
  return TLocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace zerant::os
