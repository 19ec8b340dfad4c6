// One frame of the menu screens: background, the sub-screen's content, the
// buttons and the two flames.
#include "media/canvas/canvas.h"
#include "screens/menu_parts.h"
#include "screens/screens.h"

namespace zerant {

void TScreens::MenuFrame() {
  SampleMenuPointer();  // the pointer, or the button the keyboard or gamepad highlights
  MenuPictureRefs.Menu.Find(ImageList.Items, "Zerant_menu.jpg").Draw(Draw.Surface(), 0, 0, 0);
  TDirectDrawSurfaceCanvas& canvas = Draw.Surface().Canvas();
  canvas.Font.Name = "Verdana";
  canvas.Font.Size = 15;

  // Which sub-screen is shown follows from its buttons.
  if (MenuButtons[kButtonStart].Visible) DrawChoiceDisplay(*this);
  if (MenuButtons[kButtonBackFromAbout].Visible) CreditsStep(*this);
  if (MenuButtons[kButtonBackFromInformation].Visible) DrawBkWindow();

  canvas.Font.Size = 25;
  DrawMenuButtons(*this);
  canvas.Font.Name = "MS Sans Serif";
  canvas.Font.Size = 8;

  Animation(1, 2);
  Animation(2, 2);
}

}  // namespace zerant
