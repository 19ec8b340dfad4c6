// The two flames at the bottom left of the menu screens, and the backdrop
// window behind the texts of the menu sub-screens.
#include "screens/screens.h"

namespace zerant {

void TScreens::InitAnimations() {
  // One strip for both flames, four patterns apart.
  Animations[1] = TAnimation{10, 500, "ohen.jpg", 4, 8};
  Animations[2] = TAnimation{100, 500, "ohen.jpg", 0, 8};
}

void TScreens::Animation(int index, int mode) {
  TAnimation& a = Animations[index];
  // The wrap comes before drawing: a frame left at FrameCount shows as 0.
  if (a.Frame >= a.FrameCount) a.Frame = 0;
  if (mode == 1) {
    MenuPictureRefs.Animations[index]
        .Find(ImageList.Items, a.Picture)
        .Draw(Draw.Surface(), a.X, a.Y, a.Frame);
  } else if (mode == 2) {
    TPictureCollectionItem& item =
        MenuPictureRefs.Animations[index].Find(ImageList.Items, a.Picture);
    item.DrawAdditive(Draw.Surface(), TRect{a.X, a.Y, a.X + item.Width(), a.Y + item.Height()},
                      a.Frame, 255);
  }
  ++a.Frame;  // kept: any other mode draws nothing but still advances
}

void TScreens::DrawBkWindow() {
  MenuPictureRefs.Backdrop.Find(ImageList.Items, "BK.jpg").Draw(Draw.Surface(), 40, 40, 0);
}

}  // namespace zerant
