// The world of a mission: fixed arrays, 1-based, with their counters.
#pragma once

#include <array>

#include "shell/capacities.h"
#include "world/animation.h"

namespace zerant {

struct TWorldState {
  // The two flames of the menu screens, 1-based.
  std::array<TAnimation, kAnimationCapacity + 1> Animations{};
};

}  // namespace zerant
