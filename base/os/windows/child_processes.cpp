// On Windows the display library's message boxes live in the game's own
// process: they end with it, and there is nothing to tie.
#include "base/os/system.h"

namespace zerant::os {

void EndChildProcessesWithThisOne() {}

}  // namespace zerant::os
