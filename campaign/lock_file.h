// The lock a copy of the game takes around a file it merges and replaces
// (the progress, the best times): a file of its own beside it, since the
// file itself is replaced by each write; next to the link's target when the
// file is a link, so that links to one file share one lock.
#pragma once

#include <string>

namespace zerant {

std::string LockFileFor(const std::string& path);

}  // namespace zerant
