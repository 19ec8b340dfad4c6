// The keys that move the chosen line of a list on an overlay page (the
// recordings, the progress files): the same on every page.
#pragma once

#include <optional>

namespace zerant {

// The line a key chooses in a list of `count` lines of which `shown` show
// at a time, from line `selected` (not yet kept within the list: the page
// does that); none for a key that moves nothing.
std::optional<int> ListLineAfterKey(int virtualKey, int selected, int count, int shown);

}  // namespace zerant
