// Firing: one missile per press of Space.
#pragma once

namespace zerant {

class TGameWindow;

// The firing rule of the flight tick, after movement and wrap.
void FiringRule(TGameWindow& game);

}  // namespace zerant
