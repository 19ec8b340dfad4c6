// Mouse events of the window: the text box takes what falls inside it, the
// display gets the rest. A click in the menus and a typed key are worked by
// the menus' and the game's commands.
#include "mouse/mouse_commands.h"
#include "shell/game_window.h"

namespace zerant {

void TGameWindow::MouseEvent(const PlatformEvent& event) {
  if (About.MouseEvent(event)) return;
  if (BoardClick(event)) return;
  if (event.type == PlatformEvent::Type::MouseDown) DrawMouseDown(event.Button, event.X, event.Y);
}

void TGameWindow::DrawMouseDown(int /*button*/, int /*x*/, int /*y*/) {
  MenuClick(*this);
}

void TGameWindow::FormKeyPress(int key) {
  KeyboardCommand(key);
}

}  // namespace zerant
