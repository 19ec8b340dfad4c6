// The world of a mission: fixed arrays, 1-based, with their counters.
#pragma once

namespace zerant {

struct TWorldState {};

}  // namespace zerant
