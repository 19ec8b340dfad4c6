// Standard error sent to NUL for a while, and back.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "base/os/system.h"

namespace zerant::os {

int SilenceStandardError() {
  std::fflush(stderr);
  const int nowhere = ::_open("NUL", _O_WRONLY);
  if (nowhere < 0) return -1;
  const int kept = ::_dup(2);
  if (kept < 0 || ::_dup2(nowhere, 2) < 0) {
    if (kept >= 0) ::_close(kept);
    ::_close(nowhere);
    return -1;
  }
  ::_close(nowhere);
  return kept;
}

void RestoreStandardError(int silenced) {
  if (silenced < 0) return;
  std::fflush(stderr);
  ::_dup2(silenced, 2);
  ::_close(silenced);
}

}  // namespace zerant::os
