// Mouse events of the window: the text box takes what falls inside it, the
// display gets the rest.
#include "shell/game_window.h"

namespace zerant {

void TGameWindow::MouseEvent(const PlatformEvent& event) {
  if (About.MouseEvent(event)) return;
  if (event.type == PlatformEvent::Type::MouseDown) DrawMouseDown(event.Button, event.X, event.Y);
}

}  // namespace zerant
