// The About box lies over the presented picture, never in the back surface.
#include "screens/screens.h"

namespace zerant {

void TScreens::ConnectAboutBox() {
  Draw.PresentOverlay = [this](TDirectDrawSurface& frame) { About.Paint(frame); };
  Draw.PresentOverlayVisible = [this] { return About.Visible; };
}

}  // namespace zerant
