// Intro and menu screen state: the button table, the credits, the intro panel.
#pragma once

namespace zerant {

struct TMenuState {};

}  // namespace zerant
