// The About box lies over the presented picture, never in the back surface.
#include "shell/game_window.h"

namespace zerant {

void TGameWindow::ConnectAboutBox() {
  Draw.PresentOverlay = [this](TDirectDrawSurface& frame) { About.Paint(frame); };
  Draw.PresentOverlayVisible = [this] { return About.Visible; };
}

}  // namespace zerant
