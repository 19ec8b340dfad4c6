// Standard error sent to /dev/null for a while, and back.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "base/os/system.h"

namespace zerant::os {

int SilenceStandardError() {
  // Flushes buffered output first, so it still reaches the real standard error before the swap.
  std::fflush(stderr);
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) return -1;
  // Keeps a close-on-exec copy of the real standard error; this is the value RestoreStandardError
  // takes back.
  const int kept = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (kept < 0 || ::dup2(nowhere, STDERR_FILENO) < 0) {
    if (kept >= 0) ::close(kept);
    ::close(nowhere);
    return -1;
  }
  ::close(nowhere);
  return kept;
}

void RestoreStandardError(int silenced) {
  if (silenced < 0) return;
  // Flushes output written while silenced, so it goes nowhere instead of reaching the restored
  // stream.
  std::fflush(stderr);
  ::dup2(silenced, STDERR_FILENO);
  ::close(silenced);
}

}  // namespace zerant::os
